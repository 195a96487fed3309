/*
 * Tests the quick match from its seat list to a decided match. The spec tests cover parsing alone
 * and then the same text as a command-line option, where a refused value must leave no request.
 * The game test boots the full game, arms a spec directly and moves the ball itself, so the result
 * does not hang on how well the computer plays. MatchEventLog then gives the count and timing of
 * the round events.
 */
#include "engine/core/tests/CaseFolder.h"
#include "match/tests/MatchWorld.h"

#include "app/tests/BootedGame.h"
#include "input/PlayerInput.h"
#include "match/Player.h"
#include "scripted/QuickMatch.h"

#include "engine/core/RunOptions.h"

#include <sstream>

namespace {

struct SpecCase {
    const char* text;
    bool accepted;
    std::array<SeatKind, 4> seats;
    const char* reason;
};

constexpr SeatKind H = SeatKind::human;
constexpr SeatKind A = SeatKind::ai;
constexpr SeatKind E = SeatKind::empty;

} // namespace

TEST(QuickMatchSpec, SeatsFromTheCommandLine) {
    // A gap between commas is an empty seat, so "human,,ai" puts the computer in the third seat,
    // and a short list is filled up with empty ones.
    const SpecCase cases[] = {
        {"human,ai,empty,empty", true, {H, A, E, E}, ""},
        {"empty,empty,empty,ai", true, {E, E, E, A}, ""},
        {"human", true, {H, E, E, E}, ""},
        {" ai , human ", true, {A, H, E, E}, ""},
        {"human,,ai", true, {H, E, A, E}, ""},
        {"empty,empty,empty,empty", false, {}, "at least one"},
        {"", false, {}, "at least one"},
        {"human,bot", false, {}, "seat 1"},
        {"Human", false, {}, "seat 0"},
        {"ai,ai,ai,ai,ai", false, {}, "four seats"},
    };
    for (const SpecCase& c : cases) {
        SCOPED_TRACE(c.text);
        std::string error;
        const auto spec = QuickMatchSpec::parse(c.text, error);
        ASSERT_EQ(spec.has_value(), c.accepted) << error;
        if (spec) {
            EXPECT_EQ(spec->seats, c.seats);
        } else {
            EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        }
    }
}

TEST(QuickMatchSpec, ASpecWithoutSeatsIsRefusedWithExitCodeTwo) {
    engine::RunOptions options("bumpball", "test");
    QuickMatch::addOption(options);
    const char* argv[] = {"bumpball", "--quick-match", "empty,empty,empty,empty"};
    std::ostringstream out;
    std::ostringstream err;
    const auto result = options.parse(3, argv, out, err);
    EXPECT_EQ(result.outcome, engine::RunOptions::Outcome::Exit);
    EXPECT_EQ(result.exitCode, 2);
    // The same options object is parsed twice. This must hold before the good line, or the request
    // checked below could be a leftover from the refused one.
    EXPECT_FALSE(QuickMatch::requested().has_value());
    EXPECT_NE(err.str().find("bad value"), std::string::npos) << err.str();

    const char* good[] = {"bumpball", "--quick-match=human,ai"};
    EXPECT_EQ(options.parse(2, good, out, err).outcome, engine::RunOptions::Outcome::Run);
    ASSERT_TRUE(QuickMatch::requested().has_value());
    EXPECT_EQ(QuickMatch::requested()->seats, (std::array<SeatKind, 4>{H, A, E, E}));
    QuickMatch::setRequested(std::nullopt);
}

namespace {

// The whole game booted headless (splash, menu and game scenes, start-up), as `bumpball
// --headless --quick-match human,ai` runs it.
class QuickMatchGame : public ::testing::Test {
protected:
    void SetUp() override { game = std::make_unique<BootedGame>(engine::testing::caseFolder(BUMPBALL_TEST_TMP)); }
    void TearDown() override {
        // The game goes first, so that its shutdown is over before the echo returns.
        game.reset();
        engine::log::setEchoToStderr(true);
    }
    template <class F>
    bool runUntil(F condition, int maxFrames) {
        return game->runUntil(condition, maxFrames);
    }
    static GameStateID state() { return VelkorGame::Instance()->currentState()->id(); }

