#pragma once
// The whole game booted headless (splash, menu and game scenes, start-up) on the simulated clock
// (1/60 s frames), in a fresh data folder, as `bumpball --headless` runs it. Everything the run
// changed is forgotten again when it goes (so a test may subscribe to the game's static events
// before it boots).
//
//   BootedGame game(folder, {.width = 1280, .height = 720});
//   game.runUntil([] { return GameInitialization::isInitialized(); }, 600);
#include "app/AppReset.h"
#include "app/GameBoot.h"

#include "engine/core/DataFolder.h"
#include "engine/core/Testing.h"
#include "engine/core/tests/CaseFolder.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Screen.h"

#include <filesystem>
#include <functional>
#include <memory>

struct BootedGameOptions {
    // Screen (and touch) size in pixels; 0 keeps the engine's own and adds no input system.
    int width = 0;
    int height = 0;
    // Runs on the fresh engine before the game boots: extra systems, command-line requests.
    std::function<void(engine::Engine&)> beforeBoot;
};

class BootedGame {
public:
    using Options = BootedGameOptions;

    explicit BootedGame(const std::filesystem::path& _folder) : BootedGame(_folder, Options{}) {}
    BootedGame(const std::filesystem::path& _folder, const Options& _options) {
        engine::testing::useAsFreshDataFolder(_folder);
        m_engine = std::make_unique<engine::testing::TestEngine>();
        if (_options.width > 0 && _options.height > 0) {
            input = m_engine->addSystem(std::make_unique<engine::input::InputSystem>());
            input->setScreenSize(_options.width, _options.height, _options.width, _options.height);
            engine::Screen::setSize(_options.width, _options.height, _options.width, _options.height);
        }
        if (_options.beforeBoot) {
            _options.beforeBoot(*m_engine);
        }
        bootGame();
    }
    ~BootedGame() {
        m_engine.reset();
        resetAppForNewRun();
        engine::app::resetPersistentDataPath();
    }
    BootedGame(const BootedGame&) = delete;
    BootedGame& operator=(const BootedGame&) = delete;

    engine::testing::TestEngine& eng() { return *m_engine; }
    void frames(int _n) { m_engine->frames(_n); }
    // Runs frames until the condition holds; false if it did not within `_maxFrames`.
    template <class F>
    bool runUntil(F _condition, int _maxFrames) {
        for (int i = 0; i < _maxFrames && !_condition(); ++i) {
            m_engine->runFrame();
        }
        return _condition();
    }

    engine::input::InputSystem* input = nullptr;

private:
    std::unique_ptr<engine::testing::TestEngine> m_engine;
};
