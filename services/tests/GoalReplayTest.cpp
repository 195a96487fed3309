// The goal replay in a whole booted game on the simulated clock: the buttons come after a goal's
// celebration and go at the next round, a replay freezes the match and any seat's button ends
// it, the pause screen plays the goal too, and a match with a replay ends exactly as one without.
#include "services/ReplayButtons.h"
#include "services/ReplaySharing.h"

#include "app/AllStates.h"
#include "app/PauseGameState.h"
#include "app/VelkorGame.h"
#include "app/tests/BootedGame.h"
#include "app/GameInitialization.h"
#include "match/GameController.h"
#include "match/GoalTracker.h"
#include "match/Player.h"
#include "match/VictoryCondition.h"
#include "physics/BaseCharacter.h"
#include "physics/PhysicsBall.h"
#include "scripted/QuickMatch.h"

#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/tests/CaseFolder.h"
#include "engine/core/Unattended.h"
#include "engine/input/tests/SdlEvents.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace {

// What two runs of a match are compared by. Goal times and scorers are filled side by side by one
// listener, so entry i of both vectors is the same goal; finalPlaces is indexed by player index,
// not by the order in which characters are found.
struct MatchOutcome {
    std::vector<double> goalTimes; // game time
    std::vector<TeamID> scorers;
    std::array<glm::vec3, 4> finalPlaces{};
    glm::vec3 ballPlace{0.0f};
    TeamID winner = TeamID::none;
};

// Reads the button's own switch, so a hidden parent does not count. An empty reference reads as
// not active.
bool active(const engine::Ref<WatchReplayButton>& _b) { return _b && _b->gameObject().activeSelf(); }

// Boots a real game with four AI seats and counts what the match announces. The counters only grow
// during a case, so tests wait on them rather than on single frames.
class GoalReplay : public ::testing::Test {
protected:
    void SetUp() override {
        // Seeded before the boot, so that every SetUp starts from the same random sequence. The
        // last comparison of two matches rests on this.
        engine::Random::seed(7);
        game = std::make_unique<BootedGame>(engine::testing::caseFolder(BUMPBALL_TEST_TMP),
                                            BootedGame::Options{.width = 1280, .height = 720});
        ASSERT_TRUE(game->runUntil([] { return GameInitialization::isInitialized(); }, 900));
        // With a target of two, the first goal cannot decide the match, so a further round follows
        // the first celebration and the tests can wait for it.
        VictoryCondition::setTargetGoalCount(2);
        std::string error;
        QuickMatch::arm(*QuickMatchSpec::parse("ai,ai,ai,ai", error));
        ASSERT_TRUE(game->runUntil([] { return GameController::ingameRunning(); }, 900));
        sharing = engine::findObjectOfType<ReplaySharing>();
        ASSERT_NE(sharing, nullptr);
        ASSERT_NE(sharing->buttons.get(), nullptr);
        // The fixture's address is the key under which each listener is added, and TearDown
        // removes it by the same key. The listeners go on once the match is running, so starts
        // announced before that are not counted.
        GoalTracker::goalTriggered.add(this, [this](TeamID _t) {
            outcome.goalTimes.push_back(engine::Time::timePrecise());
            outcome.scorers.push_back(_t);
        });
        GameController::postRoundGoalTextEndEvent.add(this, [this] { ++celebrationsOver; });
        GameController::roundStartedEvent.add(this, [this] { ++roundsStarted; });
    }
    // The listeners go first, as they write into this fixture, and the game after them. One test
    // calls this by hand and then SetUp again, so the pair has to work more than once on the same
    // object.
    void TearDown() override {
        GoalTracker::goalTriggered.remove(this);
        GameController::postRoundGoalTextEndEvent.remove(this);
        GameController::roundStartedEvent.remove(this);
        game.reset();
    }
    void press(SDL_Keycode _key, bool _down) {
        game->input->handleSdlEvent(engine::input::test::keyEvent(_down, _key));
    }
    bool untilFirstCelebrationIsOver() {
        return game->runUntil([this] { return celebrationsOver > 0; }, 60 * 300);
    }
    // Plays until there is a winner, then reads the places at that very frame. The result is a
    // copy, so outcome can be cleared for a second match without touching the first result.
    MatchOutcome playToTheEnd() {
        EXPECT_TRUE(game->runUntil([] { return VictoryCondition::winner() != TeamID::none; }, 60 * 900));
        for (BaseCharacter* c : engine::findObjectsOfType<BaseCharacter>()) {
            // The index is checked before it is used on the four-entry array; characters without a
            // player, or with an index outside 0 to 3, are passed over.
            if (const Player* p = c->player(); p && p->playerIndex() >= 0 && p->playerIndex() < 4) {
                outcome.finalPlaces[static_cast<std::size_t>(p->playerIndex())] = c->transform().position();
            }
        }
        if (engine::Transform* ball = PhysicsBall::InstanceTransform()) {
            outcome.ballPlace = ball->position();
        }
        outcome.winner = VictoryCondition::winner();
        return outcome;
    }

