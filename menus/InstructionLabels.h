#pragma once
// The two "how to join" texts along the screen's sides while nobody has joined. The right one
// comes down from above the top edge, the left one up from below the bottom edge; the play
// disc shows and hides them.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class UiLabel;
class UiTweenPosition;
} // namespace engine

class InstructionLabels : public engine::Component {
public:
    static constexpr float TWEEN_DURATION = 0.2f;
    // After the splash screen goes, before the texts come in.
    static constexpr float AFTER_SPLASH_DELAY = 0.2f;

    engine::Ref<engine::GameObject> labelRightObject;
    engine::Ref<engine::GameObject> labelLeftObject;
    engine::Ref<engine::UiLabel> labelRight;
    engine::Ref<engine::UiLabel> labelLeft;
    engine::Ref<engine::UiTweenPosition> tweenRight;
    engine::Ref<engine::UiTweenPosition> tweenLeft;

    void show();
    void hide();

    void awake() override;
    void onDestroy() override;
    void describe(engine::FieldVisitor& f) override;
    std::string_view typeName() const override { return "InstructionLabels"; }

private:
    void setupEffect();
    void onSplashRemoved();
    void playBoth(bool _forward);
    engine::Routine showAfterSplash();

    bool m_setUp = false;
    engine::RoutineHandle m_pendingShow;
};
