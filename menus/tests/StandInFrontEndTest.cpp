// The stand-in front end in the booted game, headless on the simulated clock: seats joined and
// left by their keys, kick-off refused with nobody seated, the computer opponent for an empty
// team, Escape, the winner banner and the way back to the seats.
#include "app/BackStack.h"
#include "app/GameInitialization.h"
#include "app/InitSceneLoader.h"
#include "app/tests/BootedGame.h"
#include "match/Player.h"
#include "persistence/IntContainer.h"
#include "scripted/QuickMatch.h"
#include "match/tests/MatchWorld.h"
#include "menus/standin/JoinScreen.h"
#include "scripted/MatchCycle.h"
#include "menus/standin/ScoreOverlay.h"
#include "physics/BaseCharacter.h"

#include "uikit/QuitPrompt.h"
#include "engine/input/InputSystem.h"
#include "engine/input/tests/SdlEvents.h"

#include <SDL_events.h>

namespace {

// Fixture that boots the whole game into a per-test folder, waits for the seat screen, then lets a
// test act as a player. Input goes in as SDL events through tap, tapBack and clickUi, and each of
// them runs the frames that let the game react. Results are read back from game-wide state such as
// the current state, Teams and Scores, and from the views of JoinScreen and ScoreOverlay. SetUp
// has to finish before a helper is used, because eng, input and cycle are null until then.
class StandInGame : public ::testing::Test {
protected:
    void SetUp() override {
        folder = engine::testing::caseFolder(BUMPBALL_TEST_TMP);
        // SetUp runs on the fully constructed fixture, so this virtual call reaches a derived
        // class's beforeBoot. The same call from the fixture's constructor would not.
        game = std::make_unique<BootedGame>(folder, BootedGame::Options{.width = 1280, .height = 720,
                                                                        .beforeBoot = [this](engine::Engine&) { beforeBoot(); }});
        eng = &game->eng();
        input = game->input;
        // Both conditions must hold in the same frame, within 600 frames. A failed ASSERT in SetUp
        // keeps the test body from running, so the tests need not check for a booted game
        // themselves.
        ASSERT_TRUE(runUntil([] { return MatchCycle::isGameReady() && !InitSceneLoader::isSplashShown(); }, 60 * 10))
            << "the seat screen never came up";
        // A returning player: no first-run tutorial between the seats and the kick-off.
        GameInitialization::gameStartCountData->data = 2;
        cycle = engine::findObjectOfType<MatchCycle>();
        ASSERT_NE(cycle, nullptr) << "the menu scene carries the stand-in front end";
    }
    void TearDown() override {
        // Ends the life of the booted game; eng, input and cycle point into it and must not be
        // used after this.
        game.reset();
        engine::log::setEchoToStderr(true);
    }
    // Before the game boots, as the command line would be.
    virtual void beforeBoot() {}

    // Runs frames until the condition holds, giving up after maxFrames. The condition is checked
    // before each frame, so one that already holds costs no frame.
    template <class F>
    bool runUntil(F condition, int maxFrames) {
        for (int i = 0; i < maxFrames && !condition(); ++i) {
            eng->runFrame();
        }
        // Asks once more, which also counts a condition met by the very last frame. After a
        // success the condition is therefore evaluated twice in a row and has to give the same
        // answer again.
        return condition();
    }
    // A key pressed for one frame and let go on the next.
    void tap(SDL_Keycode sym) {
        send(true, sym);
        eng->runFrame();
        send(false, sym);
        eng->runFrame();
    }
    // Escape once the back key has rested from its last press (it ignores presses meanwhile).
    void tapBack() {
        // The null check comes first so that isCoolingDown is not called while there is no back
        // stack. A failed ASSERT leaves only this helper, before Escape is sent; the calling test
        // carries on.
        ASSERT_TRUE(runUntil([] { return BackStack::myInstance() && !BackStack::myInstance()->isCoolingDown(); },
                             60))
            << "the menu scene carries a back stack";
        tap(SDLK_ESCAPE);
    }
    // A mouse click at a UI point (origin at the screen centre, y up) of the 1280 x 720 screen.
    void clickUi(glm::vec2 _ui) {
        // SDL counts pixels from the top left with y down, so y is subtracted from the centre. The
        // pause button at (120, -60) becomes pixel (760, 420).
        const int x = 640 + static_cast<int>(_ui.x);
        const int y = 360 - static_cast<int>(_ui.y);
        // The pointer is moved to the spot before the button goes down. Press and release fall in
        // separate frames, so the game sees the button held for one frame.
        input->handleSdlEvent(engine::input::test::mouseMotion(x, y));
        input->handleSdlEvent(engine::input::test::mouseButton(true, x, y));
        eng->runFrame();
        input->handleSdlEvent(engine::input::test::mouseButton(false, x, y));
        eng->runFrame();
    }
    static GameStateID state() { return VelkorGame::Instance()->currentState()->id(); }
    // An empty seat is neither human nor computer: humanIn and computerIn both return false for
    // it, so one is not the opposite of the other.
    static bool humanIn(int seat) {
        const Player* p = MatchCycle::playerInSeat(seat);
        return p && !p->aiControlled();
    }
    static bool computerIn(int seat) {
        const Player* p = MatchCycle::playerInSeat(seat);
        return p && p->aiControlled();
    }

