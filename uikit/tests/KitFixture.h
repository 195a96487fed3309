/*
 * Builds a small UI scene on top of the application fixture and moves it forward only when a test
 * asks, one engine frame at a time. A test creates its widgets under the root object, feeds SDL
 * events to the input system through the helpers and then reads the widgets or the list heard,
 * where listeners note what reached them. Events take effect when a frame runs, so the helpers
 * pair each press and each release with a frame. Derived fixtures that override SetUp must call
 * this one first, because the root and the input system do not exist before it.
 */
#pragma once
// A headless engine with the bus, the state machine in the pre-game screen, a UI root on a
// 1280 x 720 screen with input, and helpers to make kit buttons and press keys.
#include "app/tests/AppFixture.h"
#include "uikit/VelkorButton.h"

#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/InputSystem.h"
#include "engine/input/tests/SdlEvents.h"
#include "engine/render/Screen.h"
#include "engine/ui/UiPressArea.h"
#include "engine/ui/UiRoot.h"
#include "engine/ui/UiSprite.h"

#include <string>
#include <vector>

class KitFixture : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        engine::Resources::setRoot(BUMPBALL_ASSETS_DIR); // palettes and text styles
        // The screen and the input system each keep a size. They must agree, or pointer positions
        // would not match the widgets.
        engine::Screen::setSize(1280, 720, 1280, 720);
        input = m_engine->addSystem(std::make_unique<engine::input::InputSystem>());
        input->setScreenSize(1280, 720, 1280, 720);
        initializeMachine();
        rootObject = engine::createObject("UI Root");
        root = rootObject->addComponent<engine::UiRoot>();
        // One frame lets the new root start before a test adds anything to it.
        m_engine->runFrame();
    }
    void TearDown() override {
        // The time scale and the screen size are static and outlive the engine, so a test that
        // pauses or resizes must not leak into the next.
        engine::Time::setTimeScale(1.0f);
        engine::Screen::setSize(1280, 720, 1280, 720);
        AppFixture::TearDown();
    }

    // A button at a UI point raising the event; its press area sits on the same object.
    VelkorButton* makeButton(const std::string& _name, glm::vec2 _at, VelkorEvent _event) {
        engine::GameObject* o = engine::createObject(_name, &rootObject->transform());
        o->transform().setLocalPosition({_at.x, _at.y, 0.0f});
        auto* bg = o->addComponent<engine::UiSprite>();
        bg->spriteName = "UI-Rounded";
        bg->setSize(200, 80);
        o->addComponent<engine::UiPressArea>();
        auto* button = o->addComponent<VelkorButton>();
        button->velkorEvent = _event;
        return button;
    }
    void frames(int _n) {
        for (int i = 0; i < _n; ++i) {
            m_engine->runFrame();
        }
    }
    // Counts 60 frames to a second and rounds to the nearest whole frame, so 0.65 s gives 39.
    void seconds(float _s) { frames(static_cast<int>(_s * 60.0f + 0.5f)); }
    // Moves the scene on by two frames, which tests with tight timing have to count.
    void key(SDL_Keycode _sym) {
        input->handleSdlEvent(engine::input::test::keyEvent(true, _sym));
        m_engine->runFrame();
        input->handleSdlEvent(engine::input::test::keyEvent(false, _sym));
        m_engine->runFrame();
    }
    void pad(SDL_GameControllerButton _button) {
        input->handleSdlEvent(engine::input::test::padButton(true, 2, _button));
        m_engine->runFrame();
        input->handleSdlEvent(engine::input::test::padButton(false, 2, _button));
        m_engine->runFrame();
    }
    void listen(VelkorEvent _event, const std::string& _name) {
        // The name is copied into the listener because the argument may be gone by the time the
        // event fires.
        EventManager::StartListening(_event, &heard, [this, _name] { heard.push_back(_name); });
    }

    engine::input::InputSystem* input = nullptr;
    engine::GameObject* rootObject = nullptr;
    engine::UiRoot* root = nullptr;
    std::vector<std::string> heard;
};
