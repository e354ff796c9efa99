/*
 * Wraps std::filesystem and the engine's whole-file reading and writing in short calls. The
 * filesystem calls are the throwing overloads, so errors such as a denied access surface as
 * exceptions.
 */
#include "game/camera/utils/IO.h"

#include <algorithm>

#include "engine/platform/Platform.h"

using namespace engine;

namespace game {

namespace fs = std::filesystem;

std::optional<std::string> IO::ReadTextFile(const Path& file) { return ReadFile(file); }
void IO::WriteTextFile(const Path& file, std::string_view content) { WriteFile(file, content); }
void IO::WriteBinaryFile(const Path& file, std::span<const std::uint8_t> bytes) {
    // The string is built from the byte range, not up to a terminator, so zero bytes are kept.
    WriteFile(file, std::string(bytes.begin(), bytes.end()));
}
// A folder is no regular file, so DeleteFile and CopyFile turn one down with false.
bool IO::FileExists(const Path& file) { return fs::is_regular_file(file); }
bool IO::DeleteFile(const Path& file) { return FileExists(file) && fs::remove(file); }

bool IO::CopyFile(const Path& source, const Path& target, bool overwrite) {
    // With skip_existing an existing target gives false; with no option set it would throw.
    return FileExists(source) &&
           fs::copy_file(source, target,
                         overwrite ? fs::copy_options::overwrite_existing : fs::copy_options::skip_existing);
}

// The new name replaces the extension too: a/b.txt with "c.json" becomes a/c.json.
void IO::RenameFile(const Path& file, const std::string& newName) { fs::rename(file, file.parent_path() / newName); }
void IO::DeleteDir(const Path& path) { fs::remove_all(path); }

void IO::CopyDirs(const Path& sourceDirectory, const Path& targetDirectory) {
    // Makes missing parents as well. Files already in the target stay unless the source has one of
    // the same name.
    fs::create_directories(targetDirectory);
    fs::copy(sourceDirectory, targetDirectory, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
}

std::string IO::GetFileName(const Path& file) { return file.filename(); }
std::string IO::GetFileNameWithoutExtension(const Path& file) { return file.stem(); }

std::string IO::GetExtension(const Path& file) {
    std::string extension = file.extension();
    // The cast to unsigned char is needed because std::tolower is undefined for negative values.
    for (char& letter : extension) letter = static_cast<char>(std::tolower(static_cast<unsigned char>(letter)));
    return extension;
}

std::string IO::ConvertFileSeparators(std::string path) {
    std::ranges::replace(path, '\\', '/');
    return path;
}

}  // namespace game
