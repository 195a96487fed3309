// The match screen's HUD and the marks on the pitch in the booted game, headless on the simulated
// clock: the team scores slam in a second after a goal, with sparks by the score as the camera
// shows it; a human seat's tag shows at each kick-off and while its button is held; the spin arrow
// forecasts the turn after the next release; the arrows to the goals show at kick-off only.
#include "app/tests/BootedGame.h"
#include "match/GameController.h"
#include "match/Scores.h"
#include "match/Player.h"
#include "menus/ScoreLabel.h"
#include "physics/BaseCharacter.h"
#include "physics/CharacterMovement.h"
#include "presentation/GoalArrows.h"
#include "input/GamepadSeats.h"
#include "menus/PadButtonLabel.h"
#include "presentation/SeatTag.h"
#include "presentation/SpinArrow.h"
#include "physics/PhysicsBall.h"
#include "presentation/EffectLibrary.h"
#include "scripted/QuickMatch.h"

#include "engine/core/Find.h"
#include "engine/core/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/InputSystem.h"
#include "engine/input/tests/SdlEvents.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/UiLabel.h"
#include "engine/ui/UiRoot.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// Runs a real quick match without a renderer and reads the HUD and pitch marks straight from their
// components while simulated frames pass. SetUp boots the game for the line-up from seats() and
// returns while the first countdown is still running, so a case that needs open play calls
// runUntilRoundStarts first. Goals and whistles come in through GameController's static events,
// each listened to with a local flag whose address is its key. The helpers find a seat's character
// and the marks among its children, and key and seconds move the clock.
class MatchHud : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        // seats() is virtual and is called here and not in a constructor, where a derived
        // fixture's line-up would not yet be picked.
        const auto spec = QuickMatchSpec::parse(seats(), error);
        ASSERT_TRUE(spec) << error;
        game = std::make_unique<BootedGame>(engine::testing::caseFolder(BUMPBALL_TEST_TMP),
                                            BootedGame::Options{.width = 1280, .height = 720});
        QuickMatch::arm(*spec);
        // The ball is waited for as well as the match, since scoreForRed uses it without asking
        // whether it is there.
        ASSERT_TRUE(game->runUntil([] { return GameController::ingameRunning() && PhysicsBall::InstanceTransform(); },
                                   60 * 10))
            << "the quick match never started";
    }
    void TearDown() override {
        game.reset();
        engine::log::setEchoToStderr(true);
    }
    // Red's two seats played by people; the computer on blue.
    virtual const char* seats() const { return "human,ai,human,ai"; }
    // Rounds to whole frames at 60 a second: 0.9 s is 54 frames and 0.2 s is 12.
    void seconds(float _s) { game->frames(static_cast<int>(_s * 60.0f + 0.5f)); }
    // The ball dropped into the goal at +x, which credits red.
    void scoreForRed() {
        // May be called while the countdown still runs, as the score case does, so the six seconds
        // allowed must cover what is left of it as well as the goal.
        bool ended = false;
        GameController::roundEndedEvent.add(&ended, [&ended] { ended = true; });
        ASSERT_TRUE(game->runUntil(
            [&ended] {
                // The ball is put back at rest in the goal each time the condition is asked, until
                // the round ends. One placing might be undone by the countdown or by a player;
                // after the goal the ball is left alone.
                if (!ended) {
                    PhysicsBall::InstanceTransform()->setPosition(glm::vec3(10.9f, 0.5f, 0.0f));
                    PhysicsBall::InstanceBody()->setVelocity(glm::vec3(0.0f));
                }
                return ended;
            },
            60 * 6))
            << "no goal";
        GameController::roundEndedEvent.remove(&ended);
        // Expects red's first goal of the match, so a case can use this helper only once, and only
        // if no other red goal came before.
        ASSERT_EQ(Scores::getScore(TeamID::red), 1);
    }

    // Gives null if no character plays that seat; characters without a player are passed over.
    BaseCharacter* characterOf(int _seat) {
        for (BaseCharacter* c : engine::findObjectsOfType<BaseCharacter>()) {
            if (c->player() && c->player()->playerIndex() == _seat) {
                return c;
            }
        }
        return nullptr;
    }
    template <class T>
    T* markOf(int _seat) {
        // Null means either that the seat has no character or that the character carries no such
        // mark, so callers assert on it before the first use.
        BaseCharacter* c = characterOf(_seat);
        return c ? c->gameObject().getComponentInChildren<T>() : nullptr;
    }
    // Runs one frame after the event, so the character and its marks have already reacted when
    // this returns.
    void key(bool _down, SDL_Keycode _sym) {
        game->input->handleSdlEvent(engine::input::test::keyEvent(_down, _sym));
        game->frames(1);
    }
    // Listens only from this call on, so a whistle blown earlier doesn't count; called after a
    // goal it waits for the next round. The result tells whether the whistle came within eight
    // seconds.
    bool runUntilRoundStarts() {
        bool started = false;
        GameController::roundStartedEvent.add(&started, [&started] { started = true; });
        const bool ok = game->runUntil([&started] { return started; }, 60 * 8);
        GameController::roundStartedEvent.remove(&started);
        return ok;
    }

    std::unique_ptr<BootedGame> game;
};

