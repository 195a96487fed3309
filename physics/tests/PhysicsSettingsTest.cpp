// The tuning table's defaults, its copies to and from a settings record, and the settings files
// of the tuning screen: names, listing, save, load and apply.
#include "physics/PhysicsSettings.h"
#include "physics/PhysicsSettingsFiles.h"

#include "persistence/tests/TestDataFolder.h"

#include <cmath>
#include <limits>
#include <utility>

namespace fs = std::filesystem;
using engine::log::Level;
using engine::log::LogCapture;

namespace {

// Copies the live static table into a record returned by value, so later changes to the table
// don't reach a record already taken.
PhysicsSettingsContainer snapshot() {
    PhysicsSettingsContainer values;
    values.setDataFromPhysicsSettings();
    return values;
}

// The table as the process started, before any test touched it.
const PhysicsSettingsContainer launchValues = snapshot();

// The pointer to member lets one loop read or write the same field in whichever record it is
// given; name only labels a failed check.
struct FloatDefault {
    const char* name;
    float PhysicsSettingsContainer::*field;
    float value;
};

// Besides the defaults test, the round-trip and zeroing tests walk this table too. A float setting
// without a row here is skipped by all of them. The values are compared exactly, so a fraction
// needs the same float literal as the setting.
const FloatDefault kFloatDefaults[] = {
    {"bumpMaxForce", &PhysicsSettingsContainer::bumpMaxForce, 100},
    {"bumpMinForce", &PhysicsSettingsContainer::bumpMinForce, 90},
    {"velocityForceMultiplierBall", &PhysicsSettingsContainer::velocityForceMultiplierBall, 25},
    {"maxStunForce", &PhysicsSettingsContainer::maxStunForce, 750},
    {"minStunForce", &PhysicsSettingsContainer::minStunForce, 100},
    {"bumpMaxForceTenor", &PhysicsSettingsContainer::bumpMaxForceTenor, 500},
    {"bumpMinForceTenor", &PhysicsSettingsContainer::bumpMinForceTenor, 300},
    {"rotationSlowDown", &PhysicsSettingsContainer::rotationSlowDown, 1},
    {"velocityForceMultiplierTenor", &PhysicsSettingsContainer::velocityForceMultiplierTenor, 250},
    {"stunRotateSpeedLimit", &PhysicsSettingsContainer::stunRotateSpeedLimit, 0},
    {"minRotateSpeedLimit", &PhysicsSettingsContainer::minRotateSpeedLimit, 3.5f},
    {"maxRotateSpeedLimit", &PhysicsSettingsContainer::maxRotateSpeedLimit, 5.5f},
    {"moveForce", &PhysicsSettingsContainer::moveForce, 40},
    {"rotateForce", &PhysicsSettingsContainer::rotateForce, 1},
    {"tenorMass", &PhysicsSettingsContainer::tenorMass, 100},
    {"tenorDrag", &PhysicsSettingsContainer::tenorDrag, 3},
    {"tenorAngularDrag", &PhysicsSettingsContainer::tenorAngularDrag, 0.5f},
    {"tenorFloorDynamiceFriction", &PhysicsSettingsContainer::tenorFloorDynamiceFriction, 0.6f},
    {"tenorFloorStaticFriction", &PhysicsSettingsContainer::tenorFloorStaticFriction, 0.1f},
    {"tenorFloorBounciness", &PhysicsSettingsContainer::tenorFloorBounciness, 0},
    {"tenorDynamiceFriction", &PhysicsSettingsContainer::tenorDynamiceFriction, 0.25f},
    {"tenorStaticFriction", &PhysicsSettingsContainer::tenorStaticFriction, 0.5f},
    {"tenorBounciness", &PhysicsSettingsContainer::tenorBounciness, 0.2f},
    {"ballMass", &PhysicsSettingsContainer::ballMass, 25},
    {"ballDrag", &PhysicsSettingsContainer::ballDrag, 1.1f},
    {"ballAngularDrag", &PhysicsSettingsContainer::ballAngularDrag, 0.35f},
    {"ballMaxAngularVelocity", &PhysicsSettingsContainer::ballMaxAngularVelocity, 20},
    {"wallbumpForce", &PhysicsSettingsContainer::wallbumpForce, 3},
    {"wallPushForce", &PhysicsSettingsContainer::wallPushForce, 80},
};

void expectDefaults(const PhysicsSettingsContainer& values) {
    for (const auto& d : kFloatDefaults) {
        EXPECT_EQ(values.*d.field, d.value) << d.name;
    }
    // The record holds the force modes as plain ints, where 1 stands for directForce and 0 for
    // forceAtPosition; the live table holds the enum.
    EXPECT_EQ(values.ballForceMode, 1);
    EXPECT_EQ(values.tenorForceMode, 1);
    EXPECT_EQ(values.cameraFollowMode, PhysicsSettings::FollowMode::followFull);
    EXPECT_EQ(values.useGoalAnimations, BooleanAsEnum::True);
    EXPECT_EQ(values.useLowQualityBall, BooleanAsEnum::False);
}

// The live table and its update event are static and outlast a single test, so the fixture resets
// the table on both sides of the test body and listens only in between. GoogleTest builds a new
// fixture for each test, which starts updates at 0 again.
class PhysicsSettingsFilesTest : public TestDataFolder {
protected:
    void SetUp() override {
        TestDataFolder::SetUp();
        PhysicsSettings::restoreDefaults();
        // Registered after the defaults are back, so the counter covers only what the test body
        // does.
        PhysicsSettingsContainer::physicsSettingsUpdatedEvent.add(&updatesKey, [this] { ++updates; });
    }
    void TearDown() override {
        // The listener captures this, so it has to go before the fixture is destroyed; a later
        // event would otherwise call into a dead object.
        PhysicsSettingsContainer::physicsSettingsUpdatedEvent.remove(&updatesKey);
        PhysicsSettings::restoreDefaults();
        TestDataFolder::TearDown();
    }

