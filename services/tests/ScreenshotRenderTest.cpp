// F12 with a real picture: the PNG lands in the screenshots folder at three times the screen.
#include "ServicesFixture.h"
#include "services/VelkorScreenshot.h"

#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Image.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/render/tests/OffscreenGl.h"

#include <filesystem>

namespace {

// 160 / 90 is 1.7778 and three times the size is 480x270. The expected file name below spells
// these numbers out, so it changes with them.
constexpr int kWidth = 160;
constexpr int kHeight = 90;

// The context is made before the render system that needs it. If there is none, SetUp skips before
// the base SetUp has run, but TearDown still follows, so it must cope with an engine that was not
// made.
class ScreenshotRenderTest : public ServicesFixture {
protected:
    void SetUp() override {
        gl = std::make_unique<engine::rendertest::OffscreenGl>(kWidth, kHeight);
        if (!gl->ok()) {
            GTEST_SKIP() << "No GL context (" << gl->error() << ")";
        }
        engine::Screen::setSize(kWidth, kHeight, kWidth, kHeight);
        ServicesFixture::SetUp();
        renderer = eng->addSystem(std::make_unique<engine::RenderSystem>());
        ASSERT_TRUE(renderer->ready());
        engine::createObject("Main Camera")->addComponent<engine::Camera>();
    }
    void TearDown() override {
        ServicesFixture::TearDown(); // the renderer goes while the context is still current
        gl.reset();
        // The screen size is shared by the whole process, so the usual 1280x720 is put back for
        // the cases after this one.
        engine::Screen::setSize(1280, 720, 1280, 720);
    }
    std::unique_ptr<engine::rendertest::OffscreenGl> gl;
    engine::RenderSystem* renderer = nullptr;
};

TEST_F(ScreenshotRenderTest, TwoF12ShotsInOneSecondAreTwoFilesAtThreeTimesTheScreen) {
    VelkorScreenshot::initialize();
    tapKey(SDLK_F12);
    tapKey(SDLK_F12);
    eng->runFrame();
    const auto folder = VelkorScreenshot::screenshotsFolder();
    std::vector<std::filesystem::path> shots;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        shots.push_back(entry.path());
    }
    ASSERT_EQ(shots.size(), 2u);
    for (const auto& shot : shots) {
        const std::string name = shot.filename().string();
        // Searching backwards from position 0 can match at the start alone, so this checks a
        // prefix. The rest of the name differs from shot to shot.
        EXPECT_EQ(name.rfind("Source-1.7778-480x270-", 0), 0u) << name;
        const auto picture = engine::Image::loadPng(shot.string());
        ASSERT_TRUE(picture.has_value()) << name;
        EXPECT_EQ(picture->width(), 3 * kWidth);
        EXPECT_EQ(picture->height(), 3 * kHeight);
    }
    // The pictures lie outside the data folder, so clearing that would leave them; a second run
    // would then count more than two files.
    std::filesystem::remove_all(folder);
}

} // namespace
