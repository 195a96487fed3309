/*
 * Builds a fresh match world around each test and records what the match announces. SetUp()
 * creates the engine, its input and screen, the app's states and, unless a test opts out, the
 * pitch, then runs one frame so that the test body meets started objects. Tests move the app with
 * the state helpers and let time pass only by running frames, since nothing here waits on a real
 * clock. MatchEventLog subscribes to GameController's static events and stamps each raise with
 * game time, so order and spacing can be checked afterwards.
 */
#pragma once
// A headless engine with the app's state tree, the pitch from its template, the teams and the
// touch areas: the match runs as in the game, driven through the states, on the simulated clock
// (1/60 s frames).
#include "engine/core/tests/CaseFolder.h"
#include "app/AllStates.h"
#include "app/AppReset.h"
#include "app/EndGameWaitState.h"
#include "app/PauseGameState.h"
#include "app/PlayGameState.h"
#include "app/PreGameState.h"
#include "app/PostGameState.h"
#include "app/ResumingGameState.h"
#include "app/VelkorGame.h"
#include "input/GamepadSeats.h"
#include "input/TouchAreas.h"
#include "match/GameController.h"
#include "match/GoalTracker.h"
#include "match/PlayerSpawnPoint.h"
#include "match/Scores.h"
#include "match/Team.h"
#include "match/Teams.h"
#include "match/VictoryCondition.h"
#include "physics/PhysicsBall.h"

#include "engine/audio/AudioListener.h"
#include "engine/core/DataFolder.h"
#include "engine/core/Find.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Template.h"
#include "engine/core/Testing.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Screen.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

class MatchWorld : public ::testing::Test {
protected:
    static constexpr float FRAME = 1.0f / 60.0f;

    void SetUp() override {
        // The data folder is switched before the engine and the game are created, so start-up
        // already works on this case's own folder.
        folder = engine::testing::caseFolder(BUMPBALL_TEST_TMP);
        engine::testing::useAsFreshDataFolder(folder);

        eng = std::make_unique<engine::testing::TestEngine>();
        input = eng->addSystem(std::make_unique<engine::input::InputSystem>());
        // Input, screen and touch areas must agree on 1000 x 600: tests give finger positions in
        // these units, and a different size in one of them would shift the touches against the
        // areas.
        input->setScreenSize(1000, 600, 1000, 600);
        engine::Screen::setSize(1000, 600, 1000, 600);
        TouchAreas::initialize(1000, 600);
        Teams::loadTeams();

        engine::createObject("VelkorGame")->addComponent<VelkorGame>();
        AllStates::initializeOutsideFieldInitializers();
        AllStates::setEntryState(AllStates::preGameState);
        VelkorGame::initialize();
        if (withPitch) {
            engine::Template* pitchTemplate = engine::Resources::load("Game/Pitch");
            // A failed ASSERT leaves SetUp() at once: no first frame runs, controller stays null,
            // and gtest skips the test body but still calls TearDown().
            ASSERT_NE(pitchTemplate, nullptr);
            pitch = engine::instantiate(*pitchTemplate);
        }
        eng->runFrame(); // everything starts
        controller = engine::findObjectOfType<GameController>();
    }

    void TearDown() override {
        // The engine goes first, so its objects are destroyed before the app's static state is
        // reset beneath them. From here on input, pitch and controller dangle.
        eng.reset();
        resetAppForNewRun();
        engine::app::resetPersistentDataPath();
        engine::log::setEchoToStderr(true);
    }

    // States, as the leaf states will drive them.
    static void go(GameState* state) { VelkorGame::goToState(state, false, true); }
    static void enterPlay() { go(AllStates::playGameState); }
    static void pause() { go(AllStates::pauseGameState); }
    static void resume() {
        // Both transitions happen in one call with no frame between them, so no game time passes
        // while resuming.
        go(AllStates::resumingGameState);
        go(AllStates::playGameState);
    }
    static void quitToMenu() { go(AllStates::preGameState); }
    static GameStateID currentState() { return VelkorGame::Instance()->currentState()->id(); }

