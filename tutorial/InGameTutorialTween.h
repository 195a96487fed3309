#pragma once
// One banner label of the round banner: takes the match-start or round-start text and crosses
// the screen on game time, so a paused match freezes it.
#include "util/AnimationCurve.h"

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <string>

namespace engine {
class UiLabel;
class UiTweenPosition;
} // namespace engine

class InGameTutorialTween : public engine::Component {
public:
    static constexpr const char* ROUND_START_TEXT = "READY!";

    engine::Ref<engine::UiTweenPosition> positionTween;
    engine::Ref<engine::UiLabel> m_label;
    // Shape of the crossing; empty crosses linearly.
    AnimationCurve curve;

    // "First to <limit> wins" at a match start, "READY!" before a later round.
    static std::string bannerText(bool _matchStart, int _goalLimit);

    void PlayTutorial();

    void awake() override;
    void describe(engine::FieldVisitor& f) override;
    std::string_view typeName() const override { return "InGameTutorialTween"; }
};
