/*
 * Checks that stored preferences survive a restart, a killed process, a full disk, a read-only
 * folder and a damaged file. Most tests open a store of their own, set values, flush, and then
 * open the same file again to see what really reached it. A store has to be closed before the next
 * one opens its file, since a second user is refused.
 */
#include <linux/capability.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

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
    // The length is given because the text holds a zero byte, where a plain literal would end
    // after 9 of its 11 characters.
    const std::string awkward("it's \"1\";\0x", 11);
    Preferences::Main().SetText("text", awkward);
    Preferences::Main().SetText("digits", "12");
    Preferences::Main().SetInt("number", -3);
    Preferences::Main().SetInt("gone", 1);
    Preferences::Main().Flush();
    // Deleted after the flush, so the restart itself has to carry the deletion over.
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
                // A value goes into the pipe only once its flush has succeeded, so whatever the
                // parent reads must be in the file. _exit ends the child without running the exit
                // handlers it inherited from the test process.
                if (!store.Flush() || write(pipeEnds[1], &value, sizeof value) < 0) _exit(1);
            }
        }
        // While the parent held this end open, read would never report the end of the pipe and the
        // loop below would hang.
        close(pipeEnds[1]);
        int flushed = 0;
        for (int seen = 1; read(pipeEnds[0], &flushed, sizeof flushed) > 0; ++seen) {
            if (seen == round * 7) kill(writer, SIGKILL);
        }
        close(pipeEnds[0]);
        waitpid(writer, nullptr, 0);

        Preferences store;
        store.Open(file);
        // The file may be ahead of the last number read, as the kill can fall between flush and
        // write. In round 2 at least 14 values have been flushed, whatever the pipe delivered. A
        // differing pair would mean half a flush was kept.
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
    // By default this signal ends the process; ignored, it lets the write beyond the limit fail
    // with an error instead.
    std::signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &full);
    store->SetText("key", std::string(1'000'000, 'x'));
    const bool flushed = store->Flush();
    setrlimit(RLIMIT_FSIZE, &usual);
    EXPECT_FALSE(flushed);
    ExpectError("Cannot save progress");

    // emplace destroys the old store before making the new one, so the file is free again when
    // Open runs.
    store.emplace().Open(file);
    EXPECT_EQ(store->GetText("key"), "old");
}

/// Makes a folder and what it holds read-only, also to this thread when it runs with the rights to ignore that.
class ReadOnlyFolder {
public:
    explicit ReadOnlyFolder(std::filesystem::path folder) : folder(std::move(folder)) {
        // The parameter of the same name has been moved from, hence the member.
        for (const auto& entry : std::filesystem::directory_iterator(this->folder))
            std::filesystem::permissions(entry, std::filesystem::perms::owner_read);
        std::filesystem::permissions(this->folder, ReadAndList);
        syscall(SYS_capget, &header, rights);
        kept = rights[0].effective;
        // Only the effective set shrinks. The permitted set keeps these rights, which is what lets
        // the destructor raise them again.
        rights[0].effective &= ~(1u << CAP_DAC_OVERRIDE | 1u << CAP_DAC_READ_SEARCH | 1u << CAP_FOWNER);
        syscall(SYS_capset, &header, rights);
    }
    ~ReadOnlyFolder() {
        rights[0].effective = kept;
        syscall(SYS_capset, &header, rights);
        std::filesystem::permissions(folder, std::filesystem::perms::owner_all);
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            std::filesystem::permissions(entry,
                                         std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    }
    ReadOnlyFolder(const ReadOnlyFolder&) = delete;

private:
    static constexpr auto ReadAndList = std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec;

    std::filesystem::path folder;
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct rights[2]{};
    unsigned kept = 0;
};

TEST_F(PreferencesTest, AReadOnlyDiskIsReportedAndPlayGoesOnFromWhatWasStored) {
    const auto folder = Options.DataFolder / "locked";
    const auto store = folder / "other.db";
    {
        Preferences before;
        before.Open(store);
        before.SetText("key", "old");
        ASSERT_TRUE(before.Flush());
    }
    {
        // Declared before the store, so it is destroyed after it and the store also closes while
        // the folder is still locked.
        const ReadOnlyFolder locked(folder);
        Preferences readOnly;
        readOnly.Open(store);
        ExpectError("progress will not be saved");
        EXPECT_EQ(readOnly.GetText("key"), "old");
        readOnly.SetText("key", "new");
        EXPECT_FALSE(readOnly.Flush());
    }
    Preferences after;
    after.Open(store);
    EXPECT_EQ(after.GetText("key"), "old");
    // A file that merely cannot be written must not be taken for a damaged one and moved away.
    EXPECT_FALSE(std::filesystem::exists(store.string() + ".damaged-1"));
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
