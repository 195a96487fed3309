#pragma once
// Runs the match simulator in-process, the whole game booted headless as `bumpball --simulate`
// runs it, and gives back what it played.
#include "scripted/MatchSimulator.h"
#include "scripted/SimulationOptions.h"
#include "app/tests/BootedGame.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

struct SimulatedRun {
    std::vector<MatchSimulator::MatchRecord> records;
    std::vector<std::string> lines;
    bool done = false;
};

// `_eachFrame` runs after every frame while the run lasts; settings go to a fresh `_folder`;
// `_setUp` may add systems to the engine before the game boots.
inline SimulatedRun runSimulation(const std::filesystem::path& _folder, const SimulationOptions& _options,
                                  int _maxFrames, const std::function<void()>& _eachFrame = {},
                                  const std::function<void(engine::Engine&)>& _setUp = {}) {
    SimulatedRun run;
    std::ostringstream out;
    {
        BootedGame game(_folder, {.beforeBoot = _setUp});
        MatchSimulator* simulator = MatchSimulator::arm(_options, out);
        for (int i = 0; i < _maxFrames && !simulator->done() && !game.eng().quitRequested(); ++i) {
            game.eng().runFrame();
            if (_eachFrame) {
                _eachFrame();
            }
        }
        run.done = simulator->done();
        run.records = simulator->records();
    }
    std::istringstream lines(out.str());
    for (std::string line; std::getline(lines, line);) {
        run.lines.push_back(line);
    }
    return run;
}

// Cases that run the simulator in-process, each in a data folder of its own.
class SimulationTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = engine::testing::caseFolder(BUMPBALL_TEST_TMP);
        engine::log::setEchoToStderr(false);
    }
    void TearDown() override {
        engine::app::resetPersistentDataPath();
        engine::log::setEchoToStderr(true);
    }

    // `_eachFrame` runs after every frame while the run lasts.
    SimulatedRun simulate(const SimulationOptions& _options, int _maxFrames,
                          const std::function<void()>& _eachFrame = {}) {
        return runSimulation(folder, _options, _maxFrames, _eachFrame);
    }

    std::filesystem::path folder;
};
