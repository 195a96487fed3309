// A match started from the seat screen by people: seats joined and left with their keys, two
// handed to the computer with their switches, the goal limit lowered with clicks, play pressed, then keys held at odd rhythms over uneven frames. Its
// log starts at the run's first frame, and its replay, from boot, comes out the same.
#include "scripted/MatchLog.h"
#include "scripted/MatchRecorder.h"
#include "scripted/MatchReplay.h"
#include "scripted/MatchSimulator.h"
#include "scripted/tests/SimulatedRun.h"
#include "app/GameInitialization.h"
#include "app/InitSceneLoader.h"
#include "match/GameController.h"
#include "match/VictoryCondition.h"
#include "menus/PlayerSelectScript.h"
#include "menus/OptionToggle.h"
#include "menus/ToggleAI.h"
#include "match/Player.h"
#include "persistence/IntContainer.h"

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/input/tests/SdlEvents.h"
#include "engine/ui/UiMethods.h"

#include <algorithm>
#include <functional>

namespace {

class SeatScreenReplayTest : public SimulationTest {};

// A returning player: no first-run tutorial. The replay finds it in the log.
void returningPlayer() {
    if (GameInitialization::isInitialized() && GameInitialization::gameStartCountData) {
        GameInitialization::gameStartCountData->data = 2;
    }
}

// Frames of 8 to 25 ms in no order, as a busy machine gives them.
std::function<std::optional<double>()> unevenFrames() {
    return [noise = std::uint32_t{777}]() mutable -> std::optional<double> {
        noise = noise * 1664525u + 1013904223u;
        return 0.008 + 0.017 * static_cast<double>(noise >> 8) / static_cast<double>(1u << 24);
    };
}

} // namespace