// No computer to score while a case waits on the clock.
class MatchHudWithoutComputers : public MatchHud {
protected:
    // Seats 1 and 3 stay empty, which also leaves blue with nobody, something the goal arrows'
    // case relies on.
    const char* seats() const override { return "human,empty,human,empty"; }
};

TEST_F(MatchHud, TheMatchScreenSlamsInTheScoreASecondAfterTheGoalWithSparksOverTheScore) {
    ScoreLabel* scores = engine::findObjectOfType<ScoreLabel>();
    ASSERT_NE(scores, nullptr) << "the match screen carries the scores";
    engine::UiLabel* red = scores->labelTeam1.get();
    engine::UiLabel* blue = scores->labelTeam2.get();
    ASSERT_NE(red, nullptr);
    ASSERT_NE(blue, nullptr);
    EXPECT_EQ(red->text, "0");
    EXPECT_EQ(blue->text, "0");

    scoreForRed();
    // The score must still read 0 after 54 frames and read 1 after 66, which pins the change to
    // within a tenth of a second of the one-second mark.
    seconds(0.9f);
    EXPECT_EQ(red->text, "0") << "not before a second has passed";
    seconds(0.2f);
    EXPECT_EQ(red->text, "1");
    EXPECT_GT(red->transform().localScale().x, 1.0f) << "slamming in";

    // The sparks burst as the slam lands, in front of the match camera where it shows the score.
    ASSERT_NE(EffectLibrary::effectsRoot(), nullptr);
    ASSERT_TRUE(game->runUntil([] { return EffectLibrary::effectsRoot()->childCount() > 0; }, 30));
    // Checked on the very frame the sparks are first seen: the label must be back at its plain
    // size by then, so a burst that came while the score was still shrinking would fail.
    EXPECT_FLOAT_EQ(red->transform().localScale().x, 1.0f);
    EXPECT_EQ(blue->text, "0");
    // The last child is taken as the burst that has just been added.
    const engine::Transform* sparks = EffectLibrary::effectsRoot()->children().back();
    EXPECT_EQ(sparks->gameObject().name(), "LetterEffectRed(Clone)");
    const engine::Camera* camera = engine::Camera::main();
    const engine::UiRoot* root = engine::UiRoot::main();
    ASSERT_NE(camera, nullptr);
    ASSERT_NE(root, nullptr);
    // The sparks live in the pitch's world and the score in the UI, each with its own camera. Both
    // points are brought to screen pixels before they are compared, and the size given here must
    // be the one the game was booted with.
    const glm::vec3 seen = camera->worldToScreenPoint(sparks->position(), glm::vec2(1280.0f, 720.0f));
    const glm::vec2 label = root->camera().uiToScreen(glm::vec2(red->transform().position()));
    EXPECT_GT(seen.z, camera->nearClip) << "in front of the lens";
    // Half the label's height, turned from UI units into pixels, leads from its centre to its top
    // edge; the burst may be at most two pixels away from there.
    const glm::vec2 upperEdge = label + glm::vec2(0.0f, 0.5f * red->height * root->pixelScale());
    EXPECT_LT(glm::distance(glm::vec2(seen), upperEdge), 2.0f) << "just above the red score";
    // The burst opens up the screen, over the pitch, not into the lens behind the score.
    const glm::vec3 opens = sparks->rotation() * glm::vec3(0.0f, 1.0f, 0.0f);
    const glm::vec3 further = camera->worldToScreenPoint(sparks->position() + opens, glm::vec2(1280.0f, 720.0f));
    EXPECT_GT(further.y, seen.y + 50.0f);
    EXPECT_LT(label.x, 640.0f) << "red's score left of blue's";
    EXPECT_LT(label.y, 120.0f) << "at the bottom, off the pitch and between the seat controls";
}

