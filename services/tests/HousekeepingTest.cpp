// Clearing the data folder and switching objects off by platform or build.
#include "ServicesFixture.h"
#include "services/CleanUpDirectories.h"
#include "services/DisableOnReleaseBuild.h"
#include "services/EnabledOnPlatform.h"

#include "engine/core/Application.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"

#include <fstream>

namespace {

namespace fs = std::filesystem;

// Puts the platform kind back to LinuxPlayer after each case; the table of platforms below counts
// on that kind.
class HousekeepingTest : public ServicesFixture {
protected:
    void TearDown() override {
        engine::Application::setPlatformKind(engine::PlatformKind::LinuxPlayer);
        ServicesFixture::TearDown();
    }
    // An inactive holder, so the component's fields are set before it wakes.
    template <class T>
    T* sleeping(const char* _name) {
        engine::GameObject* holder = engine::createObject(_name);
        holder->setActive(false);
        return holder->addComponent<T>();
    }
    // Each call makes new objects, so a target switched off in one row of a table cannot affect
    // the next row.
    std::vector<engine::Ref<engine::GameObject>> twoTargets() {
        return {engine::createObject("A")->ref(), engine::createObject("B")->ref()};
    }
};

TEST_F(HousekeepingTest, CleanUpEmptiesTheDataFolderButKeepsItAndWhatLinksPointAt) {
    std::ofstream(folder / "StartCount") << "x";
    fs::create_directories(folder / "nested" / "deeper");
    std::ofstream(folder / "nested" / "deeper" / "quality") << "x";
    const fs::path outside = folder.parent_path() / "outside";
    fs::create_directories(outside);
    std::ofstream(outside / "keep") << "x";
    // A link to a folder must be removed as a link. Following it would delete the file kept
    // outside, and leaving it would fail the check for an empty folder.
    fs::create_directory_symlink(outside, folder / "link");

    // The holder is active, so the component wakes as it is added and the folder is cleared there
    // and then; no frame is run before the checks.
    engine::createObject("Cleaner")->addComponent<CleanUpDirectories>();
    EXPECT_TRUE(fs::is_directory(folder));
    EXPECT_TRUE(fs::is_empty(folder));
    EXPECT_TRUE(fs::exists(outside / "keep"));
    // A folder that does not exist counts as nothing removed, not as an error.
    EXPECT_EQ(CleanUpDirectories::clearFolder(folder / "missing"), 0);
}

TEST_F(HousekeepingTest, NoSceneCarriesTheCleaner) {
    for (const auto& entry : fs::recursive_directory_iterator(fs::path(BUMPBALL_ASSETS_DIR))) {
        if (entry.path().extension() != ".json") {
            continue;
        }
        std::ifstream in(entry.path());
        // The extra brackets round the first iterator keep this from being read as a function
        // declaration. The file is searched as plain text, so the name is found at any depth of
        // the JSON.
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_EQ(text.find("CleanUpDirectories"), std::string::npos) << entry.path();
    }
}

TEST_F(HousekeepingTest, EnabledOnPlatformSwitchesTargetsOffOnlyOnOtherPlatforms) {
    using engine::PlatformKind;
    struct Case {
        std::vector<PlatformKind> allowed;
        bool active;
    };
    // An empty list allows every platform, one match among several is enough, and a list without
    // LinuxPlayer switches the targets off.
    const Case cases[] = {
        {{}, true},
        {{PlatformKind::LinuxPlayer}, true},
        {{PlatformKind::Android, PlatformKind::LinuxPlayer}, true},
        {{PlatformKind::Android, PlatformKind::IPhonePlayer}, false},
    };
    for (const Case& c : cases) {
        auto* onPlatform = sleeping<EnabledOnPlatform>("Switch");
        onPlatform->targets = twoTargets();
        onPlatform->allowedPlatforms = c.allowed;
        // The component wakes here, with its targets and platforms already set, and acts at once.
        onPlatform->gameObject().setActive(true);
        for (auto& target : onPlatform->targets) {
            EXPECT_EQ(target->activeSelf(), c.active) << c.allowed.size();
        }
    }
}

TEST_F(HousekeepingTest, ReleaseBuildsSwitchDeveloperObjectsOff) {
    auto* release = sleeping<DisableOnReleaseBuild>("DevOnly");
    release->targets = twoTargets();
    release->targets.push_back({}); // a missing reference is skipped
    // The empty third entry must not stop the two real targets from being switched off.
    release->gameObject().setActive(true);
    EXPECT_FALSE(release->targets[0]->activeSelf());
    EXPECT_FALSE(release->targets[1]->activeSelf());
}

} // namespace
