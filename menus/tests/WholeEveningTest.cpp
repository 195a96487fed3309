// A whole evening in the booted game on the simulated clock, driven only by keys, a pad and
// clicks: two seats join through their controls, a match is played to the goal limit (the goals
// pushed in by the test), the end-game screen is waited out, the rematch starts from the
// post-game screen, the players back out through the pause screen and answer the quit prompt.
// After every state exit the bus holds exactly the listeners it held after the first one, and
// each screen listens with exactly what it listened with the first time.
#include "app/AllStates.h"
#include "app/AppSuspension.h"
#include "app/BackStack.h"
#include "app/EventManager.h"
#include "app/GameInitialization.h"
#include "app/GameState.h"
#include "app/VelkorGame.h"
#include "input/GamepadSeats.h"
#include "match/GameController.h"
#include "match/Player.h"
#include "match/Scores.h"
#include "match/Teams.h"
#include "match/VictoryCondition.h"
#include "menus/PlayerSelectScript.h"
#include "persistence/IntContainer.h"
#include "menus/tests/MenuPicture.h"
#include "physics/PhysicsBall.h"
#include "uikit/QuitPrompt.h"

#include "engine/core/Transform.h"
#include "engine/input/tests/SdlEvents.h"
#include "engine/physics/Rigidbody.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

constexpr VelkorEvent kCommands[] = {VelkorEvent::Back,    VelkorEvent::Forward, VelkorEvent::PreGame,
                                     VelkorEvent::Options, VelkorEvent::Play,    VelkorEvent::Tutorial,
                                     VelkorEvent::PlayerDeath};

using Counts = std::map<std::string, int>;

Counts busCounts() {
    Counts counts;
    for (VelkorEvent e : kCommands) {
        counts[velkorEventName(e)] = EventManager::listenerCount(e);
    }
    counts["suspendingApp"] = AppSuspension::suspendingAppEvent.listenerCount();
    return counts;
}

class WholeEvening : public MenuPicture {
protected:
    void SetUp() override {
        MenuPicture::SetUp();
        GameInitialization::gameStartCountData->data = 2; // a returning player: no first-run tutorial
        for (const auto& [id, state] : AllStates::states()) {
            GameState* s = state;
            s->exitStateEvent.add(&m_exitKey, [this, s] { onExit(*s); });
            s->enterStateEvent.add(&m_enterKey, [this, s] { onEnter(*s); });
        }
        GameController::roundStartedEvent.add(&m_roundKey, [this] { m_roundInPlay = true; });
        GameController::roundEndedEvent.add(&m_roundKey, [this] { m_roundInPlay = false; });
    }

    static GameStateID state() { return VelkorGame::Instance()->currentState()->id(); }
    bool reach(GameStateID _state, int _frames = 90) { return MenuPicture::reach(gameStateName(_state), _frames); }
    // Pushes the ball into blue's goal while a round is in play, until red has _goals.
    bool redScores(int _goals) {
        return game->runUntil(
            [&] {
                if (Scores::getScore(TeamID::red) >= _goals) {
                    return true;
                }
                engine::Transform* ball = PhysicsBall::InstanceTransform();
                if (m_roundInPlay && ball) {
                    ball->setPosition(ball->position() + glm::vec3(0.25f, 0.0f, 0.0f));
                    if (engine::Rigidbody* body = PhysicsBall::InstanceBody()) {
                        body->setVelocity(glm::vec3(0.0f));
                    }
                }
                return false;
            },
            60 * 12);
    }

    std::vector<std::string> exits;
    std::vector<Counts> countsAtExit;
    std::map<GameStateID, Counts> firstCountsIn;
    std::vector<std::string> doubled;

private:
    void onExit(const GameState& _state) {
        exits.push_back(gameStateName(_state.id()));
        countsAtExit.push_back(busCounts());
    }
    void onEnter(const GameState& _state) {
        const Counts now = busCounts();
        auto [it, first] = firstCountsIn.emplace(_state.id(), now);
        if (!first && it->second != now) {
            doubled.push_back(gameStateName(_state.id()));
        }
    }