// Counterpart of the case without computers, where blue's arrow stays hidden: here the computer
// plays blue, and that is enough for the arrow to show.
TEST_F(MatchHud, ATeamPlayedByTheComputerGetsItsArrowToo) {
    GoalArrows* arrows = engine::findObjectOfType<GoalArrows>();
    ASSERT_NE(arrows, nullptr);
    EXPECT_TRUE(arrows->redArrow->activeSelf());
    EXPECT_TRUE(arrows->blueArrow->activeSelf());
}

TEST_F(MatchHud, AComputerSeatGetsNoTag) {
    // The computer's character does carry a tag, which is merely not shown; without one the last
    // check would have nothing to ask.
    ASSERT_NE(markOf<SeatTag>(1), nullptr);
    EXPECT_TRUE(markOf<SeatTag>(0)->shown()) << "during the countdown";
    EXPECT_FALSE(markOf<SeatTag>(1)->shown());
}

TEST_F(MatchHudWithoutComputers, AHumanSeatsTagShowsFromTheSetUpToAFewSecondsAfterTheWhistleAndWhileItsButtonIsHeld) {
    SeatTag* human = markOf<SeatTag>(0);
    ASSERT_NE(human, nullptr);
    EXPECT_EQ(human->text(), "C") << "seat 1's key";
    EXPECT_EQ(markOf<SeatTag>(2)->text(), "Q");
    // Pad 0 takes seat 2 and its tag turns from the key to "PAD 1 A", the pads being counted from
    // 1 on screen. The seat is released again straight after, so the rest of the case plays with
    // keys.
    ASSERT_TRUE(GamepadSeats::claimSeat(0, 2));
    EXPECT_EQ(markOf<SeatTag>(2)->text(), "PAD 1 A") << "a pad's seat reads as its seat control does";
    EXPECT_EQ(markOf<SeatTag>(2)->text(), PadButtonLabel::textFor(0));
    GamepadSeats::release(2);
    EXPECT_TRUE(human->shown()) << "during the countdown";

    ASSERT_TRUE(runUntilRoundStarts());
    // Stops half a second before the tag's time is up; the 60 frames after that end half a second
    // past it, so the two checks stand on either side of the limit.
    game->frames(static_cast<int>((SeatTag::AFTER_KICK_OFF_SECONDS - 0.5f) * 60.0f));
    EXPECT_TRUE(human->shown()) << "the first seconds of the round";
    game->frames(60);
    EXPECT_FALSE(human->shown()) << "gone after them";

    key(true, SDLK_c);
    EXPECT_TRUE(human->shown()) << "while the button is held";
    game->frames(30);
    EXPECT_TRUE(human->shown());
    key(false, SDLK_c);
    EXPECT_FALSE(human->shown()) << "let go";
    // Seat 2 is a person's as well, so its hidden tag shows that the key just used belongs to seat
    // 0 alone.
    EXPECT_FALSE(markOf<SeatTag>(2)->shown()) << "another seat's key is not this one's";

    scoreForRed();
    EXPECT_FALSE(human->shown()) << "the goal and its close-up stay clear";
    ASSERT_TRUE(runUntilRoundStarts());
    EXPECT_TRUE(human->shown()) << "back for the next kick-off";
}

TEST_F(MatchHud, TheTagStepsAsideJustFarEnoughToLeaveTheBallUncovered) {
    const glm::vec2 size(40.0f, 30.0f);
    struct Case {
        glm::vec2 ball;
        float expectedX; // the tag's left edge
    };
    // The head is at (100, 200), the tag is 40 by 30 and the ball's radius is 20. Centred, the
    // left edge is 100 - 20 = 80. With the ball at x = 110 the right edge must stop at 110 - 20 =
    // 90, so the left one is at 50; with the ball at x = 90 the left edge starts at 90 + 20 = 110.
    const Case cases[] = {
        {{100.0f, 300.0f}, 80.0f},  // far away: centred over the head
        {{110.0f, 215.0f}, 70.0f - 20.0f}, // right of centre and inside: slides left
        {{90.0f, 215.0f}, 90.0f + 20.0f},  // left of centre: slides right
    };
    for (const Case& c : cases) {
        const engine::Rect r = SeatTag::place({100.0f, 200.0f}, size, c.ball, 20.0f);
        EXPECT_FLOAT_EQ(r.x, c.expectedX) << c.ball.x << "," << c.ball.y;
        EXPECT_FLOAT_EQ(r.y, 200.0f) << "the tag keeps its height";
        // Clamping the ball's centre to the tag gives the tag's nearest point. It must be a full
        // radius away, less a thousandth for rounding; in the two sliding cases the tag just
        // touches the ball.
        const glm::vec2 nearest = glm::clamp(c.ball, r.min(), r.max());
        EXPECT_GE(glm::distance(nearest, c.ball), 20.0f - 1e-3f) << "the ball stays uncovered";
    }
}

