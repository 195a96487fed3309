// The goal replay drawn off-screen: a picture from the middle of a replay (the REPLAY banner over
// the recorded play, the camera on the ball) and the goal saved as a clip that reads back with
// its length and frame count. The picture is kept in the build tree (replay-pictures/).
#include "services/ReplaySharing.h"
#include "services/VelkorScreenshot.h"

#include "app/GameInitialization.h"
#include "app/tests/BootedGame.h"
#include "match/GameController.h"
#include "match/VictoryCondition.h"
#include "presentation/tests/PictureBlobs.h"
#include "scripted/QuickMatch.h"

#include "engine/core/Engine.h"
#include "engine/core/Find.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/tests/CaseFolder.h"
#include "engine/render/Camera.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/tests/OffscreenGl.h"
#include "engine/ui/UiLabel.h"
#include "engine/video/ClipWriter.h"
#include "engine/video/VideoModule.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <cstdlib>
#include <iostream>
#include <string>
#include <thread>

namespace {

constexpr int WIDTH = 1280;
constexpr int HEIGHT = 720;

std::filesystem::path pictureFolder() {
    return std::filesystem::path(BUMPBALL_TEST_TMP).parent_path() / "replay-pictures";
}

bool isBannerRed(const engine::Color& c) {
    const glm::vec3 v = picture::hsv(c);
    return (v.x > 340.0f || v.x < 15.0f) && v.y > 0.5f && v.z > 0.4f;
}

class GoalReplayPicture : public ::testing::Test {
protected:
    void SetUp() override {
        gl = std::make_unique<engine::rendertest::OffscreenGl>(WIDTH, HEIGHT);
        if (!gl->ok()) {
            GTEST_SKIP() << "no off-screen GL context (" << gl->error() << ")";
        }
        std::filesystem::create_directories(pictureFolder());
        engine::video::VideoModule::useFile(BUMPBALL_VIDEO_MODULE);
        engine::Random::seed(7);
        engine::QualitySettings::setQualityLevel(engine::QualitySettings::kHigh);
        game = std::make_unique<BootedGame>(
            engine::testing::caseFolder(BUMPBALL_TEST_TMP),
            BootedGame::Options{.width = WIDTH, .height = HEIGHT, .beforeBoot = [this](engine::Engine& e) {
                                    renderer = e.addSystem(std::make_unique<engine::RenderSystem>());
                                    renderer->setDrawing(false); // only the pictures
                                }});
        ASSERT_TRUE(renderer->ready());
        ASSERT_TRUE(game->runUntil([] { return GameInitialization::isInitialized(); }, 900));
        std::string error;
        QuickMatch::arm(*QuickMatchSpec::parse("ai,ai,ai,ai", error));
        ASSERT_TRUE(game->runUntil([] { return GameController::ingameRunning(); }, 900));
        sharing = engine::findObjectOfType<ReplaySharing>();
        ASSERT_NE(sharing, nullptr);
        GameController::postRoundGoalTextEndEvent.add(this, [this] { ++celebrationsOver; });
        ASSERT_TRUE(game->runUntil([this] { return celebrationsOver > 0; }, 60 * 300));
    }
    void TearDown() override {
        GameController::postRoundGoalTextEndEvent.remove(this);
        game.reset();
        gl.reset();
    }

    // The next frame as drawn, with the replay's placements on the scene, and where the ball is
    // drawn in it.
    engine::Image photoOfNextFrame() {
        engine::Image img;
        engine::Engine::current()->beforeRenderEvent.add(this, [this, &img] {
            img = renderer->renderToImage(1);
            if (const engine::Camera* cam = engine::Camera::main()) {
                ballOnScreen = cam->worldToScreenPoint(sharing->player().current().ball.position, glm::vec2(WIDTH, HEIGHT));
            }
        });
        game->frames(1);
        engine::Engine::current()->beforeRenderEvent.remove(this);
        return img;
    }

    glm::vec3 ballOnScreen{0.0f};
    std::unique_ptr<engine::rendertest::OffscreenGl> gl;
    std::unique_ptr<BootedGame> game;
    engine::RenderSystem* renderer = nullptr;
    ReplaySharing* sharing = nullptr;
    int celebrationsOver = 0;
};

} // namespace

