/*
 * Checks which assets folder is chosen for a given executable path. makeInstall() lays out a
 * scratch install with or without its scene list, and the tests compare the answer with the
 * installed or the built-in folder.
 */
#include "engine/core/AssetsLocation.h"
#include "engine/core/tests/CaseFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

// A moved install: <root>/bin/bumpball and <root>/share/bumpball/scenes/build.json.
fs::path makeInstall(const fs::path& root, bool withScenes) {
    // Clears what an earlier run left, or an old build.json could make an install without scenes
    // look complete.
    fs::remove_all(root);
    fs::create_directories(root / "bin");
    std::ofstream(root / "bin" / "bumpball") << "";
    if (withScenes) {
        fs::create_directories(root / "share" / "bumpball" / "scenes");
        std::ofstream(root / "share" / "bumpball" / "scenes" / "build.json") << "{}";
    }
    return root / "bin" / "bumpball";
}

TEST(AssetsLocationTest, InstalledDataBesideTheBinaryWinsWhereverTheInstallWasMoved) {
    const fs::path root = engine::testing::caseFolder(BUMPBALL_TEST_TMP) / "opt" / "games";
    const fs::path exe = makeInstall(root, true);
    // The data is found from the binary's own place, up from bin and into share, so the built-in
    // folder is not used.
    EXPECT_EQ(engine::app::defaultAssetsRoot(exe, "/src/assets"), (root / "share" / "bumpball").lexically_normal());
}

TEST(AssetsLocationTest, WithoutInstalledDataTheBuiltInFolderIsUsed) {
    const fs::path root = engine::testing::caseFolder(BUMPBALL_TEST_TMP);
    const fs::path exe = makeInstall(root, false);
    EXPECT_EQ(engine::app::defaultAssetsRoot(exe, "/src/assets"), fs::path("/src/assets"));
    // An unknown executable path, given as an empty one, falls back as well.
    EXPECT_EQ(engine::app::defaultAssetsRoot({}, "/src/assets"), fs::path("/src/assets"));
}

TEST(AssetsLocationTest, TheRunningBinaryKnowsItsOwnPath) {
    EXPECT_TRUE(engine::app::executablePath().is_absolute());
}

} // namespace
