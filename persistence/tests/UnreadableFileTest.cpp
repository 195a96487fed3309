// A settings file that cannot be used says why, and the evidence of a broken one is never lost.
#include "TestDataFolder.h"
#include "persistence/DataContainer.h"
#include "persistence/IntContainer.h"
#include "persistence/RecordCodec.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using engine::log::Level;
using engine::log::LogCapture;

const std::vector<std::uint8_t> GARBAGE = {'n', 'o', 't', ' ', 'a', ' ', 'r', 'e', 'c', 'o', 'r', 'd'};

class UnreadableFiles : public TestDataFolder {
protected:
    std::vector<std::uint8_t> validCount(std::int32_t value) const {
        IntContainer record;
        record.data = value;
        record.path = "StartCount";
        return record_codec::encode(record);
    }
};

TEST_F(UnreadableFiles, AFolderInPlaceOfARecordIsNamedAndLeftAlone) {
    // The inner folder makes the test notice if the outer one were replaced or emptied, not just
    // renamed.
    fs::create_directories(folder / "StartCount" / "inside");
    LogCapture log;
    EXPECT_EQ(DataContainer::create<IntContainer>("StartCount")->data, 0);
    EXPECT_EQ(log.count(Level::Warning), 1);
    EXPECT_TRUE(log.contains("not a regular file"));
    // The cause in brackets must add something; this wording would mean the message only repeats
    // itself.
    EXPECT_FALSE(log.contains("cannot be read (it cannot be read)"));
    EXPECT_FALSE(exists("StartCount.corrupt")) << "a file that was never read is not corrupt";
    EXPECT_TRUE(fs::is_directory(folder / "StartCount" / "inside"));
}

// Reading a file without permission needs a user that the permission applies to: as root the
// check runs in a child that gives up its rights first.
TEST_F(UnreadableFiles, AFileWithoutPermissionIsNamedAndNotMovedAside) {
    writeBytes("StartCount", validCount(12));
    fs::permissions(pathOf("StartCount"), fs::perms::none);
    // Opens the folder to everyone, so that the child can still reach it after giving up root and
    // would be able to create a .corrupt file. Its absence then shows a decision of the code, not
    // a lack of rights.
    fs::permissions(folder, fs::perms::all);
    // Giving up root cannot be undone within a process, so it happens in a child and the test
    // process keeps its rights for the later cases.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The group has to change first: once the user id is no longer root, setgid would be
        // refused. Exit code 77 tells the parent that the rights could not be dropped, which
        // becomes a skip and not a failure.
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) {
            ::_exit(77);
        }
        LogCapture log;
        const auto record = DataContainer::create<IntContainer>("StartCount");
        // Each check owns one bit, because the child can report only through its exit code. A
        // result of 5, for example, means wrong data (1) and no cause in the log (4). The child
        // leaves with _exit, so it never runs the rest of the test program or its exit handlers.
        int failed = 0;
        failed |= record->data != 0 ? 1 : 0;
        failed |= log.count(Level::Warning) != 1 ? 2 : 0;
        failed |= !log.contains("permission denied") ? 4 : 0;
        failed |= fs::exists(pathOf("StartCount.corrupt")) ? 8 : 0;
        ::_exit(failed);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == 77) {
        GTEST_SKIP() << "cannot drop root rights here";
    }
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1 data, 2 warning count, 4 cause, 8 moved aside";
    // The permissions were removed for the owner too, so without this a parent that is not root
    // could not read the file back.
    fs::permissions(pathOf("StartCount"), fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(readBytes("StartCount"), validCount(12));
}

TEST_F(UnreadableFiles, ATooLargeFileSaysSo) {
    // The file starts with a valid record holding 3 and is padded with zeros to 70,000 bytes, so a
    // result of 0 comes from the size check and not from garbage at the front.
    std::vector<std::uint8_t> huge = validCount(3);
    huge.resize(70'000, 0);
    writeBytes("StartCount", huge);
    LogCapture log;
    EXPECT_EQ(DataContainer::create<IntContainer>("StartCount")->data, 0);
    EXPECT_TRUE(log.contains("too large"));
}

TEST_F(UnreadableFiles, ABrokenFileIsKeptUnderTheNextFreeName) {
    // A folder occupies the plain keeping name, which pushes the first broken file to
    // "StartCount.corrupt.1".
    fs::create_directories(folder / "StartCount.corrupt");
    std::vector<std::vector<std::uint8_t>> broken;
    for (int i = 1; i <= 3; ++i) {
        SCOPED_TRACE(i);
        std::vector<std::uint8_t> bytes = GARBAGE;
        // The last byte differs in each pass ('1', '2', '3'), so the comparison after the loop can
        // tell whether a later file replaced an earlier one.
        bytes.push_back(static_cast<std::uint8_t>('0' + i));
        broken.push_back(bytes);
        writeBytes("StartCount", bytes);
        LogCapture log;
        auto record = DataContainer::create<IntContainer>("StartCount");
        EXPECT_EQ(record->data, 0);
        const std::string kept = "StartCount.corrupt." + std::to_string(i);
        EXPECT_TRUE(log.contains("\"" + kept + "\""));
        EXPECT_EQ(log.count(Level::Error), 0);
        // Saving after the failed read must work as usual; the value of the last pass, 3, is what
        // the final load expects.
        record->data = i;
        ASSERT_TRUE(record->save());
    }
    for (int i = 1; i <= 3; ++i) {
        EXPECT_EQ(readBytes("StartCount.corrupt." + std::to_string(i)), broken[static_cast<std::size_t>(i - 1)]);
    }
    EXPECT_TRUE(fs::is_directory(folder / "StartCount.corrupt"));
    EXPECT_EQ(DataContainer::create<IntContainer>("StartCount")->data, 3);
}

// Past the bound the player's settings matter more than the evidence: the error says what is lost.
TEST_F(UnreadableFiles, WhenEveryKeepingNameIsTakenTheErrorSaysTheFileWillBeReplaced) {
    fs::create_directories(folder / "StartCount.corrupt");
    // With the plain name these nine take all ten keeping names, so there is nowhere left to move
    // the broken file.
    for (int i = 1; i <= 9; ++i) {
        fs::create_directories(folder / ("StartCount.corrupt." + std::to_string(i)));
    }
    writeBytes("StartCount", GARBAGE);
    LogCapture log;
    auto record = DataContainer::create<IntContainer>("StartCount");
    EXPECT_EQ(record->data, 0);
    EXPECT_EQ(log.count(Level::Error), 1);
    EXPECT_TRUE(log.contains("replaced by the next save"));
    // Loading alone destroys nothing: the broken bytes stay in place until the save below replaces
    // them.
    EXPECT_EQ(readBytes("StartCount"), GARBAGE);
    record->data = 1;
    EXPECT_TRUE(record->save());
}

} // namespace
