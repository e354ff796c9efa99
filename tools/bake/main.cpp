// Writes the game's baked resources into a folder. The build runs it.

#include "content/Game.h"
#include "engine/Engine.h"
#include "engine/base/Log.h"

using namespace engine;

namespace {

// Makes one file, unless its fingerprint equals the one recorded beside it at the last bake. A
// file without a fingerprint function is made on every run.
void Bake(const content::BakedFile& file, const std::filesystem::path& folder) {
    const std::filesystem::path target = folder / file.Path;
    const std::filesystem::path record = target.string() + ".fingerprint";
    const std::string fingerprint = file.Fingerprint ? std::to_string(file.Fingerprint()) : "";
    if (file.Fingerprint && exists(target) && ReadFile(record) == fingerprint) return;

    const content::BakedFile::Bytes bytes = file.Make();
    WriteFile(target, {reinterpret_cast<const char*>(bytes.data()), bytes.size()});
    // Written after the file itself: if the bake of a changed file is cut short, the old record
    // still differs and the next run makes the file again.
    if (file.Fingerprint) WriteFile(record, fingerprint);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        fmt::print(stderr, "usage: capeside-bake FOLDER\n");
        return EXIT_FAILURE;
    }
    const std::filesystem::path folder = argv[1];
    try {
        const Engine engine({.ResourceFolders = Resources::ShippedFolders()});
        content::RegisterGame();
        for (const content::BakedFile& file : content::BakedFiles()) Bake(file, folder);
        // Comes last, and an exception skips it, so a fresh stamp means that the whole list went
        // through.
        WriteFile(folder / "stamp", "");
    } catch (const std::exception& error) {
        fmt::print(stderr, "capeside-bake: {}\n", error.what());
        return EXIT_FAILURE;
    }
}