    int m_exitKey = 0;
    int m_enterKey = 0;
    int m_roundKey = 0;
    bool m_roundInPlay = false;
};

} // namespace

TEST_F(WholeEvening, FromTheSeatsThroughAMatchAndARematchToTheQuitPrompt) {
    // Two seats: red's by its key, blue's by the first pad; the goal limit down to 2.
    key(SDLK_c);
    pad(11, SDL_CONTROLLER_BUTTON_A);
    ASSERT_NE(PlayerSelectScript::ofSeat(0)->player(), nullptr);
    ASSERT_NE(PlayerSelectScript::ofSeat(1)->player(), nullptr);
    EXPECT_EQ(GamepadSeats::padOf(1), 0);
    for (int i = 0; i < 3; ++i) {
        click(-112, -240); // the goal limit's minus
        frames(5);
    }
    ASSERT_EQ(VictoryCondition::targetGoalCount(), 2);
    frames(20);
    photo("evening-seats");

    key(SDLK_RETURN);
    ASSERT_TRUE(reach(GameStateID::Play));
    ASSERT_TRUE(redScores(1));
    frames(30);
    photo("evening-goal");
    ASSERT_TRUE(redScores(2));
    ASSERT_TRUE(reach(GameStateID::EndGameWait, 60 * 5));
    EXPECT_EQ(VictoryCondition::winner(), TeamID::red);

    // Waited out, untouched: the post-game screen comes after the longest wait.
    const int waited = [&] {
        int n = 0;
        while (state() == GameStateID::EndGameWait && n < 60 * 10) {
            game->eng().runFrame();
            ++n;
        }
        return n;
    }();
    ASSERT_EQ(state(), GameStateID::PostGame);
    EXPECT_NEAR(waited / 60.0, 8.0, 0.1);
    frames(20);
    photo("evening-post-game");

    key(SDLK_RETURN); // the rematch has the focus
    ASSERT_TRUE(reach(GameStateID::Play));
    EXPECT_EQ(Scores::getScore(TeamID::red), 0);
    EXPECT_EQ(Teams::getTotalPlayerCount(), 2) << "the same two seats";
    frames(60 * 3);
    photo("evening-rematch");

    back();
    ASSERT_TRUE(reach(GameStateID::Pause));
    frames(30);
    click(120, -60); // the pause screen's way back to the seats
    ASSERT_TRUE(reach(GameStateID::PreGame));
    EXPECT_FALSE(GameController::ingameRunning());
    for (int seat : {0, 1}) {
        const Player* p = PlayerSelectScript::ofSeat(seat)->player();
        ASSERT_NE(p, nullptr) << seat;
        EXPECT_NE(p->character(), nullptr) << "back on the pitch for the seat screen";
    }

    back();
    ASSERT_NE(QuitPrompt::current(), nullptr);
    frames(30);
    click(125, -100); // the cross: stay
    frames(30);
    EXPECT_EQ(QuitPrompt::current(), nullptr);
    EXPECT_FALSE(game->eng().quitRequested());
    back();
    ASSERT_NE(QuitPrompt::current(), nullptr);
    frames(30);
    click(-125, -100); // the check: quit
    EXPECT_TRUE(game->eng().quitRequested());

    const std::vector<std::string> expected = {"PreGame", "Play", "EndGameWait", "AnyGameState", "PostGame",
                                               "Play", "Pause", "AnyGameState"};
    std::vector<std::string> leaves;
    for (const std::string& e : exits) {
        if (e != "AnyMenuState") {
            leaves.push_back(e);
        }
    }
    EXPECT_EQ(leaves, expected);
    ASSERT_FALSE(countsAtExit.empty());
    for (std::size_t i = 1; i < countsAtExit.size(); ++i) {
        EXPECT_EQ(countsAtExit[i], countsAtExit[0]) << "after leaving " << exits[i];
    }
    EXPECT_TRUE(doubled.empty()) << "a screen listened twice: " << (doubled.empty() ? "" : doubled.front());
}
