#pragma once
// A filled sprite that fills from empty to full over a given real time.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class UiSprite;
}

class FillSpriteByTime : public engine::Component {
public:
    engine::Ref<engine::UiSprite> filledSprite;
    float fillAmount = 0.0f;

    // From empty now to full after _duration seconds of real time (full at once for 0).
    void restart(float _duration);
    // Stops where it is.
    void stop();
    void show();
    void hide();

    void describe(engine::FieldVisitor& f) override;
    std::string_view typeName() const override { return "FillSpriteByTime"; }

private:
    void apply();
    engine::Routine fill(float _duration);

    engine::RoutineHandle m_routine;
};
