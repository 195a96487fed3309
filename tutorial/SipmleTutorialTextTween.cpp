/*
 * Shows tutorial prompts by passing them round a ring of labels: the current one slides out to the
 * right while the next slides in from the left. Press and release events of the attached Tutorial
 * drive this through slideIn, and showNow places a text without motion. Disabling detaches from
 * the tutorial and enabling does not attach again, so attachToTutorial must be called after each
 * enabling.
 */
#include "tutorial/SipmleTutorialTextTween.h"

#include "tutorial/Tutorial.h"
#include "tutorial/Tutorials.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/ui/UiLabel.h"
#include "engine/ui/UiTweens.h"

BB_REGISTER_COMPONENT(SipmleTutorialTextTween)

namespace {
void slide(engine::UiLabel& _label, const glm::vec3& _from, const glm::vec3& _to, float _duration) {
    engine::UiTweenPosition* tween = engine::UiTweenPosition::begin(_label.gameObject(), _duration, _to);
    tween->from = _from;
    tween->to = _to;
    tween->resetToBeginning();
    tween->playForward();
}
} // namespace

void SipmleTutorialTextTween::onEnable() { finalizeTweenOut(); }

// Restarts the ring at the first label, so the next showing begins the same way as the first.
void SipmleTutorialTextTween::onDisable() {
    labelIndex = 0;
    current.reset();
    detach();
}

void SipmleTutorialTextTween::onDestroy() { detach(); }

void SipmleTutorialTextTween::finalizeTweenOut() {
    for (const auto& ref : tweenLabels) {
        if (engine::UiLabel* label = ref.get()) {
            // A tween still running would go on moving the label after it is parked on the left.
            if (auto* tween = label->gameObject().getComponent<engine::UiTweenPosition>()) {
                tween->setEnabled(false);
            }
            label->transform().setLocalPosition(outPositionLeft);
        }
    }
    current.reset();
}

engine::UiLabel* SipmleTutorialTextTween::nextLabel() {
    if (tweenLabels.empty()) {
        return nullptr;
    }
    // Wraps before indexing too, in case the list has become shorter since the last call. With two
    // labels the calls give 0, 1, 0.
    labelIndex %= static_cast<int>(tweenLabels.size());
    engine::UiLabel* label = tweenLabels[static_cast<std::size_t>(labelIndex)].get();
    labelIndex = (labelIndex + 1) % static_cast<int>(tweenLabels.size());
    return label;
}

void SipmleTutorialTextTween::showNow(const std::string& _text) {
    engine::UiLabel* label = nextLabel();
    if (!label) {
        return;
    }
    label->setText(_text);
    label->transform().setLocalPosition(middlePosition);
    // Makes this the label that the next slideIn sends out.
    current = label;
}

void SipmleTutorialTextTween::slideIn(const std::string& _text) {
    // Must come before current is replaced below; with nothing shown yet, only the entering label
    // moves.
    if (engine::UiLabel* leaving = current.get()) {
        slide(*leaving, middlePosition, outPositionRight, tweenDuration);
    }
    engine::UiLabel* entering = nextLabel();
    if (!entering) {
        return;
    }
    entering->setText(_text);
    entering->transform().setLocalPosition(outPositionLeft);
    slide(*entering, outPositionLeft, middlePosition, tweenDuration);
    current = entering;
}

void SipmleTutorialTextTween::onStartPress() { slideIn(PRESS_TEXT); }

void SipmleTutorialTextTween::onRelease() { slideIn(RELEASE_TEXT); }

void SipmleTutorialTextTween::attachToTutorial() {
    // Drops the earlier subscription first, so attaching twice does not leave handlers on the old
    // tutorial or double them on the same one.
    detach();
    m_tutorial = Tutorials::getTutorial(tutorialIndex);
    if (Tutorial* t = m_tutorial.get()) {
        t->startPressEvent.add(this, &SipmleTutorialTextTween::onStartPress);
        t->releaseEvent.add(this, &SipmleTutorialTextTween::onRelease);
    }
}

void SipmleTutorialTextTween::detach() {
    // Does nothing when not attached, so onDisable followed by onDestroy can both call it.
    if (Tutorial* t = m_tutorial.get()) {
        t->startPressEvent.remove(this, &SipmleTutorialTextTween::onStartPress);
        t->releaseEvent.remove(this, &SipmleTutorialTextTween::onRelease);
    }
    m_tutorial.reset();
}

void SipmleTutorialTextTween::describe(engine::FieldVisitor& f) {
    f.field("outPositionRight", outPositionRight);
    f.field("outPositionLeft", outPositionLeft);
    f.field("middlePosition", middlePosition);
    f.field("tweenDuration", tweenDuration);
    f.field("tweenLabels", tweenLabels);
    f.field("tutorialIndex", tutorialIndex);
}