    std::filesystem::path folder;
    // Owns the booted game. The raw pointers below are borrowed from it and are filled in by
    // SetUp.
    std::unique_ptr<BootedGame> game;
    engine::testing::TestEngine* eng = nullptr;
    engine::input::InputSystem* input = nullptr;
    MatchCycle* cycle = nullptr;

private:
    void send(bool down, SDL_Keycode sym) {
        // Zeroing the event leaves repeat at 0, so the press counts as a fresh one and not as a
        // held key repeating. Just the key symbol is filled in; the scancode stays 0.
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.sym = sym;
        input->handleSdlEvent(e);
    }
};

// The index is the seat number. Seats 0 and 2 are red, 1 and 3 blue, so SDLK_c and SDLK_q pressed
// by name in the tests are the two red seats.
constexpr SDL_Keycode SEAT_KEYS[4] = {SDLK_c, SDLK_n, SDLK_q, SDLK_i}; // the default bindings

} // namespace

TEST_F(StandInGame, EachSeatKeyJoinsItsSeatAndLeavesItAgain) {
    const TeamID teams[4] = {TeamID::red, TeamID::blue, TeamID::red, TeamID::blue};
    for (int seat = 0; seat < 4; ++seat) {
        SCOPED_TRACE("seat " + std::to_string(seat));
        tap(SEAT_KEYS[seat]);
        ASSERT_TRUE(humanIn(seat));
        const Player* p = MatchCycle::playerInSeat(seat);
        EXPECT_EQ(p->myTeam()->id(), teams[seat]);
        EXPECT_NE(p->character(), nullptr) << "a joined seat shows its character on the pitch";
        EXPECT_EQ(JoinScreen::currentView().seats[static_cast<std::size_t>(seat)].look, JoinScreen::SeatLook::joined);
    }
    EXPECT_EQ(Teams::getTotalPlayerCount(), 4);
    EXPECT_EQ(JoinScreen::currentView().seats[0].key, "C");

    tap(SDLK_q);
    EXPECT_EQ(MatchCycle::playerInSeat(2), nullptr);
    // Red held seats 0 and 2; with seat 2 left, one player remains.
    EXPECT_EQ(Teams::get(TeamID::red)->playerCount(), 1);
    EXPECT_EQ(JoinScreen::currentView().seats[2].look, JoinScreen::SeatLook::open);
    tap(SDLK_q);
    EXPECT_TRUE(humanIn(2)) << "the seat can be taken again";
    EXPECT_EQ(state(), GameStateID::PreGame) << "joining never starts the match";
}

TEST_F(StandInGame, PlayIsRefusedWhileNobodySits) {
    for (SDL_Keycode play : {SDLK_RETURN, SDLK_SPACE}) {
        tap(play);
        EXPECT_EQ(state(), GameStateID::PreGame);
        EXPECT_FALSE(GameController::ingameRunning());
    }
    // Calls startMatch directly, so the refusal is shown to lie in it and not just in the handling
    // of the play keys.
    EXPECT_FALSE(cycle->startMatch());
    EXPECT_FALSE(JoinScreen::currentView().canPlay);
    EXPECT_EQ(Teams::getTotalPlayerCount(), 0) << "no computer players for an empty pitch";

    tap(SDLK_c);
    tap(SDLK_c); // joined and left again
    tap(SDLK_RETURN);
    EXPECT_EQ(state(), GameStateID::PreGame);
}