TEST_F(GoalReplayPicture, MidReplayTheBannerShowsAndTheCameraIsOnTheBall) {
    sharing->UI_playReplay();
    ASSERT_TRUE(sharing->replaying());
    if (std::getenv("REPLAY_FILM")) { // a strip of pictures for people to look at
        for (int i = 0; i < 12; ++i) {
            game->frames(59);
            photoOfNextFrame().savePng((pictureFolder() / ("film-" + std::to_string(i) + ".png")).string());
        }
        return;
    }
    game->frames(240); // 4 s of the screen: 2 s into the goal's run-up
    EXPECT_NEAR(sharing->player().position(), 2.0f, 0.02f) << "half speed";
    const engine::Image img = photoOfNextFrame();
    const std::filesystem::path file = pictureFolder() / "goal-replay.png";
    EXPECT_TRUE(img.savePng(file.string()));
    std::cout << "[ picture  ] " << file.string() << "\n";

    // The banner: a red pill at the top centre.
    const engine::Color banner = img.average(WIDTH / 2 - 120, 40, WIDTH / 2 + 120, 80);
    EXPECT_TRUE(isBannerRed(banner)) << banner.r << " " << banner.g << " " << banner.b;
    // The camera trails the ball closely: it is drawn near the middle of the picture.
    EXPECT_NEAR(ballOnScreen.x, WIDTH / 2.0f, WIDTH * 0.2f);
    EXPECT_NEAR(ballOnScreen.y, HEIGHT / 2.0f, HEIGHT * 0.25f);
}

TEST_F(GoalReplayPicture, TheGoalIsSavedAsAFiveSecondClip) {
    sharing->UI_shareReplay();
    ASSERT_TRUE(sharing->clip().busy()) << sharing->clip().error();
    const std::filesystem::path file = sharing->clip().file();
    // The encoder runs on its own thread: on a busy machine it may need many more game frames
    // than usual, so the wait is bounded by wall time, with frames kept slow enough to let it work.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(3);
    while (sharing->clip().busy() && std::chrono::steady_clock::now() < deadline) {
        game->frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ASSERT_FALSE(sharing->clip().busy()) << "no clip after three minutes";
    ASSERT_TRUE(std::filesystem::exists(file)) << sharing->clip().error();
    EXPECT_EQ(file.parent_path(), VelkorScreenshot::screenshotsFolder());
    EXPECT_EQ(file.filename().string().rfind("Goal-", 0), 0u);
    const engine::video::ClipInfo info = engine::video::probeClip(file.string(), 75);
    ASSERT_TRUE(info.opened) << info.error;
    EXPECT_EQ(info.frames, sharing->clip().pictures());
    EXPECT_EQ(info.frames, static_cast<int>(ReplayClip::SECONDS * ReplayClip::FPS) + 1);
    EXPECT_NEAR(info.seconds, info.frames / static_cast<double>(ReplayClip::FPS), 0.05);
    EXPECT_EQ(info.height, ReplayClip::HEIGHT);
    EXPECT_EQ(info.width, 640);
    // The middle of the clip is the pitch seen close, under the replay's camera.
    ASSERT_FALSE(info.picture.empty());
    EXPECT_TRUE(info.picture.savePng((pictureFolder() / "goal-clip-middle.png").string()));
    EXPECT_GT(picture::share(info.picture, picture::isGrass), 0.25f);
    std::cout << "[ clip     ] " << file.string() << ": " << info.frames << " pictures, " << info.seconds << " s, "
              << info.codec << ", " << std::filesystem::file_size(file) / 1024 << " KB, encoded in "
              << sharing->clip().encodeSeconds() * 1000.0 << " ms off the game thread; drawn in "
              << sharing->clip().drawSeconds() * 1000.0 << " ms over " << sharing->clip().drawFrames() << " frames\n";
    // The match went on while the clip was made, and a line says where the clip went.
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    ASSERT_NE(sharing->toast.get(), nullptr);
    EXPECT_TRUE(sharing->toast->gameObject().activeSelf());
    EXPECT_NE(sharing->toast->text.find(ReplaySharing::shownPath(file)), std::string::npos) << sharing->toast->text;
    photoOfNextFrame().savePng((pictureFolder() / "goal-clip-saved.png").string());
}

TEST_F(GoalReplayPicture, WithoutTheVideoModuleNoClipIsSavedAndTheLineSaysSo) {
    engine::video::VideoModule::useFile(pictureFolder() / "missing" / "libbumpball_video.so");
    sharing->UI_shareReplay();
    EXPECT_FALSE(sharing->clip().busy());
    EXPECT_NE(sharing->clip().error().find("clip writer unavailable: "), std::string::npos) << sharing->clip().error();
    ASSERT_NE(sharing->toast.get(), nullptr);
    EXPECT_TRUE(sharing->toast->gameObject().activeSelf());
    EXPECT_EQ(sharing->toast->text, "THE CLIP COULD NOT BE SAVED");
    game->frames(30);
    EXPECT_TRUE(GameController::ingameRunning()) << "the match goes on";
    photoOfNextFrame().savePng((pictureFolder() / "goal-clip-unavailable.png").string());
    engine::video::VideoModule::useFile(BUMPBALL_VIDEO_MODULE);
}
