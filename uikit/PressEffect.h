#pragma once
// The fill that shows a hold-to-confirm press building up: shown while the button is held, its
// fill following the hold's progress late each frame, hidden when the press ends.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class PressAndHoldButton;

namespace engine {
class UiSprite;
}

class PressEffect : public engine::Component {
public:
    engine::Ref<engine::UiSprite> effectSprite;
    engine::Ref<PressAndHoldButton> button;

    void show();
    void hide();

    void awake() override;
    void lateUpdate() override;
    void onDestroy() override;
    void describe(engine::FieldVisitor& f) override;
    std::string_view typeName() const override { return "PressEffect"; }
};