    // Every file under the data folder, with its folder, sorted.
    std::vector<std::string> allFiles() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::recursive_directory_iterator(folder)) {
            if (entry.is_regular_file()) {
                // The generic form has forward slashes on every platform, which lets the tests
                // compare with names such as sets/heavy.velkorpsc.
                names.push_back(fs::relative(entry.path(), folder).generic_string());
            }
        }
        // Directory iteration has no specified order, so whole lists can be compared only after
        // sorting.
        std::sort(names.begin(), names.end());
        return names;
    }

    // Only the address matters: it identifies the listener when adding and removing it. The value
    // is not read.
    const char updatesKey = 0;
    int updates = 0;
    PhysicsSettingsFiles files;
};

} // namespace

TEST(PhysicsSettingsTable, StartsFromTheDefaultsAndCanReturnToThem) {
    // Checking the launch record instead of a new snapshot keeps this independent of which tests
    // ran earlier.
    expectDefaults(launchValues);
    // These hold at compile time. The numbers matter because a record stores modes as ints, so
    // renumbering an enum would change what a stored value means.
    static_assert(PhysicsSettings::DEFAULT_BALL_BUMP_FORCE == PhysicsSettings::AddForceMode::directForce);
    static_assert(static_cast<int>(PhysicsSettings::AddForceMode::forceAtPosition) == 0);
    static_assert(static_cast<int>(PhysicsSettings::FollowMode::follow) == 1);
    static_assert(static_cast<int>(BooleanAsEnum::True) == 1);

    // One float and two modes move away from their defaults, so the reset has to cover both kinds
    // of field.
    PhysicsSettings::moveForce = 2.5f;
    PhysicsSettings::cameraFollowMode = PhysicsSettings::FollowMode::aspectOnly;
    PhysicsSettings::ballForceMode = PhysicsSettings::AddForceMode::forceAtPosition;
    PhysicsSettings::restoreDefaults();
    expectDefaults(snapshot());
}

TEST(PhysicsSettingsTable, ARecordCarriesEveryValueThereAndBackWithOneEvent) {
    PhysicsSettings::restoreDefaults();
    // A distinct value in every field, so a field copied into the wrong place shows.
    PhysicsSettingsContainer distinct;
    // The 29 floats get 1.25, 2.25 and so on up to 29.25. A float holds these exactly, and none
    // equals a default, so a field that is never copied shows up as well as a misplaced one.
    float next = 1.25f;
    for (const auto& d : kFloatDefaults) {
        distinct.*d.field = next;
        next += 1.0f;
    }
    // The remaining fields each take a value other than their default, for the same reason.
    distinct.ballForceMode = 0;
    distinct.tenorForceMode = 0;
    distinct.cameraFollowMode = PhysicsSettings::FollowMode::follow;
    distinct.useGoalAnimations = BooleanAsEnum::False;
    distinct.useLowQualityBall = BooleanAsEnum::True;

    int updates = 0;
    const char key = 0;
    PhysicsSettingsContainer::physicsSettingsUpdatedEvent.add(&key, [&] { ++updates; });
    distinct.setPhysicsSettingsFromData();
    PhysicsSettingsContainer::physicsSettingsUpdatedEvent.remove(&key);
    // The event belongs to the record as a whole: applying more than thirty fields still notifies
    // once.
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(PhysicsSettings::ballForceMode, PhysicsSettings::AddForceMode::forceAtPosition);
    EXPECT_EQ(PhysicsSettings::useLowQualityBall, BooleanAsEnum::True);

    // The way back goes through the live table into a new record, so a field dropped in either
    // direction fails the comparison.
    const PhysicsSettingsContainer back = snapshot();
    for (const auto& d : kFloatDefaults) {
        EXPECT_EQ(back.*d.field, distinct.*d.field) << d.name;
    }
    EXPECT_EQ(back.ballForceMode, 0);
    EXPECT_EQ(back.tenorForceMode, 0);
    EXPECT_EQ(back.cameraFollowMode, PhysicsSettings::FollowMode::follow);
    EXPECT_EQ(back.useGoalAnimations, BooleanAsEnum::False);
    EXPECT_EQ(back.useLowQualityBall, BooleanAsEnum::True);
    // A plain TEST has no fixture to clean up, so it hands the shared table back itself.
    PhysicsSettings::restoreDefaults();
}

