/*
 * Gives a banner label its text and sends it across the screen with a position tween. The text
 * choice, duration and end points are read from IngameTutorial's static fields on each
 * PlayTutorial call, so they must be set before it. A later change to them waits for the next
 * call.
 */
#include "tutorial/InGameTutorialTween.h"

#include "match/VictoryCondition.h"
#include "tutorial/IngameTutorial.h"
#include "util/CurveField.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/ui/UiLabel.h"
#include "engine/ui/UiTweens.h"

BB_REGISTER_COMPONENT(InGameTutorialTween)

std::string InGameTutorialTween::bannerText(bool _matchStart, int _goalLimit) {
    if (_matchStart) {
        return "First to " + std::to_string(_goalLimit) + " wins";
    }
    return ROUND_START_TEXT;
}

void InGameTutorialTween::awake() {
    // A label assigned beforehand is kept; the object's own is only the fallback.
    if (!m_label) {
        m_label = gameObject().getComponent<engine::UiLabel>();
    }
}

void InGameTutorialTween::PlayTutorial() {
    if (engine::UiLabel* label = m_label.get()) {
        label->setText(bannerText(IngameTutorial::startGameTween, VictoryCondition::targetGoalCount()));
    }
    engine::UiTweenPosition* tween =
        engine::UiTweenPosition::begin(gameObject(), IngameTutorial::tutorialLength, IngameTutorial::endPosition);
    positionTween = tween;
    if (curve.empty()) {
        tween->customCurve = nullptr;
    } else {
        // Evaluates this component's curve on each call rather than a copy taken now.
        tween->customCurve = [this](float t) { return curve.evaluate(t); };
    }
    tween->from = IngameTutorial::startPosition;
    tween->to = IngameTutorial::endPosition;
    tween->ignoreTimeScale = false;
    tween->resetToBeginning();
    tween->playForward();
}

void InGameTutorialTween::describe(engine::FieldVisitor& f) {
    f.field("label", m_label);
    curveField(f, "curve", curve, "InGameTutorialTween");
}