    std::unique_ptr<BootedGame> game;
    ReplaySharing* sharing = nullptr;
    MatchOutcome outcome;
    int celebrationsOver = 0;
    int roundsStarted = 0;
};


} // namespace

TEST_F(GoalReplay, AfterTheCelebrationTheButtonsOfferTheGoalAndAReplayFreezesTheMatchUntilASeatPresses) {
    ASSERT_TRUE(untilFirstCelebrationIsOver());
    auto& buttons = sharing->buttons->buttons;
    ASSERT_EQ(buttons.size(), 2u);
    EXPECT_TRUE(active(buttons[0]));
    EXPECT_TRUE(active(buttons[1]));
    ASSERT_TRUE(sharing->recorder().hasGoal());
    const auto& goal = sharing->recorder().lastGoal();
    EXPECT_GT(goal.back().time - goal.front().time, 4.0f) << "a run-up of several seconds";
    // The recorder keeps a limited span, so a long round is cut to its last SECONDS; the extra
    // 0.01 allows for rounding in the float times.
    EXPECT_LE(goal.back().time - goal.front().time, ReplayRecorder::SECONDS + 0.01f);

    const glm::vec3 ballBefore = PhysicsBall::InstanceTransform()->position();
    const double gameTimeBefore = engine::Time::timePrecise();
    sharing->UI_playReplay();
    ASSERT_TRUE(sharing->replaying());
    game->frames(90); // 1.5 s of the screen, 0.75 s of the goal
    EXPECT_TRUE(sharing->replaying());
    // A frame moves the replay by 1/60 * 0.5, about 0.008 s, so the tolerance of 0.02 allows for
    // roughly two frames. The position moves although the time scale is 0, so the replay cannot be
    // running on scaled game time.
    EXPECT_NEAR(sharing->player().position(), 0.75f, 0.02f) << "half speed";
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    // Compared exactly, not nearly: even one frame of game time slipping through would move the
    // rest of the match.
    EXPECT_EQ(engine::Time::timePrecise(), gameTimeBefore) << "the match stands still";
    EXPECT_EQ(PhysicsBall::InstanceTransform()->position(), ballBefore) << "the live ball stays where it was";
    EXPECT_TRUE(sharing->banner && sharing->banner->activeSelf()) << "the REPLAY banner";
    EXPECT_FALSE(active(buttons[0])) << "no buttons over the replay";

    press(SDLK_q, true); // seat 2's button
    game->frames(1);
    // The key is released after the replay has ended, so that it is not still held when the match
    // goes on.
    press(SDLK_q, false);
    EXPECT_FALSE(sharing->replaying()) << "any seat's button ends it";
    EXPECT_FALSE(sharing->banner->activeSelf());
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    game->frames(15);
    EXPECT_TRUE(active(buttons[0])) << "the offer stands until the next round";

    // The count is taken now and compared with later, since earlier rounds may already have raised
    // it. Waiting for more than zero could pass at once.
    const int rounds = roundsStarted;
    ASSERT_TRUE(game->runUntil([&] { return roundsStarted > rounds; }, 60 * 10));
    // A third of a second, enough for the buttons to shrink away before they switch off.
    game->frames(20);
    EXPECT_FALSE(active(buttons[0]));
    EXPECT_FALSE(active(buttons[1]));
    sharing->UI_playReplay();
    EXPECT_FALSE(sharing->replaying()) << "the in-match button does nothing once the next round runs";
}