TEST(PhysicsSettingsTable, BrokenValuesInARecordLeaveTheLiveValues) {
    PhysicsSettings::restoreDefaults();
    // Starting from valid values means that only the fields broken below can cause warnings.
    PhysicsSettingsContainer broken = snapshot();
    broken.moveForce = std::numeric_limits<float>::quiet_NaN();
    broken.ballMass = std::numeric_limits<float>::infinity();
    // The record's types accept numbers outside the enums, such as 7, -1 and 2 here, so applying
    // the record has to check the range itself.
    broken.tenorForceMode = 7;
    broken.cameraFollowMode = static_cast<PhysicsSettings::FollowMode>(-1);
    broken.useGoalAnimations = static_cast<BooleanAsEnum>(2);
    // A valid change among the broken ones. It is accepted although 12 lies below bumpMinForce at
    // 90, so the two are not checked against each other.
    broken.bumpMaxForce = 12;
    LogCapture log;
    broken.setPhysicsSettingsFromData();
    // One warning for each rejected field: moveForce, ballMass, tenorForceMode, cameraFollowMode
    // and useGoalAnimations.
    EXPECT_EQ(log.count(Level::Warning), 5);
    EXPECT_TRUE(log.contains("moveForce"));
    EXPECT_EQ(PhysicsSettings::moveForce, 40.0f);
    EXPECT_EQ(PhysicsSettings::ballMass, 25.0f);
    EXPECT_EQ(PhysicsSettings::tenorForceMode, PhysicsSettings::AddForceMode::directForce);
    EXPECT_EQ(PhysicsSettings::cameraFollowMode, PhysicsSettings::FollowMode::followFull);
    EXPECT_EQ(PhysicsSettings::useGoalAnimations, BooleanAsEnum::True);
    EXPECT_EQ(PhysicsSettings::bumpMaxForce, 12.0f) << "the sound values still apply";
    PhysicsSettings::restoreDefaults();
}

TEST(PhysicsSettingsNames, AreNormalisedToTheSettingsExtension) {
    // An empty name becomes the default file. The extension is matched with its dot and by case,
    // and a name that has it in the middle, such as a.velkorpsc.bak, is left as it is.
    const std::pair<const char*, const char*> cases[] = {
        {"", "default.velkorpsc"},
        {"my", "my.velkorpsc"},
        {"my.velkorpsc", "my.velkorpsc"},
        {"a.velkorpsc.bak", "a.velkorpsc.bak"},
        {"sets/my", "sets/my.velkorpsc"},
        {"MY.VELKORPSC", "MY.VELKORPSC.velkorpsc"},
        {"velkorpsc", "velkorpsc.velkorpsc"},
    };
    for (const auto& [typed, used] : cases) {
        EXPECT_EQ(PhysicsSettingsFiles::normalizeFileName(typed), used) << '"' << typed << '"';
    }
}