// All the cases run in one booted game, one after another, so each must hand the next an empty
// seat screen.
TEST_F(StandInGame, AComputerTakesTheFirstSeatOfAnEmptyTeamAtKickOff) {
    struct Case {
        std::vector<int> joined;
        int computerSeat; // -1: nobody added
    };
    // The computer goes to the lower seat of the team nobody joined. With only seat 2 taken, blue
    // is empty and its first seat is 1; with 1 and 3 taken, red is empty and gets 0. With 0 and 1
    // taken both teams have a player, hence -1.
    const Case cases[] = {
        {{0}, 1}, {{2}, 1}, {{0, 2}, 1}, {{1}, 0}, {{3}, 0}, {{1, 3}, 0}, {{0, 1}, -1}, {{2, 3}, -1}, {{0, 1, 2, 3}, -1},
    };
    for (const Case& c : cases) {
        std::string name;
        for (int seat : c.joined) {
            name += std::to_string(seat) + " ";
        }
        SCOPED_TRACE("joined " + name);
        for (int seat : c.joined) {
            tap(SEAT_KEYS[seat]);
        }
        // Read before kick-off: the seat is already decided, and shown on the seat screen, while
        // it is still empty.
        EXPECT_EQ(MatchCycle::seatForComputerOpponent(), c.computerSeat);
        if (c.computerSeat >= 0) {
            EXPECT_EQ(JoinScreen::currentView().seats[static_cast<std::size_t>(c.computerSeat)].look,
                      JoinScreen::SeatLook::computerAtKickOff);
        }
        tap(SDLK_SPACE);
        ASSERT_TRUE(runUntil([] { return state() == GameStateID::Play; }, 30)) << "after the seats' exit";
        EXPECT_TRUE(GameController::ingameRunning());
        for (int seat : c.joined) {
            EXPECT_TRUE(humanIn(seat)) << seat;
        }
        // For {0, 2} this is 2 + 1 = 3 players, for {0, 1} it is 2 + 0 = 2.
        const int expectedPlayers = static_cast<int>(c.joined.size()) + (c.computerSeat >= 0 ? 1 : 0);
        EXPECT_EQ(Teams::getTotalPlayerCount(), expectedPlayers);
        if (c.computerSeat >= 0) {
            EXPECT_TRUE(computerIn(c.computerSeat));
        }

        // Escape pauses; the pause screen's menu button goes back to the seats, the match
        // cleared, the computer gone, the people still seated.
        tapBack();
        ASSERT_TRUE(runUntil([] { return state() == GameStateID::Pause; }, 30));
        // The click aims at a fixed point, so the pause screen gets 30 frames to open first.
        eng->frames(30);
        clickUi({120, -60}); // the pause screen's menu button
        ASSERT_TRUE(runUntil([] { return state() == GameStateID::PreGame; }, 30));
        EXPECT_FALSE(GameController::ingameRunning());
        EXPECT_EQ(PhysicsBall::InstanceTransform(), nullptr);
        EXPECT_EQ(Teams::getTotalPlayerCount(), static_cast<int>(c.joined.size()));
        for (int seat : c.joined) {
            ASSERT_TRUE(humanIn(seat));
            EXPECT_NE(MatchCycle::playerInSeat(seat)->character(), nullptr) << "back on the pitch for the seat screen";
            tap(SEAT_KEYS[seat]); // leave for the next case
        }
        // Fatal on purpose: a player left over would change which team is empty in the following
        // cases.
        ASSERT_EQ(Teams::getTotalPlayerCount(), 0);
    }
    // Escape was pressed once in every case to pause, and none of those presses may have asked to
    // quit.
    EXPECT_FALSE(eng->quitRequested());
    tapBack();
    ASSERT_NE(QuitPrompt::current(), nullptr) << "Escape on the seat screen asks first";
    eng->frames(30);
    clickUi({-125, -100}); // the check
    EXPECT_TRUE(eng->quitRequested());
}