    void frames(int n) { eng->frames(n); }
    // Rounds to the nearest frame, because a quotient a hair under a whole number would lose a
    // frame if truncated: 2.1 s gives 126 frames, 0.5 s gives 30.
    void runSeconds(float s) { frames(static_cast<int>(std::lround(s / FRAME))); }
    // Runs until the condition holds; false if it did not within maxFrames.
    template <class F>
    bool runUntil(F condition, int maxFrames = 60 * 60) {
        // The condition is tested before each frame, so one that already holds costs no time, and
        // once more after the last frame. The default limit of 3600 frames is 60 s of game time.
        for (int i = 0; i < maxFrames; ++i) {
            if (condition()) {
                return true;
            }
            eng->runFrame();
        }
        return condition();
    }

    static engine::Transform* ball() { return PhysicsBall::InstanceTransform(); }
    // The centre of the goal box at +x, which credits red (blue's own goal).
    static glm::vec3 redCreditedGoal() { return {10.9f, 0.5f, 0.0f}; }
    static glm::vec3 blueCreditedGoal() { return {-10.9f, 0.5f, 0.0f}; }

    // Read in SetUp(), so a fixture that wants no pitch has to clear it in its constructor.
    bool withPitch = true;
    std::filesystem::path folder;
    std::unique_ptr<engine::testing::TestEngine> eng;
    // Plain pointers into objects the engine owns; valid until TearDown() resets eng.
    engine::input::InputSystem* input = nullptr;
    engine::GameObject* pitch = nullptr;
    GameController* controller = nullptr;
};

// Times (game time) at which the match's events were raised.
class MatchEventLog {
public:
    struct Entry {
        std::string name;
        float time;
    };

    MatchEventLog() {
        listen(GameController::gameStartedEvent, "started");
        listen(GameController::preRoundEvent, "preRound");
        listen(GameController::roundStartedEvent, "roundStarted");
        listen(GameController::roundEndedEvent, "roundEnded");
        listen(GameController::postRoundEvent, "postRound");
        listen(GameController::postRoundGoalTextEndEvent, "goalTextEnd");
        listen(GameController::postRoundEndCelebrationEvent, "celebrationEnd");
        listen(GameController::gameEndedEvent, "ended");
        listen(GameController::gamePausedEvent, "paused");
        listen(GameController::gameResumedEvent, "resumed");
    }
    ~MatchEventLog() {
        // The events are static and outlive the log, so each must drop the callback that holds
        // this pointer. The same captured pointer is why the log cannot be copied.
        for (engine::Event<>* e : m_events) {
            e->remove(this);
        }
    }
    MatchEventLog(const MatchEventLog&) = delete;
    MatchEventLog& operator=(const MatchEventLog&) = delete;

    std::vector<Entry> entries;

    std::string names() const {
        std::string all;
        for (const Entry& e : entries) {
            all += (all.empty() ? "" : " ") + e.name;
        }
        return all;
    }
    int count(const std::string& name) const {
        int n = 0;
        for (const Entry& e : entries) {
            n += e.name == name ? 1 : 0;
        }
        return n;
    }
    // Time of the k-th (0-based) raise of the event; NaN if there was none.
    float timeOf(const std::string& name, int k = 0) const {
        for (const Entry& e : entries) {
            // k counts down only on a matching name, because && stops at the first false part.
            // With k = 1 the first match fails and lowers k to 0, and the second match is
            // returned.
            if (e.name == name && k-- == 0) {
                return e.time;
            }
        }
        // NaN makes any EXPECT_NEAR on it fail, so a missing event cannot pass as a time of 0.
        return std::nanf("");
    }
    void clear() { entries.clear(); }

private:
    void listen(engine::Event<>& event, std::string name) {
        m_events.push_back(&event);
        // The name is captured by value, since the parameter is gone by the time the event is
        // raised.
        event.add(this, [this, name] { entries.push_back({name, engine::Time::time()}); });
    }
    std::vector<engine::Event<>*> m_events;
};

// Game-time spans are counted in whole frames of the simulated clock: allow one frame either way.
#define EXPECT_SPAN(actual, expected) EXPECT_NEAR((actual), (expected), 1.01f / 60.0f)