TEST_F(PhysicsSettingsFilesTest, NamesLeavingTheDataFolderAreRefusedAndNothingIsWritten) {
    const fs::path outside = folder.parent_path() / (folder.filename().string() + "-outside");
    // Clears what an interrupted earlier run may have left, since the emptiness check at the end
    // depends on it.
    fs::remove_all(outside);
    fs::create_directories(outside);
    // By its text link/escaped stays inside the data folder; only following the link shows that it
    // leads out.
    fs::create_directory_symlink(outside, folder / "link");
    // Gives the screen a current record, so the loop can check that a refusal doesn't replace it.
    ASSERT_TRUE(files.saveFile("kept"));
    PhysicsSettingsContainer* current = files.dataContainer();
    const auto before = allFiles();

    // sets/../escaped would end up inside the folder and is refused all the same. The explicit
    // length 8 keeps the embedded null and the text behind it; without it the string would stop at
    // nul.
    const std::string refused[] = {
        (outside / "escaped").string(), "/escaped", "../escaped", "sets/../../escaped", "sets/../escaped",
        "../", "link/escaped", std::string("nul\0name", 8),
    };
    for (const std::string& name : refused) {
        SCOPED_TRACE(name);
        LogCapture log;
        EXPECT_FALSE(files.saveFile(name));
        EXPECT_NE(files.lastError().find("Refused file name"), std::string::npos) << files.lastError();
        EXPECT_FALSE(files.loadFile(name));
        EXPECT_FALSE(files.lastError().empty());
        EXPECT_EQ(files.dataContainer(), current);
        // The save and the load log one error each.
        EXPECT_EQ(log.count(Level::Error), 2);
    }
    EXPECT_EQ(allFiles(), before);
    // The recursive listing doesn't follow directory links by default, so a file written through
    // the link would show only here.
    EXPECT_TRUE(fs::is_empty(outside));
    EXPECT_EQ(current->path, "kept.velkorpsc");
    // This folder is a sibling of the data folder, not part of it, so the test removes it itself.
    fs::remove_all(outside);
}

TEST_F(PhysicsSettingsFilesTest, SubfoldersInsideTheDataFolderStayAllowed) {
    // The test never creates sets, so saving has to make the subfolder.
    EXPECT_TRUE(files.saveFile("sets/heavy"));
    EXPECT_TRUE(files.lastError().empty());
    EXPECT_TRUE(files.saveFile("./sets/light.velkorpsc"));
    EXPECT_EQ(allFiles(), (std::vector<std::string>{"sets/heavy.velkorpsc", "sets/light.velkorpsc"}));
    EXPECT_TRUE(files.loadFile("sets/heavy"));
    // The record's path keeps the subfolder and gains the extension.
    EXPECT_EQ(files.dataContainer()->path, "sets/heavy.velkorpsc");
}

TEST_F(PhysicsSettingsFilesTest, ListingFindsSettingsInSubfoldersByExactExtension) {
    fs::create_directories(folder / "sets" / "old");
    for (const char* name : {"default.velkorpsc", "sets/heavy.velkorpsc", "sets/old/first.velkorpsc",
                             "LOUD.VELKORPSC", "sets/a.velkorpsc.bak", "sndsetup", "sets/notes.txt"}) {
        // The content is no valid record, yet such files are expected in the list: listing goes by
        // name alone.
        std::ofstream(folder / name) << "x";
    }
    fs::create_directories(folder / "folder.velkorpsc"); // a folder is not a settings file
    std::vector<std::string> listed;
    std::istringstream lines(PhysicsSettingsFiles::getAllPhysicsSettingsFileNames());
    for (std::string line; std::getline(lines, line);) {
        listed.push_back(line);
    }
    std::sort(listed.begin(), listed.end());
    // Names come back without their folder, so first.velkorpsc stands for
    // sets/old/first.velkorpsc.
    EXPECT_EQ(listed, (std::vector<std::string>{"default.velkorpsc", "first.velkorpsc", "heavy.velkorpsc"}));
    // The last name ends with a newline too, which the getline loop above couldn't reveal.
    EXPECT_EQ(PhysicsSettingsFiles::getAllPhysicsSettingsFileNames().back(), '\n');

    // A folder that doesn't exist gives an empty list and no exception.
    EXPECT_EQ(PhysicsSettingsFiles::getFileNamesInFolder(folder / "missing"), "");
}

TEST_F(PhysicsSettingsFilesTest, SaveChangeLoadApplyBringsTheSavedValueBackWithOneEvent) {
    PhysicsSettings::moveForce = 2.5f;
    ASSERT_TRUE(files.saveFile("my"));
    EXPECT_EQ(files.dataContainer()->path, "my.velkorpsc");
    EXPECT_EQ(PhysicsSettingsFiles::getAllPhysicsSettingsFileNames(), "my.velkorpsc\n");

    // A third value, neither the saved 2.5 nor the default 40, shows whether loading or applying
    // changed the table.
    PhysicsSettings::moveForce = 7.0f;
    PhysicsSettingsFiles screen; // a new visit to the tuning screen
    ASSERT_TRUE(screen.loadFile("my"));
    EXPECT_EQ(PhysicsSettings::moveForce, 7.0f) << "loading alone applies nothing";
    EXPECT_EQ(updates, 0);
    // The result tells whether a record had to be made first, not whether applying worked: false
    // here, with the event and the value as proof that it did.
    EXPECT_FALSE(screen.UI_loadSettingsFromFile()) << "a record was current";
    EXPECT_EQ(PhysicsSettings::moveForce, 2.5f);
    EXPECT_EQ(updates, 1);
}

