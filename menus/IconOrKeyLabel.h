#pragma once
// Picks what a seat shows for its button: the bound key on a keyboard build (this one), the touch
// icon where the screen is the only button.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class IconOrKeyLabel : public engine::Component {
public:
    // This build is played on keys (touches work as well, but every seat has a key).
    static constexpr bool KEYBOARD_BUILD = true;

    engine::Ref<engine::GameObject> showForTouch;
    engine::Ref<engine::GameObject> showForKeyboard;

    void onEnable() override;
    void describe(engine::FieldVisitor& f) override;
    std::string_view typeName() const override { return "IconOrKeyLabel"; }
};
