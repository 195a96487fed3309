/*
 * Checks that UI described in JSON comes alive when instantiated under the root. Each test parses
 * a description, wraps it in a Template, instantiates it and then taps the result through the
 * fixture. One looks at the fields, anchors and clicks of a button, the other at UiAction
 * components that call a method by its name. The registrations of Toggle have to be in place for
 * the second, as its JSON names both the type and the method.
 */
#include "UiFixture.h"

#include "engine/core/Template.h"
#include "engine/core/Log.h"
#include "engine/ui/UiAction.h"
#include "engine/ui/UiLabel.h"
#include "engine/ui/UiMethods.h"
#include "engine/ui/UiSprite.h"

#include <nlohmann/json.hpp>

namespace {
// Counts calls, so a test can tell how often an action reached its target.
struct Toggle : engine::Component {
    int toggles = 0;
    void UI_toggle() { ++toggles; }
};
} // namespace

BB_REGISTER_COMPONENT(Toggle)
BB_REGISTER_UI_METHOD(Toggle, UI_toggle)

namespace {

using UiJsonTest = uitest::UiFixture;

TEST_F(UiJsonTest, TemplateBuildsAnAnchoredButtonWithALabel) {
    const auto description = nlohmann::json::parse(R"({"name": "Play", "components": [
        {"type": "UiSprite", "spriteName": "UI-Rounded", "spriteType": 1, "width": 240, "height": 80,
         "depth": 2, "anchored": true, "leftAnchor": [0.5, -120], "rightAnchor": [0.5, 120],
         "bottomAnchor": [0, 40], "topAnchor": [0, 120]},
        {"type": "UiPressArea", "filter": 0}],
      "children": [{"name": "Text", "components": [{"type": "UiLabel", "text": "Play", "fontSize": 40,
         "effect": 3, "alignment": 2, "overflow": 2, "depth": 3}]}]})");
    engine::Template t(description, "test");
    engine::GameObject* play = engine::instantiate(t, &rootObject->transform());
    auto* sprite = play->getComponent<engine::UiSprite>();
    ASSERT_NE(sprite, nullptr);
    // Enums are written as numbers in the JSON: spriteType 1 reads back as Sliced, and on the
    // label effect 3 as Outline8 and overflow 2 as ResizeFreely.
    EXPECT_EQ(sprite->type, engine::UiSprite::Type::Sliced);
    EXPECT_EQ(sprite->depth, 2);
    EXPECT_FLOAT_EQ(sprite->width, 240.0f);
    // The root's lower edge is at -360. The anchors put the button's edges 40 and 120 above it, at
    // -320 and -240, so its centre is at -280, where the tap below goes.
    EXPECT_FLOAT_EQ(play->transform().localPosition().y, -360.0f + 80.0f) << "anchored on activation";
    auto* label = play->findChild("Text")->getComponent<engine::UiLabel>();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->effect, engine::TextEffect::Outline8);
    EXPECT_EQ(label->overflow, engine::UiLabel::Overflow::ResizeFreely);
    ASSERT_NE(play->getComponent<engine::UiPressArea>(), nullptr);

    int clicks = 0;
    play->getComponent<engine::UiPressArea>()->onClick.add(this, [&] { ++clicks; });
    tap({0.0f, -280.0f});
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiJsonTest, ActionsCallMethodsByNameOnTap) {
    const auto description = nlohmann::json::parse(R"({"name": "Panel", "children": [
        {"name": "Switch", "components": [{"type": "Toggle"}]},
        {"name": "Button", "components": [{"type": "UiWidget", "width": 100, "height": 100},
          {"type": "UiPressArea"},
          {"type": "UiAction", "target": {"ref": "Switch", "component": "Toggle"}, "method": "UI_toggle"},
          {"type": "UiAction", "trigger": 1, "target": {"ref": "Switch", "component": "Toggle"}, "method": "UI_nothing"}]}]})");
    engine::Template t(description, "test");
    engine::GameObject* panel = engine::instantiate(t, &rootObject->transform());
    auto* toggle = panel->findChild("Switch")->getComponent<Toggle>();
    // Starts after instantiation, so what it counts was logged by the taps.
    engine::log::LogCapture log;
    tap({0, 0});
    tap({0, 0});
    // One call for each tap; the second action on the same button, whose method is not registered,
    // does not get in the way.
    EXPECT_EQ(toggle->toggles, 2);
    EXPECT_EQ(log.count("UI_nothing is not a method a tap can call"), 1) << "warned once";
}

} // namespace
