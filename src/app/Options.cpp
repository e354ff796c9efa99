/*
 * Turns the command line into the options the game starts with, or into an exit code. Defaults go
 * in first and the parser writes over them through references, so an option that is not given
 * keeps its default. Help, the version and errors all leave the parser as exceptions, which end in
 * one handler.
 */
#include "app/Options.h"

#include <fmt/format.h>

#include <CLI/CLI.hpp>
#include <cstdio>
#include <cstdlib>

namespace app {
namespace {

constexpr int UsageError = 2;  ///< The exit code for a command line that cannot be followed, as is usual.
constexpr int SmallestSide = 240;
constexpr int LargestSide = 8192;

std::filesystem::path DefaultProfile() {
    // An empty variable counts as unset here, but an empty HOME does not.
    const char* data = std::getenv("XDG_DATA_HOME");
    if (data && *data) return std::filesystem::path(data) / "capeside";
    const char* home = std::getenv("HOME");
    return std::filesystem::path(home ? home : ".") / ".local/share/capeside";
}

void ReadSize(const std::string& text, engine::WindowOptions& window) {
    char surplus = 0;
    const auto fits = [](int side) { return side >= SmallestSide && side <= LargestSide; };
    // The trailing %c catches leftovers: "1280x720" converts two fields and passes, "1280x720p"
    // converts three and "1280" one. Five digits at most keep the numbers within an int.
    if (std::sscanf(text.c_str(), "%5dx%5d%c", &window.Width, &window.Height, &surplus) != 2 || !fits(window.Width) ||
        !fits(window.Height)) {
        // A kind of ParseError, so the handler around parse() catches it.
        throw CLI::ValidationError("--size", "expected a size such as 1280x720");
    }
}

}  // namespace

std::variant<Options, int> ParseOptions(int argc, char** argv) {
    Options options{.Profile = DefaultProfile()};
    CLI::App commandLine("Capeside: a superhero action game in an open city.", "capeside");
    // One line that names the fault, rather than the whole help, which would push it off the screen.
    commandLine.failure_message([](const CLI::App* app, const CLI::Error& error) {
        return fmt::format("{}: {}\nRun '{} --help' to see the options.\n", app->get_name(), error.what(),
                           app->get_name());
    });
    commandLine.set_version_flag("--version", "Capeside " CAPESIDE_VERSION);
    // The help shows the default captured here, so the profile must already be filled in.
    commandLine.add_option("--profile", options.Profile, "Where progress is kept")
        ->type_name("DIR")
        ->capture_default_str();
    commandLine
        .add_option_function<std::string>(
            "--size", [&](const std::string& text) { ReadSize(text, options.Window); }, "The window's size in pixels")
        ->type_name("WxH");
    commandLine.add_flag("--fullscreen", options.Window.Fullscreen, "Fill the screen");
    if (CAPESIDE_DEVELOPMENT)
        commandLine.add_option("--scene", options.Scene, "Start in this scene")->type_name("NAME");
    try {
        commandLine.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        // Prints the help, version or error, and gives zero for the first two.
        const int code = commandLine.exit(error);
        return code == EXIT_SUCCESS ? code : UsageError;
    }
    return options;
}

}  // namespace app
