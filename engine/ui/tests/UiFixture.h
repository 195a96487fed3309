/*
 * Gives each UI test a fresh engine and root, and lets it build widgets and touch them in UI
 * coordinates. SetUp() makes the root that widget(), button() and touch() rely on, so a derived
 * fixture must run it before using them. Touches skip the platform's event queue and go directly
 * to the root's input router, and AreaLog counts what the press areas report in return.
 */
#pragma once
// A headless engine with one UI root on a 1280 x 720 screen, and helpers to build widgets.
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Testing.h"
#include "engine/render/Screen.h"
#include "engine/ui/UiPressArea.h"
#include "engine/ui/UiRoot.h"
#include "engine/ui/UiWidget.h"

#include <gtest/gtest.h>

#include <string>

namespace uitest {

class UiFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Screen::setSize(1280, 720, 1280, 720);
        rootObject = engine::createObject("UI Root");
        root = rootObject->addComponent<engine::UiRoot>();
    }
    // The screen size is static and outlives the test, so one that changed it must not pass it on
    // to the next.
    void TearDown() override { engine::Screen::setSize(1280, 720, 1280, 720); }

    template <class W = engine::UiWidget>
    W* widget(const std::string& name, glm::vec2 at, glm::vec2 size, int depth = 0,
              engine::GameObject* parent = nullptr) {
        // Without a parent the widget hangs directly under the root, so `at` is then measured from
        // the root's origin.
        engine::GameObject* o = engine::createObject(name, &(parent ? parent : rootObject)->transform());
        o->transform().setLocalPosition({at.x, at.y, 0.0f});
        W* w = o->addComponent<W>();
        w->setSize(size.x, size.y);
        w->depth = depth;
        return w;
    }
    engine::UiPressArea* button(const std::string& name, glm::vec2 at, glm::vec2 size, int depth = 0,
                                engine::GameObject* parent = nullptr) {
        // The widget supplies the rectangle and depth; the press area is added beside it on the
        // same object.
        return widget(name, at, size, depth, parent)->gameObject().addComponent<engine::UiPressArea>();
    }
    // A touch at a UI point, fed straight to the root's router after a layout pass.
    void touch(int id, glm::vec2 ui, engine::input::TouchPhase phase) {
        // Anchors and label sizes must be up to date before the point is tested against them.
        root->layout();
        engine::input::Touch t;
        t.fingerId = id;
        t.position = root->camera().uiToScreen(ui);
        t.phase = phase;
        root->input().pointer(root->frame(), root->camera(), t);
    }
    void tap(glm::vec2 ui) {
        touch(0, ui, engine::input::TouchPhase::Began);
        touch(0, ui, engine::input::TouchPhase::Ended);
    }

    engine::testing::TestEngine eng;
    engine::GameObject* rootObject = nullptr;
    engine::UiRoot* root = nullptr;
};

// Counts the events of one press area.
struct AreaLog {
    int press = 0;
    int release = 0;
    int click = 0;
    int leave = 0;
    // The handlers keep this log's address, so it has to stay in place for as long as the area may
    // fire. Events from before its creation are not counted.
    explicit AreaLog(engine::UiPressArea* a) {
        a->onPress.add(this, [this] { ++press; });
        a->onRelease.add(this, [this] { ++release; });
        a->onClick.add(this, [this] { ++click; });
        a->onPointerLeave.add(this, [this] { ++leave; });
    }
};

} // namespace uitest
