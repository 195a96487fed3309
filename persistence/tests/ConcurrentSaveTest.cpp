// Several games on one data folder, and games killed in the middle of a save: every record reads
// back whole, no save fails because of another game, and leftovers are swept at the next start.
#include "TestDataFolder.h"
#include "persistence/DataContainer.h"
#include "persistence/IntContainer.h"
#include "persistence/KeybindingsContainer.h"
#include "persistence/RecordFile.h"

#include <gtest/gtest.h>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;
using engine::log::LogCapture;

class ConcurrentSaves : public TestDataFolder {
protected:
    // Temporary files of one record: hidden, named after it.
    int temporaryFilesOf(const std::string& name) const {
        int n = 0;
        for (const std::string& file : fileNames()) {
            n += file.starts_with("." + name + ".") ? 1 : 0;
        }
        return n;
    }

    static int exitCodeOf(pid_t child) {
        int status = 0;
        if (::waitpid(child, &status, 0) != child) {
            return -1;
        }
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
};

TEST_F(ConcurrentSaves, EightGamesSavingTenTimesEachNeverFail) {
    constexpr int GAMES = 8;
    constexpr int SAVES = 10;
    std::vector<pid_t> games;
    for (int g = 0; g < GAMES; ++g) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            int failed = 0;
            for (int i = 0; i < SAVES; ++i) {
                auto count = DataContainer::create<IntContainer>("StartCount");
                count->data += 1;
                failed += count->save() ? 0 : 1;
            }
            ::_exit(failed);
        }
        games.push_back(child);
    }
    int failedSaves = 0;
    for (pid_t game : games) {
        failedSaves += exitCodeOf(game);
    }
    EXPECT_EQ(failedSaves, 0);

    LogCapture log;
    const auto count = DataContainer::create<IntContainer>("StartCount");
    EXPECT_GE(count->data, SAVES);
    EXPECT_LE(count->data, GAMES * SAVES);
    EXPECT_TRUE(log.lines().empty()) << "the record reads back whole";
    EXPECT_EQ(temporaryFilesOf("StartCount"), 0);
}

// A child saves the start count over and over and the key bindings once, as a game does, and is
// killed at a random moment. Every record must read back as the old or a newer value, and once
// the next start has swept, at most one temporary file per record may remain.
TEST_F(ConcurrentSaves, GamesKilledWhileSavingLeaveWholeRecords) {
    constexpr int TRIALS = 200;
    std::int32_t lastCount = 0;
    std::int32_t lastKey = 0;
    KeybindingsContainer firstKeys;
    firstKeys.path = "keybindings";
    firstKeys.keycodes[0] = lastKey;
    ASSERT_TRUE(firstKeys.save());

    // Kills fall within the first few saves of a child, however fast saves are on this machine
    // and build.
    const auto started = std::chrono::steady_clock::now();
    for (int i = 0; i < 10; ++i) {
        ASSERT_TRUE(firstKeys.save());
    }
    const auto oneSave = (std::chrono::steady_clock::now() - started) / 10;
    const auto window = std::chrono::duration_cast<std::chrono::microseconds>(oneSave * 6).count();
    std::mt19937 random(20261225);
    std::uniform_int_distribution<long long> delayMicros(0, std::max<long long>(window, 100));

    int killedMidway = 0;
    for (int trial = 0; trial < TRIALS; ++trial) {
        SCOPED_TRACE(trial);
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            const char go = 'g';
            [[maybe_unused]] const ssize_t said = ::write(ready[1], &go, 1);
            auto keys = DataContainer::create<KeybindingsContainer>("keybindings");
            keys->keycodes[0] = lastKey + 1;
            keys->save();
            auto count = DataContainer::create<IntContainer>("StartCount");
            for (int i = 0; i < 100'000; ++i) {
                count->data += 1;
                count->save();
            }
            ::_exit(0);
        }
        char go = 0;
        ASSERT_EQ(::read(ready[0], &go, 1), 1);
        ::close(ready[0]);
        ::close(ready[1]);
        std::this_thread::sleep_for(std::chrono::microseconds(delayMicros(random)));
        ::kill(child, SIGKILL);
        killedMidway += exitCodeOf(child) == 128 + SIGKILL ? 1 : 0;

        record_file::sweepLeftovers();
        LogCapture log;
        const auto count = DataContainer::create<IntContainer>("StartCount");
        const auto keys = DataContainer::create<KeybindingsContainer>("keybindings");
        ASSERT_TRUE(log.lines().empty()) << log.lines().front().text;
        ASSERT_GE(count->data, lastCount);
        ASSERT_GE(keys->keycodes[0], lastKey);
        ASSERT_LE(keys->keycodes[0], lastKey + 1);
        lastCount = count->data;
        lastKey = keys->keycodes[0];
        ASSERT_LE(temporaryFilesOf("StartCount"), 1);
        ASSERT_LE(temporaryFilesOf("keybindings"), 1);
    }
    EXPECT_GT(killedMidway, TRIALS / 2);
    EXPECT_GT(lastCount, 0) << "some saves got through";
    for (const std::string& file : fileNames()) {
        EXPECT_FALSE(file.ends_with(".corrupt")) << file;
    }
}

// Leftovers of saves that never finished go at the next start, in subfolders too, and nothing else.
TEST_F(ConcurrentSaves, TheStartUpSweepTakesEveryAbandonedTemporaryFile) {
    atomic_file::setFaultHook([](atomic_file::Step step) {
        return step == atomic_file::Step::Rename ? atomic_file::Fault::Crash : atomic_file::Fault::None;
    });
    for (const char* name : {"keybindings", "sndsetup", "keybindings"}) {
        IntContainer record;
        EXPECT_FALSE(record.save(name));
    }
    atomic_file::setFaultHook({});
    fs::create_directories(folder / "sets");
    IntContainer inSubfolder;
    atomic_file::setFaultHook([](atomic_file::Step) { return atomic_file::Fault::Crash; });
    EXPECT_FALSE(inSubfolder.save("sets/heavy.velkorpsc"));
    atomic_file::setFaultHook({});
    EXPECT_EQ(temporaryFilesOf("keybindings"), 2);
    EXPECT_EQ(temporaryFilesOf("sndsetup"), 1);

    writeBytes(".notes.txt", {'k', 'e', 'e', 'p'});
    record_file::sweepLeftovers();
    EXPECT_EQ(fileNames(), (std::vector<std::string>{".notes.txt", "sets"}));
    EXPECT_TRUE(fs::is_empty(folder / "sets"));
}

} // namespace
