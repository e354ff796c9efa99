/*
 * Finds shipped files by searching a shared list of folders in the order they were added, and
 * keeps registered pictures in a map beside it. Text and Bytes go through Locate and ReadFile, so
 * a missing file ends as an empty optional and not as an exception. WriteFile stands apart and
 * throws when it fails.
 */
#include <fstream>
#include <map>
#include <sstream>

#include "engine/base/Log.h"
#include "engine/base/ProcessState.h"
#include "engine/platform/Platform.h"

namespace engine {
namespace {

struct Library {
    std::vector<std::filesystem::path> Folders;
    std::map<std::string, TexturePtr> Pictures;
};

Library& TheLibrary() { return ProcessState<Library>(); }

bool IsFile(const std::filesystem::path& file) {
    // The overload with an error code answers false for a missing or unreachable path, where the
    // other would throw.
    std::error_code unreadable;
    return std::filesystem::is_regular_file(file, unreadable);
}

}  // namespace

std::optional<std::filesystem::path> Resources::Locate(const std::string& path) {
    for (const auto& folder : TheLibrary().Folders) {
        // The first folder that has the file wins, so folders added earlier override later ones.
        if (IsFile(folder / path)) return folder / path;
    }
    return std::nullopt;
}

std::optional<std::string> Resources::Text(const std::string& path) {
    // The ending is the outer loop: a ".json" in the last folder is taken before a ".txt" in the
    // first.
    for (const char* ending : {".json", ".txt"}) {
        if (const auto file = Locate(path + ending)) return ReadFile(*file);
    }
    return std::nullopt;
}

std::optional<std::vector<std::uint8_t>> Resources::Bytes(const std::string& path) {
    const auto file = Locate(path);
    const auto contents = file ? ReadFile(*file) : std::nullopt;
    if (!contents) return std::nullopt;
    return std::vector<std::uint8_t>(contents->begin(), contents->end());
}

TexturePtr Resources::Picture(const std::string& path) {
    const auto& pictures = TheLibrary().Pictures;
    const auto found = pictures.find(path);
    return found != pictures.end() ? found->second : nullptr;
}

void Resources::RegisterPicture(std::string path, TexturePtr picture) {
    TheLibrary().Pictures[std::move(path)] = std::move(picture);
}

void Resources::AddFolder(std::filesystem::path folder) { TheLibrary().Folders.push_back(std::move(folder)); }

std::vector<std::filesystem::path> Resources::ShippedFolders() {
    return {Platform::ProgramFolder() / "resources", Platform::ProgramFolder() / "baked"};
}

std::optional<std::string> ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    // On Linux a folder can be opened as a stream too, so the kind of file is checked as well.
    if (!in || !IsFile(file)) return std::nullopt;
    std::ostringstream contents;
    contents << in.rdbuf();
    return std::move(contents).str();
}

void WriteFile(const std::filesystem::path& file, std::string_view contents) {
    std::error_code failure;
    std::filesystem::create_directories(file.parent_path(), failure);
    // The draft lies in the same folder, so the rename stays on one file system and readers see
    // the old file or the new one.
    const std::filesystem::path draft = file.string() + ".new";
    std::ofstream out(draft, std::ios::binary);
    out << contents;
    // Closing writes out what is still buffered, so the stream is tested only afterwards.
    out.close();
    if (out) std::filesystem::rename(draft, file, failure);
    if (out && !failure) return;
    std::filesystem::remove(draft, failure);
    throw Error("Cannot write " + file.string());
}

}  // namespace engine