TEST_F(PhysicsSettingsFilesTest, SavingUnderAnotherNameMovesTheCurrentRecordThere) {
    ASSERT_TRUE(files.saveFile("a"));
    PhysicsSettings::tenorMass = 60.0f;
    ASSERT_TRUE(files.saveFile("b"));
    EXPECT_EQ(files.dataContainer()->path, "b.velkorpsc");
    EXPECT_EQ(DataContainer::create<PhysicsSettingsContainer>("b.velkorpsc")->path, "b.velkorpsc");
    EXPECT_EQ(DataContainer::create<PhysicsSettingsContainer>("b.velkorpsc")->tenorMass, 60.0f);
    // The second save leaves the first file alone: b carries the 60 set between the saves, a still
    // has the default 100.
    EXPECT_EQ(DataContainer::create<PhysicsSettingsContainer>("a.velkorpsc")->tenorMass, 100.0f);
}

TEST_F(PhysicsSettingsFilesTest, ApplyingWithoutAnyFileZeroesTheLiveTable) {
    // With no current record a fresh one is made and applied. Its floats are zeros, not the tuned
    // defaults, so the live table loses its tuning.
    EXPECT_TRUE(files.UI_loadSettingsFromFile()) << "the screen says it made a record";
    EXPECT_EQ(files.dataContainer()->path, "default.velkorpsc");
    EXPECT_EQ(updates, 1);
    const PhysicsSettingsContainer live = snapshot();
    for (const auto& d : kFloatDefaults) {
        EXPECT_EQ(live.*d.field, 0.0f) << d.name;
    }
    // The force modes don't go to zero with the floats: 0 would be forceAtPosition, but
    // directForce is expected.
    EXPECT_EQ(PhysicsSettings::ballForceMode, PhysicsSettings::AddForceMode::directForce);
    EXPECT_EQ(PhysicsSettings::tenorForceMode, PhysicsSettings::AddForceMode::directForce);
    EXPECT_EQ(PhysicsSettings::cameraFollowMode, PhysicsSettings::FollowMode::aspectOnly);
    EXPECT_EQ(PhysicsSettings::useGoalAnimations, BooleanAsEnum::False);
    EXPECT_EQ(PhysicsSettings::useLowQualityBall, BooleanAsEnum::False);
    EXPECT_TRUE(allFiles().empty()) << "applying writes nothing";

    // The record made by the first call is now current, so this returns false, yet it is applied
    // again and notifies again.
    EXPECT_FALSE(files.UI_loadSettingsFromFile());
    EXPECT_EQ(updates, 2);
}

TEST_F(PhysicsSettingsFilesTest, LoadingTellsAFileRecordFromFreshDefaultsAndKeepsADamagedFileAside) {
    // 60 can only come from the file, as the default is 100 and a fresh record has 0.
    PhysicsSettings::tenorMass = 60.0f;
    ASSERT_TRUE(files.saveFile("good"));
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // load.
    std::ofstream(folder / "broken.velkorpsc") << "not a record";
    struct Case {
        const char* name;
        bool fromFile;
        float tenorMass;
    };
    const Case cases[] = {{"good", true, 60.0f}, {"missing", false, 0.0f}, {"broken", false, 0.0f}}; // a fresh record is all zeros
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PhysicsSettingsFiles screen;
        // A missing or damaged file still counts as loaded, with a fresh record in its place;
        // currentFromFile is what tells the cases apart.
        ASSERT_TRUE(screen.loadFile(c.name));
        EXPECT_EQ(screen.currentFromFile(), c.fromFile);
        EXPECT_EQ(screen.dataContainer()->path, std::string(c.name) + ".velkorpsc");
        EXPECT_EQ(screen.dataContainer()->tenorMass, c.tenorMass);
    }
    EXPECT_TRUE(fs::exists(folder / "broken.velkorpsc.corrupt")) << "the damaged file is kept aside once";
    EXPECT_FALSE(fs::exists(folder / "broken.velkorpsc.corrupt.1"));
    EXPECT_FALSE(fs::exists(folder / "missing.velkorpsc")) << "loading writes nothing";
}