// With a goal limit of 1, a single goal carries the game from Play through EndGameWait to
// PostGame. Only seat 0 joins, so the computer takes seat 1 as the opponent.
TEST_F(StandInGame, TheWinnerBannerShowsThenTheSeatsComeBackForARematch) {
    VictoryCondition::setTargetGoalCount(1);
    tap(SDLK_c);
    tap(SDLK_RETURN);
    ASSERT_TRUE(runUntil([] { return state() == GameStateID::Play; }, 30));
    ScoreOverlay* overlay = engine::findObjectOfType<ScoreOverlay>();
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->currentView().red, 0);

    // Red's goal: the ball pushed along the pitch into the box at +x once the round is on.
    ASSERT_TRUE(runUntil([] { return GameController::ingameRunning() && PhysicsBall::InstanceTransform(); }, 60));
    ASSERT_TRUE(runUntil([&] { return !overlay->currentView().ready; }, 60 * 5));
    EXPECT_GE(overlay->currentView().goAge, 0.0f) << "GO! at kick-off";
    ASSERT_TRUE(runUntil(
        [&] {
            // Checked before the push, so the ball is left alone once the goal counts, including
            // on runUntil's closing call.
            if (Scores::getScore(TeamID::red) == 1) {
                return true;
            }
            if (engine::Transform* ball = PhysicsBall::InstanceTransform()) {
                // A quarter unit per call over 180 frames allows about 45 units of travel. The
                // velocity is zeroed so that the ball's own motion does not add to the push.
                ball->setPosition(ball->position() + glm::vec3(0.25f, 0.0f, 0.0f));
                if (engine::Rigidbody* body = PhysicsBall::InstanceBody()) {
                    body->setVelocity(glm::vec3(0.0f));
                }
            }
            return false;
        },
        60 * 3));
    EXPECT_EQ(overlay->currentView().goalBy, TeamID::red) << "the goal banner in red";
    EXPECT_EQ(overlay->currentView().red, 1);

    ASSERT_TRUE(runUntil([] { return state() == GameStateID::EndGameWait; }, 60 * 5));
    const auto banner = cycle->winnerBanner();
    ASSERT_TRUE(banner.has_value());
    EXPECT_EQ(banner->winner, TeamID::red);
    EXPECT_TRUE(overlay->currentView().winner.has_value());

    eng->frames(15);
    clickUi({0, 0});
    EXPECT_EQ(state(), GameStateID::EndGameWait) << "a tap in the first moments is ignored";
    // The first click comes 15 frames into the wait, the second after 15 + 2 + 30 = 47, so clicks
    // must start to count somewhere between the two.
    eng->frames(30);
    clickUi({0, 0});
    ASSERT_EQ(state(), GameStateID::PostGame) << "a later tap skips the rest of the wait";
    eng->runFrame();
    EXPECT_FALSE(GameController::ingameRunning());
    EXPECT_TRUE(humanIn(0)) << "still seated";
    // Unlike the way back through the pause screen, which removes the computer, the end of a match
    // keeps it seated.
    EXPECT_TRUE(computerIn(1)) << "the opponent stays for the rematch";

    eng->frames(10);
    tap(SDLK_RETURN); // the rematch button has the focus
    ASSERT_TRUE(runUntil([] { return state() == GameStateID::Play; }, 30)) << "a rematch is one key away";
    EXPECT_TRUE(computerIn(1));
    EXPECT_EQ(overlay->currentView().red, 0);
}

namespace {

// As `bumpball --quick-match human`: the flag is up before the game boots.
class StandInScriptedRun : public StandInGame {
protected:
    void beforeBoot() override {
        // Only seat 0 is named; the others keep what a fresh QuickMatchSpec holds.
        QuickMatchSpec spec;
        spec.seats[0] = SeatKind::human;
        QuickMatch::setRequested(spec);
    }
};

} // namespace

// SetUp still finds the cycle in the scene, so the front end is present but disabled. The keys
// that join a seat and start a match in the other tests must change nothing here.
TEST_F(StandInScriptedRun, LeavesTheSeatsAndTheStatesAlone) {
    EXPECT_FALSE(MatchCycle::isWanted());
    EXPECT_FALSE(cycle->enabled());
    EXPECT_FALSE(cycle->gameObject().getComponent<JoinScreen>()->enabled());
    EXPECT_FALSE(cycle->gameObject().getComponent<ScoreOverlay>()->enabled());
    tap(SDLK_c);
    tap(SDLK_RETURN);
    EXPECT_EQ(Teams::getTotalPlayerCount(), 0);
    EXPECT_EQ(state(), GameStateID::PreGame);
    tapBack();
    EXPECT_FALSE(eng->quitRequested());
}
