#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <optional>
#include <random>
#include <string>

#include "gtest/gtest.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

/// The kills in one run, unless CAPESIDE_KILLS says otherwise. Under the sanitizers each start takes some seconds, and
/// so fewer are made there than in the plain build.
#ifdef __SANITIZE_ADDRESS__
constexpr int DefaultKills = 50;
#else
constexpr int DefaultKills = 200;
#endif
/// One kill in four lands at a random moment of start-up, which takes about a quarter of a second; the others at a
/// random moment of buying, counted from the first purchase, however long loading took on a busy machine.
constexpr int KillsWhileLoadingOneIn = 4;
constexpr auto LongestStart = 300ms;
constexpr auto LongestShopping = 150ms;
constexpr auto LoadingLimit = 20s;

/// A shopper in a child process, with its output collected line by line.
class Shopper {
public:
    Shopper(const fs::path& profile, int seed) {
        int ends[2];
        if (pipe(ends) != 0) throw std::runtime_error("No pipe");
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, ends[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, ends[0]);
        const std::string folder = profile.string();
        const std::string seedText = std::to_string(seed);
        const char* arguments[] = {CAPESIDE_SOAK,  "--scene", "shop",           "--profile",
                                   folder.c_str(), "--seed",  seedText.c_str(), nullptr};
        const int failed = posix_spawn(&pid, CAPESIDE_SOAK, &actions, nullptr, const_cast<char**>(arguments), environ);
        posix_spawn_file_actions_destroy(&actions);
        close(ends[1]);
        output = ends[0];
        if (failed) throw std::runtime_error("The soak runner does not start");
    }

    ~Shopper() {
        if (pid > 0) Kill();
        close(output);
    }

    /// Collects what it says until the moment, or until a line that satisfies the test arrives.
    void ReadUntil(Clock::time_point end, const std::function<bool(const std::string&)>& enough = {}) {
        for (;;) {
            while (const auto line = TakeLine()) {
                lines.push_back(*line);
                if (enough && enough(*line)) return;
            }
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count();
            if (left <= 0) return;
            pollfd ready{.fd = output, .events = POLLIN};
            if (poll(&ready, 1, int(left)) <= 0) continue;
            char chunk[4096];
            const ssize_t got = read(output, chunk, sizeof chunk);
            if (got <= 0) return;
            pending.append(chunk, std::size_t(got));
        }
    }

    /// Kills it and takes the rest of what it wrote.
    void Kill() {
        kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);
        pid = -1;
        char chunk[4096];
        for (ssize_t got; (got = read(output, chunk, sizeof chunk)) > 0;) pending.append(chunk, std::size_t(got));
        while (const auto line = TakeLine()) lines.push_back(*line);
    }

    std::vector<std::string> lines;

private:
    std::optional<std::string> TakeLine() {
        const auto end = pending.find('\n');
        if (end == std::string::npos) return std::nullopt;
        std::string line = pending.substr(0, end);
        pending.erase(0, end + 1);
        return line;
    }

    pid_t pid = -1;
    int output = -1;
    std::string pending;
};

/// What the disk must hold: the last state that was saved, or the one that a purchase under way would save.
struct Ledger {
    std::optional<std::string> Saved;  ///< Unknown until a shopper has loaded.
    std::optional<std::string> Expected;
    int KillsWhileBuying = 0;
    int KillsWhileLoading = 0;

    /// Reads one shopper's account, and checks that it found what the last one left.
    void Follow(const std::vector<std::string>& lines) {
        bool bought = false;
        for (const std::string& line : lines) {
            const auto space = line.find(' ');
            const std::string word = line.substr(0, space);
            const std::string state = space == std::string::npos ? "" : line.substr(space + 1);
            if (word == "loaded") {
                if (Saved) {
                    EXPECT_TRUE(state == Saved || state == Expected)
                        << "Loaded " << state << "\nafter saving " << *Saved << "\nand expecting "
                        << Expected.value_or("");
                }
                Saved = state;
                Expected.reset();
            } else if (word == "expect") {
                Expected = state;
                bought = true;
            } else if (word == "saved") {
                Saved = state;
                Expected.reset();
            } else {
                ADD_FAILURE() << line;
            }
        }
        KillsWhileBuying += bought;
        KillsWhileLoading +=
            std::ranges::none_of(lines, [](const std::string& line) { return line.starts_with("loaded"); });
    }
};

int Kills() {
    const char* asked = std::getenv("CAPESIDE_KILLS");
    return asked ? std::atoi(asked) : DefaultKills;
}

TEST(ProfileKills, KillsWhileBuyingAndSavingLoseNothingThatWasSaved) {
    const fs::path profile = fs::temp_directory_path() / ("capeside-kills-" + std::to_string(getpid()));
    fs::remove_all(profile);
    std::mt19937 dice(7);
    Ledger ledger;
    const int kills = Kills();
    int buyingRounds = 0;
    for (int round = 0; round <= kills; ++round) {
        const auto randomly = [&](auto longest) {
            return Clock::now() + std::chrono::microseconds(dice() % (longest / 1us));
        };
        Shopper shopper(profile, round + 1);
        if (round < kills && dice() % KillsWhileLoadingOneIn == 0) {
            shopper.ReadUntil(randomly(LongestStart));
        } else {
            buyingRounds += round < kills;
            shopper.ReadUntil(Clock::now() + LoadingLimit, [&](const std::string& line) {
                return line.starts_with(round < kills ? "expect" : "loaded");
            });
            // The last one only shows what the last kill left.
            if (round < kills) shopper.ReadUntil(randomly(LongestShopping));
        }
        shopper.Kill();
        ASSERT_NO_FATAL_FAILURE(ledger.Follow(shopper.lines)) << "kill " << round;
        if (round == kills) {
            ASSERT_TRUE(!shopper.lines.empty() && shopper.lines.front().starts_with("loaded"));
        }
    }
    EXPECT_GE(ledger.KillsWhileBuying, buyingRounds) << "Each shopper that was meant to buy did";
    std::cout << kills << " kills: " << ledger.KillsWhileLoading << " while loading, " << ledger.KillsWhileBuying
              << " while buying\n";
    for (const auto& entry : fs::directory_iterator(profile)) {
        EXPECT_EQ(entry.path().filename().string().find("damaged"), std::string::npos) << entry.path();
    }
    fs::remove_all(profile);
}

}  // namespace
