// A data folder that cannot hold records is said once, with the reason, however often records ask.
#include "engine/core/DataFolder.h"
#include "engine/core/Log.h"
#include "engine/core/tests/CaseFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;
using engine::log::Level;
using engine::log::LogCapture;

// The data path and the echo to the terminal outlast a single test, so TearDown() puts both back
// for the tests that follow.
class DataFolder : public ::testing::Test {
protected:
    void SetUp() override {
        root = engine::testing::caseFolder(BUMPBALL_TEST_TMP);
        fs::remove_all(root);
        fs::create_directories(root);
        // An ordinary file that stands where the tests ask for a folder.
        std::ofstream(root / "a-file") << "not a folder";
        engine::log::setEchoToStderr(false);
    }
    void TearDown() override {
        engine::app::resetPersistentDataPath();
        engine::log::setEchoToStderr(true);
    }

    fs::path root;
};

TEST_F(DataFolder, AFolderThatCannotBeMadeIsReportedOnce) {
    struct Case {
        fs::path folder;
        std::string reason;
    };
    // Once the path itself is the file, once the file lies further up the path; each has its own
    // reason in the message.
    const Case cases[] = {
        {root / "a-file", "is a file, not a folder"},
        {root / "a-file" / "sub", "part of its path is a file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder.string());
        engine::app::setPersistentDataPath(c.folder);
        const auto problem = engine::app::checkPersistentDataPath();
        ASSERT_TRUE(problem.has_value());
        EXPECT_NE(problem->find(c.reason), std::string::npos) << *problem;

        // Set again so that the count below starts from a newly set folder, not from one that was
        // already checked.
        engine::app::setPersistentDataPath(c.folder);
        // Capturing starts after the check, so only the seven requests are counted: seven calls,
        // one error.
        const LogCapture log;
        for (int i = 0; i < 7; ++i) {
            engine::app::persistentDataPath();
        }
        EXPECT_EQ(log.count(Level::Error), 1);
        EXPECT_TRUE(log.contains(c.reason));
    }
}

TEST_F(DataFolder, AGoodFolderIsMadeOnFirstUse) {
    // Neither new nor data exists yet, so both levels have to be made, and the check alone is
    // enough to make them.
    engine::app::setPersistentDataPath(root / "new" / "data");
    EXPECT_FALSE(engine::app::checkPersistentDataPath().has_value());
    EXPECT_TRUE(fs::is_directory(root / "new" / "data"));
}

} // namespace
