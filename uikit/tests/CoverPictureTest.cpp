// The transition cover as drawn: half way through the wipe one side of the screen is covered in
// the palette's background colour and the pitch shows on the other; fully closed, all of it.
// Saves <build>/uikit-pictures/{cover-half,cover-full}.png to look at. Skips without GL.
#include "app/AllStates.h"
#include "app/GameInitialization.h"
#include "app/GameState.h"
#include "app/InitSceneLoader.h"
#include "app/PostGameState.h"
#include "app/PreGameState.h"
#include "app/VelkorGame.h"
#include "app/tests/BootedGame.h"
#include "presentation/ThemeManager.h"
#include "uikit/FillUnfillSprite.h"

#include "engine/core/Find.h"
#include "engine/core/Log.h"
#include "engine/render/Image.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/tests/OffscreenGl.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <iostream>
#include <memory>

namespace {

constexpr int WIDTH = 1280;
constexpr int HEIGHT = 720;

// The folder sits beside the test's temporary folder rather than inside it.
std::filesystem::path pictureFolder() {
    return std::filesystem::path(BUMPBALL_TEST_TMP).parent_path() / "uikit-pictures";
}

// Compares red, green and blue only; alpha is ignored. The tolerance of 0.04 is about 10 steps of
// an 8-bit channel, which leaves room for rounding in the rendered picture.
bool near(const engine::Color& a, const engine::Color& b) {
    return std::abs(a.r - b.r) < 0.04f && std::abs(a.g - b.g) < 0.04f && std::abs(a.b - b.b) < 0.04f;
}

// Share of the columns' pixels (x from _x0 to _x1) in the colour.
float shareIn(const engine::Image& _img, int _x0, int _x1, const engine::Color& _c) {
    // Every fourth pixel in both directions is sampled, so the full 1280 x 720 picture gives 320 x
    // 180 = 57600 samples. The right-hand column is exclusive, and the range must hold at least
    // one column, or the division at the end is by zero.
    int hits = 0;
    int all = 0;
    for (int y = 0; y < _img.height(); y += 4) {
        for (int x = _x0; x < _x1; x += 4) {
            hits += near(_img.pixel(x, y), _c) ? 1 : 0;
            ++all;
        }
    }
    return static_cast<float>(hits) / static_cast<float>(all);
}

class CoverPicture : public ::testing::Test {
protected:
    void SetUp() override {
        gl = std::make_unique<engine::rendertest::OffscreenGl>(WIDTH, HEIGHT);
        // A skip leaves game and renderer null. TearDown still runs then, and resetting an empty
        // pointer does nothing.
        if (!gl->ok()) {
            GTEST_SKIP() << "no off-screen GL context, so no cover picture (" << gl->error() << ")";
        }
        std::filesystem::create_directories(pictureFolder());
        game = std::make_unique<BootedGame>(
            engine::testing::caseFolder(BUMPBALL_TEST_TMP),
            BootedGame::Options{.width = WIDTH, .height = HEIGHT, .beforeBoot = [this](engine::Engine& e) {
                                    // The renderer has to join the engine before the game boots,
                                    // hence the hook. Its regular drawing is off because photo()
                                    // asks for each picture explicitly.
                                    renderer = e.addSystem(std::make_unique<engine::RenderSystem>());
                                    renderer->setDrawing(false);
                                }});
        ASSERT_TRUE(renderer->ready());
        // Waiting for the splash to go as well keeps it from being photographed in place of the
        // pitch.
        ASSERT_TRUE(game->runUntil([] { return GameInitialization::isInitialized() && !InitSceneLoader::isSplashShown(); },
                                   60 * 10));
    }
    void TearDown() override {
        // The game goes first because its render system needs the GL context to still exist while
        // it is destroyed.
        game.reset();
        gl.reset();
        engine::log::setEchoToStderr(true);
    }
    // Runs one frame before taking the picture, so each call also moves the wipe on by a step;
    // callers must count that frame.
    engine::Image photo(const std::string& _name) {
        game->eng().runFrame();
        engine::Image img = renderer->renderToImage(1);
        const std::filesystem::path file = pictureFolder() / (_name + ".png");
        EXPECT_TRUE(img.savePng(file.string())) << file;
        std::cout << "[ picture  ] " << file.string() << "\n";
        return img;
    }

    std::unique_ptr<engine::rendertest::OffscreenGl> gl;
    std::unique_ptr<BootedGame> game;
    engine::RenderSystem* renderer = nullptr;
};

} // namespace

TEST_F(CoverPicture, TheWipeCoversOneSideThenTheWholeScreen) {
    // The first change is made at once, without the cover; the second is the covered change from
    // post-game to pre-game that the pictures show.
    VelkorGame::goToState(AllStates::postGameState, false, true);
    VelkorGame::goToState(AllStates::preGameState, false, false);
    // Four frames here and the one inside photo() make five steps of 0.1, a fill of 0.5.
    for (int i = 0; i < 4; ++i) {
        game->eng().runFrame();
    }
    const engine::Color cover = ThemeManager::currentPalette().background();
    const engine::Image half = photo("cover-half"); // the fifth step: half covered
    // Leaving out 40 columns on either side of the middle keeps the wipe's edge out of both
    // counts: columns 0 to 599 are compared with 680 to 1279.
    const float left = shareIn(half, 0, WIDTH / 2 - 40, cover);
    const float right = shareIn(half, WIDTH / 2 + 40, WIDTH, cover);
    // Either side may be the covered one. The open side may still hold up to a fifth of matching
    // pixels, since the scene can contain similar colours.
    EXPECT_TRUE((left > 0.95f && right < 0.2f) || (right > 0.95f && left < 0.2f))
        << "one side covered: left " << left << ", right " << right;
    // With photo()'s own frame this is the eleventh step, one past the full cover and well inside
    // the time it stays closed before opening.
    for (int i = 0; i < 5; ++i) {
        game->eng().runFrame();
    }
    const engine::Image full = photo("cover-full");
    EXPECT_GT(shareIn(full, 0, WIDTH, cover), 0.98f);
}
