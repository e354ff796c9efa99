#pragma once

#include <filesystem>
#include <string>
#include <variant>

#include "engine/platform/Window.h"

namespace app {

struct Options {
    std::filesystem::path Profile;
    engine::WindowOptions Window{.Title = "Capeside"};
    std::string Scene;  ///< Development builds only: where to start in place of the first scene.
};

/// The options, or the exit code when the command line was wrong or only asked for help or the version.
std::variant<Options, int> ParseOptions(int argc, char** argv);

}  // namespace app
