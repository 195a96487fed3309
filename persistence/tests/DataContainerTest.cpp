// Creating, saving and re-reading settings records through their files.
#include "RecordSamples.h"
#include "StreamBytes.h"
#include "TestDataFolder.h"
#include "persistence/AudioSettingsContainer.h"
#include "persistence/BoolContainer.h"
#include "persistence/DataSerializer.h"
#include "persistence/DateTimerContainer.h"
#include "persistence/IntContainer.h"
#include "persistence/KeybindingsContainer.h"
#include "persistence/PhysicsSettingsContainer.h"
#include "persistence/RecordCodec.h"
#include "persistence/StringContainer.h"
#include "persistence/WindowSettingsContainer.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using engine::log::Level;
using engine::log::LogCapture;

// Runs the same round trip for every record class in the list below; a new record class is covered
// once it is added there.
template <class T>
class RecordRoundTrip : public TestDataFolder {};

using RecordClasses = ::testing::Types<IntContainer, BoolContainer, AudioSettingsContainer, DateTimerContainer,
                                       KeybindingsContainer, PhysicsSettingsContainer, StringContainer,
                                       WindowSettingsContainer>;
TYPED_TEST_SUITE(RecordRoundTrip, RecordClasses);

// Takes one record back by three routes: by its known class, by the class named in the file, and
// through text. Comparing all visited fields means a field lost on any route fails the test.
TYPED_TEST(RecordRoundTrip, EveryFieldSurvivesFileAndText) {
    TypeParam saved;
    DistinctValues distinct;
    saved.visitFields(distinct);
    // Set after the visitor has run, so that the save and both reads use this name.
    saved.path = "some record";
    ASSERT_TRUE(saved.save());

    const auto fromFile = DataContainer::create<TypeParam>("some record");
    EXPECT_EQ(fieldsOf(*fromFile), fieldsOf(saved));

    // No class is given here, so the loader must pick it from the stored data.
    const auto anyClass = DataContainer::load("some record");
    ASSERT_NE(anyClass, nullptr);
    EXPECT_EQ(anyClass->className(), saved.className());
    EXPECT_EQ(fieldsOf(*anyClass), fieldsOf(saved));

    // The text form has to stay on one line.
    const std::string text = DataSerializer::getSerializeString(saved);
    EXPECT_EQ(text.find('\n'), std::string::npos);
    const auto fromText = DataSerializer::DeserializeObjectFromString<TypeParam>(text);
    ASSERT_NE(fromText, nullptr);
    EXPECT_EQ(fieldsOf(*fromText), fieldsOf(saved));
}

class DataContainerFiles : public TestDataFolder {};

// A missing file is the normal first start: creating a record yields its defaults, and the folder
// must still be empty after all of them.
TEST_F(DataContainerFiles, FirstRunGivesDefaultsAndWritesNothing) {
    const auto starts = DataContainer::create<IntContainer>("StartCount");
    const auto tutorial = DataContainer::create<BoolContainer>("TutorialPlayed");
    const auto quality = DataContainer::create<BoolContainer>("quality");
    const auto sound = DataContainer::create<AudioSettingsContainer>("sndsetup");
    const auto keys = DataContainer::create<KeybindingsContainer>("keybindings");
    const auto physics = DataContainer::create<PhysicsSettingsContainer>("default.velkorpsc");
    const auto timer = DataContainer::create<DateTimerContainer>("timer");

    EXPECT_EQ(starts->data, 0);
    EXPECT_EQ(starts->path, "StartCount");
    EXPECT_FALSE(tutorial->data);
    EXPECT_FALSE(quality->data);
    EXPECT_FALSE(sound->isMutedSFX);
    EXPECT_FALSE(sound->isMutedMusic);
    EXPECT_EQ(keys->keycodes, (std::array<std::int32_t, 4>{99, 110, 113, 105}));
    EXPECT_EQ(physics->bumpMaxForce, 0.0f);
    EXPECT_EQ(physics->ballForceMode, 1);
    EXPECT_EQ(physics->tenorForceMode, 1);
    EXPECT_EQ(physics->cameraFollowMode, PhysicsFollowMode::aspectOnly);
    EXPECT_EQ(physics->useGoalAnimations, BooleanAsEnum::False);
    EXPECT_EQ(timer->triggerTime.ticks, 0);
    EXPECT_FALSE(timer->isElapsed);
    EXPECT_TRUE(fileNames().empty());
}

