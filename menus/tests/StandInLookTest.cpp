// The stand-in front end's pictures drawn alone (no game) off-screen, at a 16:9 and a 4:3 size:
// seat cards in their team colours in their own quarters, the play disc lit only when someone
// sits, the score in red and blue at the top. The pictures are saved beside the test binary.
#include "menus/standin/BridgeLook.h"
#include "scripted/MatchCycle.h"
#include "menus/standin/ScoreOverlay.h"

#include "engine/core/Engine.h"
#include "engine/render/Image.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/render/tests/OffscreenGl.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

namespace {

using engine::Color;

struct Shape {
    int width;
    int height;
};

// Fixture that draws a front-end picture without a game, at the size given by the test parameter.
// A test hands picture a drawing function, gets the rendered image back and samples single pixels
// with at, judging them by reddish and bluish. Points are in pixels from the bottom left, y up.
class StandInLook : public ::testing::TestWithParam<Shape> {
protected:
    void SetUp() override {
        const Shape shape = GetParam();
        gl = std::make_unique<engine::rendertest::OffscreenGl>(shape.width, shape.height);
        if (!gl->ok()) {
            // Skipping here also skips the test body, but TearDown still runs; resetting the
            // engine pointer that was never filled does nothing.
            GTEST_SKIP() << "No GL context (" << gl->error() << ")";
        }
        engine::Screen::setSize(shape.width, shape.height, shape.width, shape.height);
        eng = std::make_unique<engine::Engine>();
        renderer = eng->addSystem(std::make_unique<engine::RenderSystem>());
        ASSERT_TRUE(renderer->ready());
        screen = {static_cast<float>(shape.width), static_cast<float>(shape.height)};
    }
    void TearDown() override {
        // The engine goes first so that its render system is destroyed while the GL context still
        // exists.
        eng.reset();
        gl.reset();
        // The screen size is shared by the whole process, so it is put back for the tests that
        // follow.
        engine::Screen::setSize(1280, 720, 1280, 720);
    }

    // The overlay over a plain pitch-green field.
    template <class Draw>
    engine::Image picture(const std::string& name, Draw draw) {
        renderer->ui().setDepth(-1);
        renderer->ui().quad({0.0f, 0.0f, screen.x, screen.y}, engine::colors::fromHex(0x7ED957));
        draw(renderer->ui());
        eng->runFrame();
        engine::Image image = renderer->renderToImage(1);
        std::filesystem::create_directories(BUMPBALL_TEST_TMP);
        // The size is part of the name, as in goal-1280x720.png, so the two shapes do not
        // overwrite each other's pictures.
        image.savePng(std::string(BUMPBALL_TEST_TMP) + "/" + name + "-" + std::to_string(GetParam().width) + "x" +
                      std::to_string(GetParam().height) + ".png");
        return image;
    }
    Color at(const engine::Image& image, glm::vec2 p) const {
        // Image rows count from the top, so y is flipped: at height 720, y = 690 reads row 29. A y
        // equal to the height would give row -1.
        return image.pixel(static_cast<int>(p.x), image.height() - 1 - static_cast<int>(p.y));
    }
    // The green background, about (0.49, 0.85, 0.34), passes neither this test nor bluish, so a
    // sample that misses the drawing fails the check.
    static bool reddish(Color c) { return c.r > c.g + 0.25f && c.r > c.b + 0.2f; }
    static bool bluish(Color c) { return c.b > c.r + 0.25f && c.b > c.g; }

    std::unique_ptr<engine::rendertest::OffscreenGl> gl;
    std::unique_ptr<engine::Engine> eng;
    engine::RenderSystem* renderer = nullptr;
    glm::vec2 screen{0.0f};
};

} // namespace

TEST_P(StandInLook, ScoreAndBannersOnTheMatchScreen) {
    ScoreOverlay::View view;
    view.red = 3;
    view.blue = 2;
    view.goalBy = TeamID::blue;
    view.goalAge = 1.0f;
    const engine::Image goal = picture("goal", [&](engine::UiDrawList& ui) { ScoreOverlay::draw(ui, screen, view); });
    // Red's score left of the centre, blue's right of it, at the top.
    EXPECT_TRUE(reddish(at(goal, {screen.x * 0.5f - 100.0f * bridgelook::uiScale(screen), screen.y - 30.0f})));
    // The sideways offset grows with the interface scale, so it lands on the score at both shapes.
    EXPECT_TRUE(bluish(at(goal, {screen.x * 0.5f + 100.0f * bridgelook::uiScale(screen), screen.y - 30.0f})));
    // Sampled 20 pixels from the left edge, so the band has to reach nearly the full width.
    EXPECT_TRUE(bluish(at(goal, {20.0f, screen.y * 0.5f}))) << "blue's goal band across the middle";

    // The goal banner is cleared first, so red at the same spot can come only from the winner
    // band.
    view.goalBy = TeamID::none;
    view.red = 5;
    view.winner = MatchCycle::WinnerBanner{TeamID::red, 1.0f};
    const engine::Image won = picture("winner", [&](engine::UiDrawList& ui) { ScoreOverlay::draw(ui, screen, view); });
    EXPECT_TRUE(reddish(at(won, {20.0f, screen.y * 0.5f}))) << "red's winner band";

    view.winner.reset();
    view.ready = true;
    picture("ready", [&](engine::UiDrawList& ui) { ScoreOverlay::draw(ui, screen, view); });
}

INSTANTIATE_TEST_SUITE_P(Shapes, StandInLook, ::testing::Values(Shape{1280, 720}, Shape{1024, 768}),
                         [](const ::testing::TestParamInfo<Shape>& shape) {
                             // Test names may hold only letters, digits and underscores, hence the
                             // plain x in 1280x720.
                             return std::to_string(shape.param.width) + "x" + std::to_string(shape.param.height);
                         });
