/*
 * Checks the screenshot service without a renderer: how names are built, where files go, that one
 * object serves the F12 key, and its time controls. The name and folder cases call static
 * functions, while the last two go through initialize() and the object it makes. nextFileName()
 * only hands out a name, so the test writes the files itself where a name should be taken.
 */
#include "ServicesFixture.h"
#include "services/VelkorScreenshot.h"

#include "engine/core/Find.h"
#include "engine/core/Time.h"

#include <fstream>

namespace {

using namespace std::chrono_literals;

class ScreenshotTest : public ServicesFixture {};

TEST_F(ScreenshotTest, TheAspectHasAtMostFourDecimalsAndNoTrailingZeros) {
    struct Case {
        int width, height;
        const char* text;
    };
    // 1920 / 1080 is 1.77777..., rounded to 1.7778, while 1.5000 loses its zeros and 2.0000 its
    // point too.
    for (const Case& c : {Case{1920, 1080, "1.7778"}, Case{1200, 800, "1.5"}, Case{2000, 1000, "2"},
                          Case{1080, 1920, "0.5625"}, Case{1024, 768, "1.3333"}}) {
        EXPECT_EQ(VelkorScreenshot::aspectText(c.width, c.height), c.text) << c.width << "x" << c.height;
    }
}

TEST_F(ScreenshotTest, ShotsInOneSecondGetDifferentNamesAndAnExistingFileIsNotOverwritten) {
    // Early in a second, so every name below falls in the same one.
    const auto now = std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now()) + 100ms;
    const std::string first = VelkorScreenshot::nextFileName(folder, 1920, 1080, now);
    // No file has been written yet, so the second name can differ only because the first one is
    // remembered.
    const std::string second = VelkorScreenshot::nextFileName(folder, 1920, 1080, now + 100ms);
    EXPECT_EQ(first.rfind("Source-1.7778-5760x3240-", 0), 0u) << first;
    EXPECT_TRUE(first.ends_with(".png"));
    EXPECT_NE(first, second);

    // A file of that second already there (an earlier run): the next free name is taken.
    VelkorScreenshot::resetForNewRun();
    std::ofstream(folder / first) << "png";
    std::ofstream(folder / second) << "png";
    const std::string third = VelkorScreenshot::nextFileName(folder, 1920, 1080, now);
    EXPECT_NE(third, first);
    EXPECT_NE(third, second);
    EXPECT_TRUE(third.ends_with("-3.png")) << third;
}

TEST_F(ScreenshotTest, TheFolderSitsBesideTheDataFolderSoClearingDataKeepsThePictures) {
    EXPECT_EQ(VelkorScreenshot::screenshotsFolder(), folder.parent_path() / "data-screenshots");
    // The path of a folder with a slash at its end has that folder as its parent. Without care the
    // pictures would land inside the data folder.
    engine::app::setPersistentDataPath(folder.string() + "/");
    EXPECT_EQ(VelkorScreenshot::screenshotsFolder(), folder.parent_path() / "data-screenshots");
}

TEST_F(ScreenshotTest, OneServiceObjectAndF12TakesAShot) {
    // The second call must find the object of the first, or one key press would take two shots.
    VelkorScreenshot::initialize();
    VelkorScreenshot::initialize();
    ASSERT_NE(engine::findObject(VelkorScreenshot::OBJECT_NAME), nullptr);
    EXPECT_EQ(engine::findObjectsOfType<VelkorScreenshot>().size(), 1u);
    engine::log::LogCapture log;
    tapKey(SDLK_F12);
    // Headless: nothing is drawn, so the shot is refused with a line, never a crash.
    EXPECT_EQ(log.count("creenshot"), 1);
}

TEST_F(ScreenshotTest, TimeControlsSetTheTimeScale) {
    VelkorScreenshot::initialize();
    auto* shots = engine::findObject(VelkorScreenshot::OBJECT_NAME)->getComponent<VelkorScreenshot>();
    shots->stopTime();
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    shots->slowTime();
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.1f);
    shots->normalTime();
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

} // namespace
