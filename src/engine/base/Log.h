#pragma once

#include <fmt/core.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace engine {

/// Thrown for invalid use. It ends the running callback only: the engine logs it and the frame goes on.
class Error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// The process's log. Texts are UTF-8; any thread may write.
class Log {
public:
    enum class Level { Info, Warning, Error };

    struct Entry {
        Level Severity;
        std::string Text;
    };

    template <class... Args>
    static void Info(fmt::format_string<Args...> format, Args&&... args) {
        Write(Level::Info, fmt::format(format, std::forward<Args>(args)...));
    }
    template <class... Args>
    static void Warning(fmt::format_string<Args...> format, Args&&... args) {
        Write(Level::Warning, fmt::format(format, std::forward<Args>(args)...));
    }
    template <class... Args>
    static void Error(fmt::format_string<Args...> format, Args&&... args) {
        Write(Level::Error, fmt::format(format, std::forward<Args>(args)...));
    }
    static void Write(Level level, std::string text);

    /// Lines below this level are remembered but not printed.
    static void SetPrintLevel(Level level);
    /// Hands over the lines written since the last call. At most the first thousand of each level are kept.
    static std::vector<Entry> TakeEntries();
};

/// Keeps off the console what libraries print while they look for a device, for the caller reports the outcome in a
/// line of its own.
class QuietConsole {
public:
    QuietConsole();
    ~QuietConsole();
    QuietConsole(const QuietConsole&) = delete;
    QuietConsole& operator=(const QuietConsole&) = delete;

private:
    int kept;
};

/// Logs the exception being handled as an error. Call it from a catch block.
void LogCurrentException(std::string_view context);

/// Runs an action and logs what it throws in place of passing it on.
template <class Action>
void Guarded(std::string_view context, Action&& action) {
    try {
        action();
    } catch (...) {
        LogCurrentException(context);
    }
}

}  // namespace engine