TEST_F(GoalReplay, AReplayLeftAloneEndsByItselfAfterTwiceTheRecordedTime) {
    ASSERT_TRUE(untilFirstCelebrationIsOver());
    sharing->UI_playReplay();
    ASSERT_TRUE(sharing->replaying());
    const float length = sharing->player().length();
    int frames = 0;
    // The frame limit, 30 s, ends the loop if the replay does not stop; the length check below
    // then fails instead of the test hanging.
    while (sharing->replaying() && frames < 60 * 30) {
        game->frames(1);
        ++frames;
    }
    // At half speed 5 s of recording would take 10 s, or 600 frames. The 0.05 s allowed is three
    // frames.
    EXPECT_NEAR(frames / 60.0f, length / ReplaySharing::PLAYBACK_SPEED, 0.05f);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(GoalReplay, ThePauseScreenPlaysTheLastGoalAndComesBackAfterIt) {
    ASSERT_TRUE(untilFirstCelebrationIsOver());
    int prepared = 0;
    // Waits for the next round to be prepared, so the pause falls while the kick-off banner shows.
    // The local counter's address serves as the key, and the listener goes again before the
    // counter does.
    GameController::preRoundEvent.add(&prepared, [&prepared] { ++prepared; });
    ASSERT_TRUE(game->runUntil([&] { return prepared > 0; }, 60 * 10));
    GameController::preRoundEvent.remove(&prepared);
    game->frames(30); // the kick-off banner is up
    engine::GameObject* kickOffBanner = engine::findObject("UI Root/RoundBanner/Labels");
    ASSERT_NE(kickOffBanner, nullptr);
    const bool bannerUp = kickOffBanner->activeSelf();
    // Without the banner up, the later checks that it is hidden and brought back would prove
    // nothing.
    ASSERT_TRUE(bannerUp);
    VelkorGame::goToState(AllStates::pauseGameState, false, true);
    game->frames(30);
    ASSERT_TRUE(GameController::paused());
    ASSERT_NE(sharing->pauseButtons.get(), nullptr);
    EXPECT_TRUE(active(sharing->pauseButtons->buttons.at(0)));
    engine::GameObject* pauseScreen = engine::findObject("UI Root/PauseScreen");
    ASSERT_NE(pauseScreen, nullptr);

    // Two entries start the replay, one for the match and one for the pause screen. While paused
    // the first must be refused and the second accepted.
    sharing->UI_playReplay();
    EXPECT_FALSE(sharing->replaying()) << "the in-match button is not the pause screen's";
    sharing->UI_playReplayFromPause();
    ASSERT_TRUE(sharing->replaying());
    game->frames(2);
    EXPECT_FALSE(pauseScreen->activeSelf()) << "the pause screen makes way for the replay";
    EXPECT_FALSE(kickOffBanner->activeSelf()) << "the live moment's banner too";
    EXPECT_TRUE(sharing->banner->activeSelf());
    press(SDLK_c, true);
    game->frames(1);
    press(SDLK_c, false);
    EXPECT_FALSE(sharing->replaying());
    EXPECT_TRUE(GameController::paused());
    // Ending the replay puts back the time scale it found: 0 here because the game is still
    // paused, where a replay started in the match goes back to 1.
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_TRUE(pauseScreen->activeSelf());
    EXPECT_EQ(kickOffBanner->activeSelf(), bannerUp);
    game->frames(15);
    EXPECT_TRUE(active(sharing->pauseButtons->buttons.at(0)));
}

TEST_F(GoalReplay, AMatchWithAReplayEndsExactlyAsOneWithout) {
    ASSERT_TRUE(untilFirstCelebrationIsOver());
    sharing->UI_playReplay();
    ASSERT_TRUE(sharing->replaying());
    game->frames(100);
    press(SDLK_n, true);
    game->frames(1);
    press(SDLK_n, false);
    ASSERT_FALSE(sharing->replaying());
    // The replay after the second goal, if the match goes on, plays to its end.
    const MatchOutcome withReplay = playToTheEnd();

    // A second game within one test. SetUp seeds and boots anew but leaves outcome and
    // celebrationsOver as they are, so both are cleared by hand between the two calls.
    TearDown();
    outcome = {};
    celebrationsOver = 0;
    SetUp();
    const MatchOutcome without = playToTheEnd();

    // Two empty lists would compare equal, so the goals must be there before the comparison means
    // anything.
    ASSERT_GE(withReplay.goalTimes.size(), 2u);
    // Exact equality of doubles is meant. A replay that used up game time or a random number of
    // the match would shift the later goals and places.
    EXPECT_EQ(withReplay.goalTimes, without.goalTimes);
    EXPECT_EQ(withReplay.scorers, without.scorers);
    EXPECT_EQ(withReplay.winner, without.winner);
    for (std::size_t s = 0; s < 4; ++s) {
        EXPECT_EQ(withReplay.finalPlaces[s], without.finalPlaces[s]) << "seat " << s;
    }
    EXPECT_EQ(withReplay.ballPlace, without.ballPlace);
}

TEST_F(GoalReplay, WhereNothingIsDrawnNothingIsRecordedOrOffered) {
    // As the match simulator runs: no poses, nobody at the menus.
    engine::Unattended::set(true);
    const int rounds = roundsStarted;
    ASSERT_TRUE(game->runUntil([&] { return roundsStarted > rounds && celebrationsOver > 0; }, 60 * 300));
    game->frames(60);
    // Both answers are read while the flag is still on, and the flag goes back before they are
    // judged.
    const bool recorded = sharing->recorder().framesInRing() > 0 || sharing->recorder().hasGoal();
    const bool offered = active(sharing->buttons->buttons[0]);
    engine::Unattended::set(false);
    EXPECT_FALSE(recorded);
    EXPECT_FALSE(offered);
}
