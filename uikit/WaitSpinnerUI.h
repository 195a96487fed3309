#pragma once
// A ring that fills over `duration` seconds, then empties from the other end, and repeats, on
// real time so it turns while the match is paused too.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class UiSprite;
}

class WaitSpinnerUI : public engine::Component {
public:
    enum class SpinnerDurationSource { Manual = 0, ResumeDelay = 1 };
    enum class FillPhase { Filling = 0, Emptying = 1 };
    // The resume count after a pause lasts this long.
    static constexpr float RESUME_DELAY = 1.3f;

    engine::Ref<engine::UiSprite> filledSprite;
    SpinnerDurationSource durationSource = SpinnerDurationSource::Manual;
    float duration = 3.0f;
    float speed = 1.0f;
    FillPhase fillPhase = FillPhase::Filling;

    void onEnable() override;
    void update() override;
    void describe(engine::FieldVisitor& f) override;
    std::string_view typeName() const override { return "WaitSpinnerUI"; }

private:
    void setFill(float _amount, bool _invert);
};
