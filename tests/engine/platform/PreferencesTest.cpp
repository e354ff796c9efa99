#include <sys/resource.h>
#include <sys/wait.h>

#include <csignal>

#include "engine/platform/Preferences.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {

class PreferencesTest : public EngineTest {
protected:
    std::filesystem::path file = Options.DataFolder / "other.db";
};

TEST_F(PreferencesTest, ValuesKeepTheirKindAcrossARestart) {
    const std::string awkward("it's \"1\";\0x", 11);
    Preferences::Main().SetText("text", awkward);
    Preferences::Main().SetText("digits", "12");
    Preferences::Main().SetInt("number", -3);
    Preferences::Main().SetInt("gone", 1);
    Preferences::Main().Flush();
    Preferences::Main().Delete("gone");
    RestartEngine();
    EXPECT_THAT(Preferences::Main().Keys(), testing::ElementsAre("digits", "number", "text"));
    EXPECT_EQ(Preferences::Main().GetText("text"), awkward);
    EXPECT_EQ(Preferences::Main().GetInt("number"), -3);
    EXPECT_EQ(Preferences::Main().GetInt("digits", 7), 7);
}

TEST_F(PreferencesTest, AKillLosesNothingThatWasFlushedAndHalvesNoFlush) {
    for (int round = 1; round <= 10; ++round) {
        int pipeEnds[2];
        ASSERT_EQ(pipe(pipeEnds), 0);
        const pid_t writer = fork();
        if (writer == 0) {
            Preferences store;
            store.Open(file);
            for (int value = store.GetInt("a") + 1;; ++value) {
                store.SetInt("a", value);
                store.SetInt("b", value);
                if (!store.Flush() || write(pipeEnds[1], &value, sizeof value) < 0) _exit(1);
            }
        }
        close(pipeEnds[1]);
        int flushed = 0;
        for (int seen = 1; read(pipeEnds[0], &flushed, sizeof flushed) > 0; ++seen) {
            if (seen == round * 7) kill(writer, SIGKILL);
        }
        close(pipeEnds[0]);
        waitpid(writer, nullptr, 0);

        Preferences store;
        store.Open(file);
        EXPECT_GE(store.GetInt("a"), std::max(flushed, round * 7));
        EXPECT_EQ(store.GetInt("a"), store.GetInt("b"));
    }
}

TEST_F(PreferencesTest, AFullDiskIsReportedAndLeavesTheStoreAsItWas) {
    std::optional<Preferences> store(std::in_place);
    store->Open(file);
    store->SetText("key", "old");
    ASSERT_TRUE(store->Flush());

    rlimit usual{};
    getrlimit(RLIMIT_FSIZE, &usual);
    const rlimit full{100'000, usual.rlim_max};
    std::signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &full);
    store->SetText("key", std::string(1'000'000, 'x'));
    const bool flushed = store->Flush();
    setrlimit(RLIMIT_FSIZE, &usual);
    EXPECT_FALSE(flushed);
    ExpectError("Cannot save progress");

    store.emplace().Open(file);
    EXPECT_EQ(store->GetText("key"), "old");
}

TEST_F(PreferencesTest, ADamagedFileIsSetAsideAndASecondUserIsRefused) {
    const std::string rubbish(5000, 'x');
    WriteFile(file, rubbish);
    Preferences store;
    store.Open(file);
    ExpectError("set aside");
    EXPECT_EQ(ReadFile(file.string() + ".damaged-1"), rubbish);
    store.SetInt("key", 1);
    EXPECT_TRUE(store.Flush());
    EXPECT_THROW(Preferences().Open(file), Error);
}

}  // namespace