// The name passed to save picks only the target file; the record's own path stays "A", and that is
// also the name stored inside B. Reading B notices the mismatch, warns once and adopts "B", so the
// next save writes the right name and the later reads are silent.
TEST_F(DataContainerFiles, SavingUnderAnotherNameKeepsTheOldNameUntilReadBack) {
    auto a = DataContainer::create<IntContainer>("A");
    a->data = 5;
    ASSERT_TRUE(a->save("B"));
    EXPECT_EQ(a->path, "A");
    EXPECT_EQ(fileNames(), std::vector<std::string>{"B"});

    // The copy stores the name "A", but a record read from B belongs to B.
    LogCapture log;
    auto b = DataContainer::create<IntContainer>("B");
    EXPECT_EQ(b->data, 5);
    EXPECT_EQ(b->path, "B");
    EXPECT_EQ(log.count(Level::Warning), 1);
    EXPECT_TRUE(log.contains("\"A\""));
    b->data = 6;
    ASSERT_TRUE(b->save());
    EXPECT_EQ(fileNames(), std::vector<std::string>{"B"});
    EXPECT_EQ(DataContainer::create<IntContainer>("B")->data, 6);
    EXPECT_EQ(DataContainer::create<IntContainer>("B")->path, "B");
    EXPECT_EQ(log.count(Level::Warning), 1) << "once saved, the stored name is B's own";
}

// Takes an rvalue so that a temporary record can be encoded right inside the case table.
std::vector<std::uint8_t> encoded(DataContainer&& record) { return record_codec::encode(record); }

// Whatever makes a file unreadable, the outcome is the same: a default record, one warning, and
// the original bytes moved to a ".corrupt" file.
TEST_F(DataContainerFiles, UnreadableFileGivesAFreshRecordAndIsKeptAside) {
    IntContainer count;
    count.data = 3;
    count.path = "x";
    auto valid = record_codec::encode(count);
    KeybindingsContainer keys;
    // Begins with a complete record, so only the surplus bytes make it unacceptable.
    std::vector<std::uint8_t> huge = valid;
    huge.resize(70'000, 0);

    using Make = std::function<std::unique_ptr<DataContainer>(const std::string&)>;
    // These hide the record class behind one signature, so a single loop can run every case.
    const Make makeInt = [](const std::string& n) { return DataContainer::create<IntContainer>(n); };
    const Make makeKeys = [](const std::string& n) { return DataContainer::create<KeybindingsContainer>(n); };
    struct Case {
        std::string name;
        std::vector<std::uint8_t> bytes;
        Make create;
    };
    // The hand-built streams are well formed but do not fit the class. "wrong member kind"
    // declares data as Single (0x0B) where an Int32 is expected, "member missing" has data but no
    // path, and "three key codes" refers to array 5, which holds 1, 2, 3 where the record keeps
    // four codes. "foreign class" is a valid record of another class.
    const std::vector<Case> cases = {
        {"empty", {}, makeInt},
        {"garbage", {'n', 'o', 't', ' ', 'a', ' ', 'r', 'e', 'c', 'o', 'r', 'd'}, makeInt},
        {"truncated", {valid.begin(), valid.end() - 5}, makeInt},
        {"foreign class", encoded(BoolContainer()), makeInt},
        {"wrong member kind",
         StreamBytes().header().library(2, "L").u8({0x05}).i32(1).str("IntContainer").i32(2).str("data").str("path")
             .u8({0x00, 0x01, 0x0B}).i32(2).i32(0).u8({0x0A}).end().bytes,
         makeInt},
        {"member missing",
         StreamBytes().header().library(2, "L").u8({0x05}).i32(1).str("IntContainer").i32(1).str("data")
             .u8({0x00, 0x08}).i32(2).i32(9).end().bytes,
         makeInt},
        {"three key codes",
         StreamBytes().header().library(2, "L").u8({0x05}).i32(1).str("KeybindingsContainer").i32(2).str("keycodes")
             .str("path").u8({0x07, 0x01, 0x08}).i32(2).u8({0x09}).i32(5).u8({0x0A, 0x0F}).i32(5).i32(3).u8({0x08})
             .i32(1).i32(2).i32(3).end().bytes,
         makeKeys},
        {"oversized", huge, makeInt},
    };

    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        writeBytes(c.name, c.bytes);
        LogCapture log;
        auto record = c.create(c.name);

        // No file has this name, so it gives plain defaults without logging; only the path must be
        // adjusted before comparing. The single warning counted below therefore comes from the
        // damaged file.
        auto fresh = c.create("never saved");
        fresh->path = c.name;
        EXPECT_EQ(fieldsOf(*record), fieldsOf(*fresh));
        EXPECT_EQ(log.count(Level::Warning), 1);
        EXPECT_TRUE(log.contains("\"" + c.name + "\""));
        EXPECT_TRUE(log.contains("\"" + c.name + ".corrupt\""));
        EXPECT_EQ(readBytes(c.name + ".corrupt"), c.bytes);
        EXPECT_FALSE(exists(c.name));

        // The move has freed the name, so saving works again, and it must leave the bytes set
        // aside untouched.
        ASSERT_TRUE(record->save());
        EXPECT_EQ(fieldsOf(*c.create(c.name)), fieldsOf(*fresh));
        EXPECT_EQ(readBytes(c.name + ".corrupt"), c.bytes);
    }
}