TEST_F(SeatScreenReplayTest, AMatchFromTheSeatScreenReplaysFromTheRunsFirstFrame) {
    const std::filesystem::path file = folder / "seats.bbm";
    engine::Random::seed(21);
    MatchLog recorded;
    {
        BootedGame game(folder / "record", {.width = 1280, .height = 720});
        game.eng().setFrameTimeSource(unevenFrames());
        MatchRecorder* recorder = MatchRecorder::arm(file);
        ASSERT_NE(recorder, nullptr);
        const auto frame = [&game] {
            game.eng().runFrame();
            returningPlayer();
        };
        const auto key = [&](SDL_Keycode _sym, bool _down) {
            game.input->handleSdlEvent(engine::input::test::keyEvent(_down, _sym));
        };
        const auto press = [&](SDL_Keycode _sym) {
            key(_sym, true);
            frame();
            key(_sym, false);
            frame();
        };
        const auto click = [&](int _x, int _y) {
            const int x = 640 + _x;
            const int y = 360 - _y;
            game.input->handleSdlEvent(engine::input::test::mouseMotion(x, y));
            game.input->handleSdlEvent(engine::input::test::mouseButton(true, x, y));
            frame();
            game.input->handleSdlEvent(engine::input::test::mouseButton(false, x, y));
            frame();
        };
        for (int i = 0; i < 600 && !(GameInitialization::isInitialized() && !InitSceneLoader::isSplashShown()); ++i) {
            frame();
        }
        // Red's C and blue's N join; Q joins and leaves again; the goal limit down to 2.
        press(SDLK_c);
        for (int i = 0; i < 17; ++i) frame();
        press(SDLK_n);
        press(SDLK_q);
        for (int i = 0; i < 40; ++i) frame();
        press(SDLK_q);
        // Q and I join again and are handed to the computer with their switches.
        press(SDLK_q);
        press(SDLK_i);
        for (int i = 0; i < 20; ++i) frame();
        for (int seat : {2, 3}) {
            const ToggleAI* toggle = PlayerSelectScript::ofSeat(seat)->gameObject().getComponentInChildren<ToggleAI>(true);
            ASSERT_NE(toggle, nullptr);
            ASSERT_NE(toggle->toggleControl.get(), nullptr);
            engine::UiMethods::invoke(*toggle->toggleControl, "UI_toggle"); // as a tap on it does
            for (int i = 0; i < 7; ++i) frame();
        }
        for (int i = 0; i < 3; ++i) {
            click(-112, -240);
            for (int j = 0; j < 5; ++j) frame();
        }
        ASSERT_EQ(VictoryCondition::targetGoalCount(), 2);
        for (int i = 0; i < 33; ++i) frame();
        ASSERT_NE(PlayerSelectScript::ofSeat(0)->player(), nullptr);
        ASSERT_NE(PlayerSelectScript::ofSeat(1)->player(), nullptr);
        ASSERT_TRUE(PlayerSelectScript::ofSeat(2)->player()->aiControlled());
        ASSERT_TRUE(PlayerSelectScript::ofSeat(3)->player()->aiControlled());
        press(SDLK_RETURN);
        for (int i = 0; i < 600 && !GameController::ingameRunning(); ++i) frame();
        // The two seats hold and let go on their own rhythms until the match is decided.
        for (int i = 0; i < 60 * 600 && recorder->matchesWritten() == 0; ++i) {
            if (i % 83 == 3) key(SDLK_c, true);
            if (i % 83 == 41) key(SDLK_c, false);
            if (i % 71 == 9) key(SDLK_n, true);
            if (i % 71 == 30) key(SDLK_n, false);
            frame();
        }
        ASSERT_EQ(recorder->matchesWritten(), 1) << "in play: " << GameController::ingameRunning() << " frame "
                                                 << engine::Time::frameCount();
        std::string error;
        std::optional<MatchLog> log = MatchReplay::readLog(file, error);
        ASSERT_TRUE(log) << error;
        recorded = *log;
    }
    EXPECT_EQ(recorded.origin, MatchLog::Origin::seatScreen);
    EXPECT_GT(recorded.kickoff, 100u) << "the seat screen's frames are in the log";
    EXPECT_EQ(recorded.gameStarts, 2);
    EXPECT_EQ(recorded.seats[0], 1);
    EXPECT_EQ(recorded.seats[1], 1);
    EXPECT_GE(recorded.seats[2], 2) << "a computer";
    EXPECT_GE(recorded.seats[3], 2) << "a computer";
    EXPECT_EQ(recorded.goalLimit, 2);
    const auto count = [&recorded](MatchLog::Event::Kind _kind) {
        return std::count_if(recorded.events.begin(), recorded.events.end(),
                             [_kind](const MatchLog::Event& e) { return e.kind == _kind; });
    };
    EXPECT_EQ(count(MatchLog::Event::Kind::seatPress), 6) << "C, N, I, and Q three times";
    EXPECT_EQ(count(MatchLog::Event::Kind::computerSwitch), 2);
    EXPECT_EQ(count(MatchLog::Event::Kind::playPress), 1);
    EXPECT_GE(recorded.outcome.goals.size(), 2u);
    EXPECT_EQ(std::max(recorded.outcome.red, recorded.outcome.blue), 2) << "played to the goal limit";

    // Replayed from boot in a fresh game, with its own keys and clicks ignored.
    std::ostringstream out;
    MatchLog::Outcome replayed;
    std::string difference;
    bool finished = false;
    {
        BootedGame game(folder / "replay", {.width = 1280, .height = 720});
        MatchSimulator* simulator = MatchSimulator::arm(MatchReplay::simulationFor(recorded), out);
        MatchReplay* replay = MatchReplay::arm(recorded, *simulator);
        for (int i = 0; i < 200000 && !simulator->done(); ++i) {
            if (i % 40 == 0) game.input->handleSdlEvent(engine::input::test::keyEvent(true, SDLK_q));
            if (i % 40 == 1) game.input->handleSdlEvent(engine::input::test::keyEvent(false, SDLK_q));
            if (i % 90 == 50) game.input->handleSdlEvent(engine::input::test::keyEvent(true, SDLK_RETURN));
            if (i % 90 == 51) game.input->handleSdlEvent(engine::input::test::keyEvent(false, SDLK_RETURN));
            if (i == 300) {
                // A tap on a computer switch by whoever watches is no part of it.
                if (const PlayerSelectScript* seat = PlayerSelectScript::ofSeat(1)) {
                    if (const ToggleAI* toggle = seat->gameObject().getComponentInChildren<ToggleAI>(true);
                        toggle && toggle->toggleControl.get()) {
                        engine::UiMethods::invoke(*toggle->toggleControl, "UI_toggle");
                    }
                }
            }
            game.eng().runFrame();
        }
        finished = replay->finished();
        replayed = replay->outcome();
        difference = replay->difference();
    }
    EXPECT_TRUE(finished);
    EXPECT_EQ(difference, "");
    EXPECT_EQ(replayed, recorded.outcome) << "goal frames, score and final positions";
}

TEST_F(SeatScreenReplayTest, ALogThatEndsOnTheSeatScreenEndsItsReplayWithTheDifference) {
    MatchLog log;
    log.buildId = MatchRecorder::buildId();
    log.origin = MatchLog::Origin::seatScreen;
    log.randomState = {1, 2, 3, 4};
    log.runRandomState = {1, 2, 3, 4};
    log.seats = {1, 1, 0, 0};
    log.gameStarts = 2;
    log.frames.assign(300, {1.0 / 60.0, 0});
    std::ostringstream out;
    BootedGame game(folder / "replay", {.width = 1280, .height = 720});
    MatchSimulator* simulator = MatchSimulator::arm(MatchReplay::simulationFor(log), out);
    MatchReplay* replay = MatchReplay::arm(log, *simulator);
    for (int i = 0; i < 2000 && !game.eng().quitRequested(); ++i) {
        game.eng().runFrame();
    }
    EXPECT_TRUE(game.eng().quitRequested()) << "the run ends";
    EXPECT_TRUE(replay->finished());
    EXPECT_NE(replay->difference().find("never started"), std::string::npos) << replay->difference();
    EXPECT_EQ(MatchReplay::exitCode(), 1);
}
