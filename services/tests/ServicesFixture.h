/*
 * Gives each case an engine, an input system and a fresh data folder, with service state reset on
 * both sides of it. The order matters: services are reset and the folder is set before the engine
 * starts, and the engine goes before the services are reset again. Derived fixtures that override
 * SetUp or TearDown have to call these.
 */
#pragma once
// A headless engine on the game's assets with input, a data folder of the case's own and clean
// service state.
#include "engine/core/DataFolder.h"
#include "engine/core/Testing.h"
#include "engine/core/tests/CaseFolder.h"
#include "engine/input/InputSystem.h"
#include "engine/input/tests/SdlEvents.h"
#include "services/ServicesReset.h"

#include <gtest/gtest.h>

#include <memory>

class ServicesFixture : public ::testing::Test {
protected:
    void SetUp() override {
        resetServicesForNewRun();
        folder = engine::testing::caseFolder(BUMPBALL_TEST_TMP) / "data";
        engine::testing::useAsFreshDataFolder(folder);
        eng = std::make_unique<engine::testing::TestEngine>();
        input = eng->addSystem(std::make_unique<engine::input::InputSystem>());
        eng->runFrame();
    }
    void TearDown() override {
        eng.reset();
        resetServicesForNewRun();
        engine::app::resetPersistentDataPath();
        engine::log::setEchoToStderr(true);
    }
    void tapKey(SDL_Keycode _key) {
        // Press and release each get a frame, so the services see a key go down and then up.
        input->handleSdlEvent(engine::input::test::keyEvent(true, _key));
        eng->runFrame();
        input->handleSdlEvent(engine::input::test::keyEvent(false, _key));
        eng->runFrame();
    }

    std::filesystem::path folder;
    std::unique_ptr<engine::testing::TestEngine> eng;
    // Owned by the engine, so it is not valid after TearDown resets eng.
    engine::input::InputSystem* input = nullptr;
};
