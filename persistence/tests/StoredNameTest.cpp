// A record goes back to the file it was read from, whatever name is stored inside it, and no
// name ever leads a save or a read out of the data folder.
#include "TestDataFolder.h"
#include "persistence/BoolContainer.h"
#include "persistence/DataContainer.h"
#include "persistence/IntContainer.h"
#include "persistence/KeybindingsContainer.h"
#include "persistence/RecordCodec.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using engine::log::Level;
using engine::log::LogCapture;

// Adds a folder beside the data folder as the place where an escaping write would show up, and two
// valid records that a redirected save could overwrite.
class StoredNames : public TestDataFolder {
protected:
    void SetUp() override {
        TestDataFolder::SetUp();
        // A sibling named after the data folder, so that "../" plus its name reaches it from
        // inside. It is not part of the folder the base class prepares, so leftovers of an earlier
        // run are removed here.
        outside = folder.parent_path() / (folder.filename().string() + ".outside");
        fs::remove_all(outside);
        fs::create_directories(outside);

        // These saves go to the persistent data folder, so they have to follow the base SetUp that
        // points it at this test's folder.
        KeybindingsContainer keys;
        keys.path = "keybindings";
        keys.keycodes = {1, 2, 3, 4};
        ASSERT_TRUE(keys.save());
        BoolContainer tutorial;
        tutorial.path = "TutorialPlayed";
        tutorial.data = true;
        ASSERT_TRUE(tutorial.save());
    }

    void TearDown() override {
        fs::remove_all(outside);
        TestDataFolder::TearDown();
    }

    // Encodes the record and writes the bytes directly. Going through save() would not do, since
    // the tests need a file called StartCount whose stored name says something else.
    void writeStartCount(std::int32_t count, const std::string& storedName) const {
        IntContainer record;
        record.data = count;
        record.path = storedName;
        writeBytes("StartCount", record_codec::encode(record));
    }

    // The exact bytes StartCount should hold once it has been saved under its own name.
    static std::vector<std::uint8_t> startCountBytes(std::int32_t count) {
        IntContainer record;
        record.data = count;
        record.path = "StartCount";
        return record_codec::encode(record);
    }

    fs::path outside;
};

