#pragma once
// Helpers for tests: an engine with the assets folder set, and frame stepping.
#include "engine/core/Engine.h"

#include <filesystem>
#include <utility>

namespace engine::testing {

inline Engine::Config testConfig(std::filesystem::path assetsRoot = {}) {
    Engine::Config config;
#ifdef BUMPBALL_ASSETS_DIR
    if (assetsRoot.empty()) {
        assetsRoot = BUMPBALL_ASSETS_DIR;
    }
#endif
    config.assetsRoot = std::move(assetsRoot);
    config.headless = true;
    return config;
}

// A headless engine (1/60 s frames) for one test.
class TestEngine : public Engine {
public:
    explicit TestEngine(std::filesystem::path assetsRoot = {}) : Engine(testConfig(std::move(assetsRoot))) {}

    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            runFrame();
        }
    }
};

} // namespace engine::testing
