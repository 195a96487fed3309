#pragma once
// A booted game at 1280x720 that can be clicked and photographed. The pictures go to
// <build>/menus-pictures/ to look at; without GL the checks still run and the photos are skipped.
#include "app/BackStack.h"
#include "app/GameInitialization.h"
#include "app/GameState.h"
#include "app/InitSceneLoader.h"
#include "app/VelkorGame.h"
#include "app/tests/BootedGame.h"

#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/input/tests/SdlEvents.h"
#include "engine/render/Image.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/tests/OffscreenGl.h"

#include <gtest/gtest.h>

#include <glm/vec2.hpp>

#include <filesystem>
#include <iostream>
#include <memory>
#include <string>

class MenuPicture : public ::testing::Test {
protected:
    static constexpr int WIDTH = 1280;
    static constexpr int HEIGHT = 720;

    static std::filesystem::path pictureFolder() {
        return std::filesystem::path(BUMPBALL_TEST_TMP).parent_path() / "menus-pictures";
    }

    // The screen's pixel size; a fixture may pick another shape.
    virtual glm::ivec2 screenSize() const { return {WIDTH, HEIGHT}; }

    void SetUp() override {
        const glm::ivec2 size = screenSize();
        width = size.x;
        height = size.y;
        gl = std::make_unique<engine::rendertest::OffscreenGl>(width, height);
        const bool drawing = gl->ok();
        if (drawing) {
            std::filesystem::create_directories(pictureFolder());
        }
        game = std::make_unique<BootedGame>(
            engine::testing::caseFolder(BUMPBALL_TEST_TMP),
            BootedGame::Options{.width = width, .height = height, .beforeBoot = [this, drawing](engine::Engine& e) {
                                    if (drawing) {
                                        renderer = e.addSystem(std::make_unique<engine::RenderSystem>());
                                        renderer->setDrawing(false);
                                    }
                                }});
        ASSERT_TRUE(game->runUntil([] { return GameInitialization::isInitialized() && !InitSceneLoader::isSplashShown(); },
                                   60 * 10));
    }
    void TearDown() override {
        game.reset();
        gl.reset();
        engine::log::setEchoToStderr(true);
    }

    // Saves <pictureFolder>/<name>.png when there is GL to draw with.
    void photo(const std::string& _name) {
        if (!renderer) {
            return;
        }
        const engine::Image img = renderer->renderToImage(1);
        const std::filesystem::path file = pictureFolder() / (_name + ".png");
        EXPECT_TRUE(img.savePng(file.string())) << file;
        std::cout << "[ picture  ] " << file.string() << "\n";
    }
    void frames(int _n) { game->eng().frames(_n); }
    // A key pressed for a frame and let go the next.
    void key(SDL_Keycode _sym) {
        game->input->handleSdlEvent(engine::input::test::keyEvent(true, _sym));
        frames(1);
        game->input->handleSdlEvent(engine::input::test::keyEvent(false, _sym));
        frames(1);
    }
    // A gamepad button pressed for a frame and let go the next (SDL's pad number).
    void pad(SDL_JoystickID _pad, SDL_GameControllerButton _button) {
        game->input->handleSdlEvent(engine::input::test::padButton(true, _pad, _button));
        frames(1);
        game->input->handleSdlEvent(engine::input::test::padButton(false, _pad, _button));
        frames(1);
    }
    // The back key once it has rested from its last press (it ignores presses meanwhile).
    void back() {
        ASSERT_TRUE(game->runUntil([] { return !BackStack::myInstance()->isCoolingDown(); }, 60));
        key(SDLK_ESCAPE);
    }
    // The current screen's state by name ("PreGame", "Tutorial", "Play").
    static std::string leaf() { return gameStateName(VelkorGame::Instance()->currentState()->id()); }
    bool reach(const std::string& _state, int _frames = 60) {
        return game->runUntil([&] { return leaf() == _state; }, _frames);
    }
    // A click at a UI point (origin at the screen centre, y up; one UI pixel a screen pixel at
    // 720 pixels high).
    void click(int _x, int _y) {
        const float k = static_cast<float>(height) / 720.0f;
        const int x = width / 2 + static_cast<int>(static_cast<float>(_x) * k);
        const int y = height / 2 - static_cast<int>(static_cast<float>(_y) * k);
        game->input->handleSdlEvent(engine::input::test::mouseMotion(x, y));
        game->input->handleSdlEvent(engine::input::test::mouseButton(true, x, y));
        game->eng().runFrame();
        game->input->handleSdlEvent(engine::input::test::mouseButton(false, x, y));
        game->eng().runFrame();
    }

    int width = WIDTH;
    int height = HEIGHT;
    std::unique_ptr<engine::rendertest::OffscreenGl> gl;
    std::unique_ptr<BootedGame> game;
    engine::RenderSystem* renderer = nullptr;
};