TEST_F(StoredNames, HostileStoredNamesNeverRedirectASave) {
    // Makes the stored name "sub/StartCount" resolve to a file in the outside folder, so a save
    // that trusted it would leave a trace there.
    fs::create_directory_symlink(outside, folder / "sub");
    const std::vector<std::uint8_t> keysBefore = readBytes("keybindings");
    const std::vector<std::uint8_t> tutorialBefore = readBytes("TutorialPlayed");
    struct Case {
        const char* label;
        std::string stored;
    };
    // The stored names are a valid name of a different record, a near miss of the right one, three
    // ways out of the folder and an oversized one. None of them may decide where the save goes.
    const std::vector<Case> cases = {
        {"another record", "keybindings"},
        {"one flipped byte", "StartCounu"},
        {"parent folder", "../x"},
        {"absolute", (outside / "x").string()},
        {"through a linked folder", "sub/StartCount"},
        {"60000 bytes", std::string(60'000, 'n')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Each pass overwrites the file left by the one before, so every case starts again from 41
        // with its own stored name and ends at 42.
        writeStartCount(41, c.stored);
        LogCapture log;
        auto count = DataContainer::create<IntContainer>("StartCount");
        EXPECT_EQ(count->data, 41);
        EXPECT_EQ(count->path, "StartCount");
        count->data += 1;
        EXPECT_TRUE(count->save());
        // The second save shows that the warning belongs to the load: it must not come back with
        // each save, which the count of one below checks.
        EXPECT_TRUE(count->save());
        EXPECT_EQ(log.count(Level::Warning), 1) << "the stored name is reported once";
        EXPECT_EQ(log.count(Level::Error), 0);
        for (const auto& line : log.lines()) {
            EXPECT_LT(line.text.size(), 400u) << "a long stored name is not copied whole into the log";
        }

        EXPECT_EQ(readBytes("keybindings"), keysBefore);
        EXPECT_EQ(readBytes("TutorialPlayed"), tutorialBefore);
        EXPECT_TRUE(fs::is_empty(outside));
        EXPECT_FALSE(fs::exists(folder.parent_path() / "x"));
        // The names come sorted by byte value, so capitals precede lower case, and the link is
        // listed as "sub" without being entered. The exact list also rules out leftover temporary
        // files and .corrupt copies.
        EXPECT_EQ(fileNames(), (std::vector<std::string>{"StartCount", "TutorialPlayed", "keybindings", "sub"}));
        EXPECT_EQ(readBytes("StartCount"), startCountBytes(42)) << "saved where it was read, under its own name";
    }
}

TEST_F(StoredNames, SavingUnderANewNameStillGoesThere) {
    auto count = DataContainer::create<IntContainer>("StartCount");
    count->data = 3;
    // save() does not create folders: the same call succeeds two lines further on, once "sets"
    // exists.
    EXPECT_FALSE(count->save("sets/copy")) << "no such subfolder";
    fs::create_directories(folder / "sets");
    ASSERT_TRUE(count->save("sets/copy"));
    EXPECT_EQ(DataContainer::create<IntContainer>("sets/copy")->data, 3);
    EXPECT_FALSE(count->save("../copy"));
    EXPECT_FALSE(fs::exists(folder.parent_path() / "copy"));
}

TEST_F(StoredNames, NamesThroughALinkOutOfTheFolderAreRefused) {
    // A record outside, reachable through the links.
    IntContainer planted;
    planted.data = 9;
    planted.path = "StartCount";
    const auto plantedBytes = record_codec::encode(planted);
    {
        std::ofstream out(outside / "StartCount", std::ios::binary);
        out.write(reinterpret_cast<const char*>(plantedBytes.data()), static_cast<std::streamsize>(plantedBytes.size()));
    }
    // Three kinds of link lead outside: a folder link with a full path, a link to the file itself
    // and a folder link with a relative target. A check that only looks for ".." in the name would
    // let them through.
    fs::create_directory_symlink(outside, folder / "sub");
    fs::create_symlink(outside / "StartCount", folder / "linked");
    fs::create_directory_symlink("../" + outside.filename().string(), folder / "relative");
    // The last two names have no file behind them, so the refusal cannot depend on the target
    // being there already.
    for (const std::string name : {"sub/StartCount", "linked", "relative/StartCount", "sub/deeper/x", "sub/new"}) {
        SCOPED_TRACE(name);
        LogCapture log;
        EXPECT_EQ(DataContainer::create<IntContainer>(name)->data, 0) << "nothing is read through the link";
        IntContainer record;
        record.data = 7;
        EXPECT_FALSE(record.save(name));
        // One refusal comes from the read in create() and one from the save.
        EXPECT_EQ(log.count("refused record name"), 2);
    }
    EXPECT_EQ(fs::directory_iterator(outside)->path().filename(), "StartCount");
    // Comparing the bytes catches a save that went through the link, while the file still being
    // there under its own name shows it was not set aside as corrupt.
    std::ifstream in(outside / "StartCount", std::ios::binary);
    EXPECT_EQ(std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()),
              plantedBytes)
        << "never written nor moved aside";
}

TEST_F(StoredNames, LinksThatStayInsideTheFolderAreFollowed) {
    fs::create_directories(folder / "real");
    // A relative target is resolved from the link's own folder, so "real" means the folder just
    // created next to it.
    fs::create_directory_symlink("real", folder / "alias");
    IntContainer record;
    record.data = 5;
    ASSERT_TRUE(record.save("alias/count"));
    // Looking under the real folder proves the link was followed and not replaced by a folder of
    // its own name.
    EXPECT_TRUE(exists("real/count"));
    EXPECT_EQ(DataContainer::create<IntContainer>("alias/count")->data, 5);
}

} // namespace