// Refused are an empty name, an absolute path, paths that climb out of the folder, and names that
// end in a dot component and so mean a folder, not a file. "sub/../../escaped" shows that climbing
// is caught in the middle of a name too.
TEST_F(DataContainerFiles, NamesOutsideTheDataFolderAreRefused) {
    const std::filesystem::path outside = folder.parent_path() / "escaped";
    for (const std::string name : {"", "/tmp/escaped", "../escaped", "sub/../../escaped", "sub/..", ".", "sub/."}) {
        SCOPED_TRACE(name);
        LogCapture log;
        IntContainer record;
        record.path = name;
        EXPECT_FALSE(record.save());
        auto created = DataContainer::create<IntContainer>(name);
        EXPECT_EQ(created->data, 0);
        // One error comes from the save and one from the create, which still returns a usable
        // default record.
        EXPECT_EQ(log.count(Level::Error), 2);
        EXPECT_TRUE(log.contains("refused record name"));
    }
    EXPECT_FALSE(std::filesystem::exists(outside));
    EXPECT_TRUE(fileNames().empty());
}

// The subfolder is made first because saving does not create folders.
TEST_F(DataContainerFiles, NamesMayReachIntoSubfolders) {
    std::filesystem::create_directories(folder / "sets");
    PhysicsSettingsContainer settings;
    settings.moveForce = 40;
    ASSERT_TRUE(settings.save("sets/my.velkorpsc"));
    EXPECT_EQ(DataContainer::create<PhysicsSettingsContainer>("sets/my.velkorpsc")->moveForce, 40.0f);
}

// The capture spans the whole test, so the error counts add up: none for a missing file, one for
// the wrong class, then two more from the text attempts.
TEST_F(DataContainerFiles, SerializerLoadReportsMissingAndForeignFiles) {
    LogCapture log;
    EXPECT_EQ(DataSerializer::load<IntContainer>("missing"), nullptr);
    EXPECT_EQ(log.lines().size(), 0u);

    BoolContainer flag;
    flag.data = true;
    ASSERT_TRUE(flag.save("flag"));
    EXPECT_EQ(DataSerializer::load<IntContainer>("flag"), nullptr);
    EXPECT_EQ(log.count(Level::Error), 1);
    EXPECT_TRUE(exists("flag")) << "load alone never moves a file";

    const auto any = DataContainer::load("flag");
    // Points into the record owned by any, so it is valid only as long as that is.
    const auto* asFlag = dynamic_cast<const BoolContainer*>(any.get());
    ASSERT_NE(asFlag, nullptr);
    EXPECT_TRUE(asFlag->data);

    // The first text cannot be decoded at all; the second decodes well but holds a BoolContainer.
    // Both give null and log one error each, taking the total from 1 to 3.
    EXPECT_EQ(DataSerializer::DeserializeObjectFromString<IntContainer>("not Base64!"), nullptr);
    EXPECT_EQ(DataSerializer::DeserializeObjectFromString<IntContainer>(DataSerializer::getSerializeString(flag)), nullptr);
    EXPECT_EQ(log.count(Level::Error), 3);
}

} // namespace
