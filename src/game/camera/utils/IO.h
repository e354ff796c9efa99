#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>

namespace game {

/// Whole files and folders, for the parameter sets and their tools. Failures throw unless a result says otherwise.
namespace IO {

using Path = std::filesystem::path;

std::optional<std::string> ReadTextFile(const Path& file);
void WriteTextFile(const Path& file, std::string_view content);
void WriteBinaryFile(const Path& file, std::span<const std::uint8_t> bytes);
bool FileExists(const Path& file);
/// False when it did not exist.
bool DeleteFile(const Path& file);
/// False when the source is missing, or the target exists and may not be overwritten.
bool CopyFile(const Path& source, const Path& target, bool overwrite);
/// Within its folder.
void RenameFile(const Path& file, const std::string& newName);
void DeleteDir(const Path& path);
void CopyDirs(const Path& sourceDirectory, const Path& targetDirectory);
std::string GetFileName(const Path& file);
std::string GetFileNameWithoutExtension(const Path& file);
/// In lower case, with its point.
std::string GetExtension(const Path& file);
std::string ConvertFileSeparators(std::string path);

}  // namespace IO

}  // namespace game