TEST_F(MatchHud, TheSpinArrowForecastsTheTurnAfterTheNextReleaseClearWhileSpinningFaintWhileDriving) {
    ASSERT_TRUE(runUntilRoundStarts());
    // Gives the arrow two frames of open play before it is read.
    game->frames(2);
    SpinArrow* arrow = markOf<SpinArrow>(0);
    CharacterMovement* movement = characterOf(0)->movement.get();
    ASSERT_NE(arrow, nullptr);
    ASSERT_NE(movement, nullptr);
    // The starting spin is read and not assumed. If it is clockwise, the arrow shows
    // anticlockwise, keeps that through the press, and shows clockwise once the release has turned
    // the spin.
    const bool spinningClockwise = movement->isTurningClockwise;
    EXPECT_EQ(arrow->showsClockwise(), !spinningClockwise) << "the release after the next drive reverses the spin";
    EXPECT_FALSE(arrow->isFaint());

    key(true, SDLK_c);
    EXPECT_TRUE(movement->buttonDown);
    EXPECT_EQ(arrow->showsClockwise(), !spinningClockwise) << "a press turns nothing";
    EXPECT_TRUE(arrow->isFaint()) << "faint while driving";
    // Kept from before the release: the flip must change only the sign of the x scale, not its
    // size.
    const float mirrored = arrow->transform().localScale().x;

    key(false, SDLK_c);
    ASSERT_EQ(movement->isTurningClockwise, !spinningClockwise);
    EXPECT_EQ(arrow->showsClockwise(), spinningClockwise) << "the release flips it";
    EXPECT_FALSE(arrow->isFaint());
    EXPECT_FLOAT_EQ(arrow->transform().localScale().x, -mirrored) << "drawn as its mirror image";

    SpinArrow* computers = markOf<SpinArrow>(1);
    ASSERT_NE(computers, nullptr);
    // The computer's character has the component too, so its mesh being switched off is what keeps
    // the arrow from sight.
    EXPECT_FALSE(computers->gameObject().getComponent<engine::MeshRenderer>()->enabled()) << "none for the computer";
}

TEST_F(MatchHudWithoutComputers, TheArrowsToTheGoalsShowAtKickOffOnly) {
    GoalArrows* arrows = engine::findObjectOfType<GoalArrows>();
    ASSERT_NE(arrows, nullptr);
    ASSERT_NE(arrows->redArrow.get(), nullptr);
    EXPECT_TRUE(arrows->areShown()) << "in the countdown";
    EXPECT_TRUE(arrows->redArrow->activeSelf());
    EXPECT_FALSE(arrows->blueArrow->activeSelf()) << "nobody plays blue";
    // Red attacks the goal at +x: its arrow points that way, blue's the other.
    const glm::vec3 redWay = arrows->redArrow->transform().rotation() * glm::vec3(1.0f, 0.0f, 0.0f);
    const glm::vec3 blueWay = arrows->blueArrow->transform().rotation() * glm::vec3(1.0f, 0.0f, 0.0f);
    EXPECT_GT(redWay.x, 0.99f);
    EXPECT_LT(blueWay.x, -0.99f);
    EXPECT_LT(arrows->redArrow->transform().position().x, 0.0f) << "in red's own half";

    ASSERT_TRUE(runUntilRoundStarts());
    EXPECT_TRUE(arrows->areShown()) << "still at the whistle";
    // A tenth of a second past the limit, so rounding to frames can't leave the check on the limit
    // itself.
    game->frames(static_cast<int>((GoalArrows::AFTER_KICK_OFF_SECONDS + 0.1f) * 60.0f));
    EXPECT_FALSE(arrows->areShown()) << "gone once play is on";
    EXPECT_FALSE(arrows->blueArrow->activeSelf());

    scoreForRed();
    EXPECT_FALSE(arrows->areShown()) << "not during the goal";
    // Waits for the set-up of the next round and not for its whistle, as the arrows must be back
    // before play starts.
    bool preRound = false;
    GameController::preRoundEvent.add(&preRound, [&preRound] { preRound = true; });
    ASSERT_TRUE(game->runUntil([&preRound] { return preRound; }, 60 * 8));
    GameController::preRoundEvent.remove(&preRound);
    EXPECT_TRUE(arrows->areShown()) << "back for the next kick-off";
}

} // namespace
