// A save never leaves a half-written record behind, whatever goes wrong during it.
#include "TestDataFolder.h"
#include "persistence/AtomicFile.h"
#include "persistence/DataContainer.h"
#include "persistence/IntContainer.h"

#include <gtest/gtest.h>

namespace {

using atomic_file::Fault;
using atomic_file::Step;
using engine::log::Level;
using engine::log::LogCapture;

// Each test starts with 1 on disk and 2 in memory, so the value read back tells whether the save
// took effect.
class AtomicSave : public TestDataFolder {
protected:
    void SetUp() override {
        TestDataFolder::SetUp();
        record = DataContainer::create<IntContainer>("StartCount");
        record->data = 1;
        ASSERT_TRUE(record->save());
        oldBytes = readBytes("StartCount");
        record->data = 2;
    }

    // The hook captures by value because it is called after this function has returned. Steps
    // other than the chosen one run normally.
    static void faultAt(Step where, Fault fault) {
        atomic_file::setFaultHook([=](Step step) { return step == where ? fault : Fault::None; });
    }

    std::unique_ptr<IntContainer> record;
    std::vector<std::uint8_t> oldBytes;
};

// A simulated crash skips the clean-up, so the old record and one temporary file remain. Creating
// the record again reads the disk, hence 1 and not 2.
TEST_F(AtomicSave, CrashBetweenWriteAndRenameLeavesTheOldFile) {
    faultAt(Step::Rename, Fault::Crash);
    EXPECT_FALSE(record->save());
    EXPECT_EQ(readBytes("StartCount"), oldBytes);
    EXPECT_EQ(DataContainer::create<IntContainer>("StartCount")->data, 1);
    EXPECT_EQ(fileNames().size(), 2u) << "the crash left its temporary file";

    // Without removing the hook the next save would crash at the same step.
    atomic_file::setFaultHook({});
    record->data = 3;
    ASSERT_TRUE(record->save());
    EXPECT_EQ(fileNames(), std::vector<std::string>{"StartCount"}) << "the next save sweeps it away";
    EXPECT_EQ(DataContainer::create<IntContainer>("StartCount")->data, 3);
}

// Unlike a crash, a reported failure removes its own temporary file. The log capture lives for one
// round, so exactly one error is expected per step.
TEST_F(AtomicSave, FailedStepsLogAnErrorAndKeepTheOldFile) {
    for (Step step : {Step::Write, Step::SyncFile, Step::Rename}) {
        SCOPED_TRACE(static_cast<int>(step));
        faultAt(step, Fault::Fail);
        LogCapture log;
        EXPECT_FALSE(record->save());
        EXPECT_EQ(log.count(Level::Error), 1);
        EXPECT_TRUE(log.contains("\"StartCount\""));
        EXPECT_EQ(readBytes("StartCount"), oldBytes);
        EXPECT_EQ(fileNames(), std::vector<std::string>{"StartCount"});
        EXPECT_EQ(record->data, 2) << "the record in memory stays as it was";
    }
}

TEST_F(AtomicSave, CrashBeforeAnyByteIsWrittenLeavesTheOldFile) {
    faultAt(Step::Write, Fault::Crash);
    EXPECT_FALSE(record->save());
    EXPECT_EQ(DataContainer::create<IntContainer>("StartCount")->data, 1);
}

// By the time the folder is synced the new file is already in place, so the save counts as done
// and the new value 2 is read back.
TEST_F(AtomicSave, UnflushableFolderStillSavesWithAWarning) {
    faultAt(Step::SyncFolder, Fault::Fail);
    LogCapture log;
    EXPECT_TRUE(record->save());
    EXPECT_EQ(log.count(Level::Warning), 1);
    EXPECT_EQ(DataContainer::create<IntContainer>("StartCount")->data, 2);
}

// The missing folder is not created, and the record from the set-up stays the only file.
TEST_F(AtomicSave, SavingIntoAMissingFolderFailsCleanly) {
    LogCapture log;
    EXPECT_FALSE(record->save("no such folder/StartCount"));
    EXPECT_EQ(log.count(Level::Error), 1);
    EXPECT_EQ(fileNames(), std::vector<std::string>{"StartCount"});
}

} // namespace
