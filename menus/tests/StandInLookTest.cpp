// The stand-in front end's pictures drawn alone (no game) off-screen, at a 16:9 and a 4:3 size:
// seat cards in their team colours in their own quarters, the play disc lit only when someone
// sits, the score in red and blue at the top. The pictures are saved beside the test binary.
#include "menus/standin/BridgeLook.h"
#include "menus/standin/JoinScreen.h"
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

class StandInLook : public ::testing::TestWithParam<Shape> {
protected:
    void SetUp() override {
        const Shape shape = GetParam();
        gl = std::make_unique<engine::rendertest::OffscreenGl>(shape.width, shape.height);
        if (!gl->ok()) {
            GTEST_SKIP() << "No GL context (" << gl->error() << ")";
        }
        engine::Screen::setSize(shape.width, shape.height, shape.width, shape.height);
        eng = std::make_unique<engine::Engine>();
        renderer = eng->addSystem(std::make_unique<engine::RenderSystem>());
        ASSERT_TRUE(renderer->ready());
        screen = {static_cast<float>(shape.width), static_cast<float>(shape.height)};
    }
    void TearDown() override {
        eng.reset();
        gl.reset();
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
        image.savePng(std::string(BUMPBALL_TEST_TMP) + "/" + name + "-" + std::to_string(GetParam().width) + "x" +
                      std::to_string(GetParam().height) + ".png");
        return image;
    }
    Color at(const engine::Image& image, glm::vec2 p) const {
        return image.pixel(static_cast<int>(p.x), image.height() - 1 - static_cast<int>(p.y));
    }
    static bool reddish(Color c) { return c.r > c.g + 0.25f && c.r > c.b + 0.2f; }
    static bool bluish(Color c) { return c.b > c.r + 0.25f && c.b > c.g; }

    std::unique_ptr<engine::rendertest::OffscreenGl> gl;
    std::unique_ptr<engine::Engine> eng;
    engine::RenderSystem* renderer = nullptr;
    glm::vec2 screen{0.0f};
};

JoinScreen::View seats(JoinScreen::SeatLook s0, JoinScreen::SeatLook s1, JoinScreen::SeatLook s2,
                       JoinScreen::SeatLook s3, bool canPlay) {
    JoinScreen::View view;
    const JoinScreen::SeatLook looks[4] = {s0, s1, s2, s3};
    const char* keys[4] = {"C", "N", "Q", "Left Mouse"};
    for (int i = 0; i < 4; ++i) {
        view.seats[static_cast<std::size_t>(i)] = {i, (i & 1) == 0 ? TeamID::red : TeamID::blue, keys[i], looks[i]};
    }
    view.canPlay = canPlay;
    return view;
}

} // namespace

TEST_P(StandInLook, SeatCardsSitInTheirQuartersInTheirTeamColours) {
    using L = JoinScreen::SeatLook;
    const JoinScreen::View view = seats(L::joined, L::open, L::computer, L::joined, true);
    const engine::Image image = picture("seats", [&](engine::UiDrawList& ui) { JoinScreen::draw(ui, screen, view); });
    for (int seat = 0; seat < 4; ++seat) {
        SCOPED_TRACE("seat " + std::to_string(seat));
        const engine::Rect card = JoinScreen::seatCardRect(screen, seat);
        EXPECT_GE(card.x, 0.0f);
        EXPECT_GE(card.y, 0.0f);
        EXPECT_LE(card.x + card.width, screen.x);
        EXPECT_LE(card.y + card.height, screen.y);
        // Inside the seat's own quarter of the screen, where its touches join it.
        EXPECT_EQ(card.center().x < screen.x * 0.5f, (seat & 1) == 0);
        EXPECT_EQ(card.center().y > screen.y * 0.5f, seat >= 2);
        // A spot of the card between the key badge and the text.
        const glm::vec2 spot{card.x + card.width * 0.36f, card.y + card.height * 0.9f};
        const Color c = at(image, spot);
        EXPECT_TRUE((seat & 1) == 0 ? reddish(c) : bluish(c)) << c.r << " " << c.g << " " << c.b;
    }
    const engine::Rect disc = JoinScreen::playDiscRect(screen);
    const Color lit = at(image, disc.center() + glm::vec2(0.0f, disc.height * 0.35f));
    EXPECT_GT(lit.r, 0.9f);
    EXPECT_GT(lit.g, 0.6f);
    EXPECT_LT(lit.b, 0.4f) << "a sunny disc when someone sits";
}

TEST_P(StandInLook, TheDiscStaysGreyWhileNobodySits) {
    using L = JoinScreen::SeatLook;
    const JoinScreen::View view = seats(L::open, L::open, L::open, L::open, false);
    const engine::Image image = picture("empty", [&](engine::UiDrawList& ui) { JoinScreen::draw(ui, screen, view); });
    const engine::Rect disc = JoinScreen::playDiscRect(screen);
    const Color grey = at(image, disc.center() + glm::vec2(0.0f, disc.height * 0.35f));
    EXPECT_NEAR(grey.r, grey.b, 0.1f);
}

TEST_P(StandInLook, ScoreAndBannersOnTheMatchScreen) {
    ScoreOverlay::View view;
    view.red = 3;
    view.blue = 2;
    view.goalBy = TeamID::blue;
    view.goalAge = 1.0f;
    const engine::Image goal = picture("goal", [&](engine::UiDrawList& ui) { ScoreOverlay::draw(ui, screen, view); });
    // Red's score left of the centre, blue's right of it, at the top.
    EXPECT_TRUE(reddish(at(goal, {screen.x * 0.5f - 100.0f * bridgelook::uiScale(screen), screen.y - 30.0f})));
    EXPECT_TRUE(bluish(at(goal, {screen.x * 0.5f + 100.0f * bridgelook::uiScale(screen), screen.y - 30.0f})));
    EXPECT_TRUE(bluish(at(goal, {20.0f, screen.y * 0.5f}))) << "blue's goal band across the middle";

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
                             return std::to_string(shape.param.width) + "x" + std::to_string(shape.param.height);
                         });