    std::unique_ptr<BootedGame> game;
};

} // namespace

TEST_F(QuickMatchGame, ScriptedBallPlaysTwoSeatsToAWinner) {
    std::string error;
    const auto spec = QuickMatchSpec::parse("human,ai,empty,empty", error);
    ASSERT_TRUE(spec) << error;
    QuickMatch::arm(*spec);
    ASSERT_TRUE(runUntil([] { return GameController::ingameRunning(); }, 600)) << "the quick match never started";
    EXPECT_EQ(state(), GameStateID::Play);
    EXPECT_EQ(Teams::getTotalPlayerCount(), 2);
    const std::vector<Player*> red = Teams::get(TeamID::red)->players();
    const std::vector<Player*> blue = Teams::get(TeamID::blue)->players();
    ASSERT_EQ(red.size(), 1u);
    ASSERT_EQ(blue.size(), 1u);
    EXPECT_FALSE(red[0]->aiControlled());
    EXPECT_TRUE(blue[0]->aiControlled());
    EXPECT_EQ(red[0]->input->inputArea, InputArea::Left);

    MatchEventLog log;
    bool endGameWaitRequested = false;
    AllStates::endGameWaitState->enterStateEvent.add(&endGameWaitRequested, [&] { endGameWaitRequested = true; });

    // Five rounds: at each kick-off the script pushes the ball along the pitch into the goal
    // box at +x, which credits red.
    for (int goal = 1; goal <= VictoryCondition::DEFAULT_GOAL_LIMIT; ++goal) {
        SCOPED_TRACE("goal " + std::to_string(goal));
        // Waits for the kick-off of this very round. The 10 s allowed at 60 frames a second must
        // cover the 4.5 s pause after the previous goal.
        ASSERT_TRUE(runUntil([&] { return log.count("roundStarted") == goal; }, 60 * 10));
        engine::Transform* ball = PhysicsBall::InstanceTransform();
        ASSERT_NE(ball, nullptr);
        ASSERT_TRUE(runUntil(
            [&] {
                // Checked before the push, so the ball is left alone once the round has ended.
                if (log.count("roundEnded") == goal) {
                    return true;
                }
                ball->setPosition(ball->position() + glm::vec3(0.25f, 0.0f, 0.0f));
                // Clears the speed left by bounces or kicks, so the ball advances by the 0.25
                // steps and does not drift off the line to the goal.
                if (engine::Rigidbody* body = PhysicsBall::InstanceBody()) {
                    body->setVelocity(glm::vec3(0.0f));
                }
                return false;
            },
            60 * 3));
        EXPECT_EQ(Scores::getScore(TeamID::red), goal);
        EXPECT_EQ(Scores::getScore(TeamID::blue), 0);
    }

    ASSERT_TRUE(runUntil([&] { return endGameWaitRequested; }, 60 * 5));
    EXPECT_EQ(VictoryCondition::winner(), TeamID::red);
    // The literal counts and the index 4 below fit a goal limit of 5 and have to change along with
    // DEFAULT_GOAL_LIMIT.
    EXPECT_EQ(log.count("postRound"), 5);
    EXPECT_EQ(log.count("preRound"), 4) << "no sixth round";
    // Indexes start at 0, so 4 is the deciding round. Its pause is 2.5 s, against 4.5 s after the
    // four rounds that lead to another kick-off.
    EXPECT_SPAN(log.timeOf("postRound", 4) - log.timeOf("roundEnded", 4), 2.5f);
    for (int round = 0; round < 4; ++round) {
        EXPECT_SPAN(log.timeOf("postRound", round) - log.timeOf("roundEnded", round), 4.5f);
    }
    AllStates::endGameWaitState->enterStateEvent.remove(&endGameWaitRequested);
}
