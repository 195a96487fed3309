/*
 * Slides two side texts in and out with a pair of position tweens, built on the first show or
 * hide. Showing plays them forward at once or, while the splash is up, after its removal and a
 * short delay; hiding cancels such a wait and plays them backward.
 */
#include "menus/InstructionLabels.h"

#include "app/InitSceneLoader.h"
#include "uikit/DisplaySize.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/UiLabel.h"
#include "engine/ui/UiTweens.h"

BB_REGISTER_COMPONENT(InstructionLabels)

namespace {

// Leaves the tween disabled and the object parked at _from, so nothing moves until playBoth starts
// it. Without the last placement the text would stand at its laid-out position until then.
engine::UiTweenPosition* makeTween(engine::GameObject& _object, glm::vec3 _from, glm::vec3 _to) {
    auto* tween = engine::UiTweenPosition::begin(_object, InstructionLabels::TWEEN_DURATION, _to);
    tween->from = _from;
    tween->to = _to;
    tween->ignoreTimeScale = false;
    tween->resetToBeginning();
    tween->setEnabled(false);
    _object.transform().setLocalPosition(_from);
    return tween;
}

} // namespace

void InstructionLabels::awake() {
    auto find = [this](engine::Ref<engine::GameObject>& _object, engine::Ref<engine::UiLabel>& _label,
                       std::string_view _name) {
        if (!_object) {
            _object = gameObject().findChild(_name);
        }
        if (!_label && _object) {
            _label = _object->getComponentInChildren<engine::UiLabel>(true);
        }
    };
    find(labelRightObject, labelRight, "Right");
    find(labelLeftObject, labelLeft, "Left");
}

void InstructionLabels::onDestroy() { InitSceneLoader::splashRemovedEvent.remove(this, &InstructionLabels::onSplashRemoved); }

void InstructionLabels::setupEffect() {
    if (m_setUp) {
        return;
    }
    // Set before the null check, so setup is tried only once; if an object is missing, the tweens
    // stay unset and playBoth skips them.
    m_setUp = true;
    engine::GameObject* right = labelRightObject.get();
    engine::GameObject* left = labelLeftObject.get();
    if (!right || !left) {
        return;
    }
    right->setActive(true);
    left->setActive(true);
    const float h = static_cast<float>(DisplaySize::instance().heightInt);
    const float w = labelRight ? labelRight->width : 0.0f;
    // Half the screen's height reaches the edge and half the label's width clears it, as the texts
    // run along the sides. Height 1080 and width 400 give 540 + 200 = 740, so the right text
    // starts at y = 740 and the left at -740.
    const float out = h * 0.5f + w * 0.5f;
    const float xRight = right->transform().localPosition().x;
    const float xLeft = left->transform().localPosition().x;
    tweenRight = makeTween(*right, {xRight, out, 0.0f}, {xRight, 0.0f, 0.0f});
    tweenLeft = makeTween(*left, {xLeft, -out, 0.0f}, {xLeft, 0.0f, 0.0f});
}

void InstructionLabels::playBoth(bool _forward) {
    for (engine::UiTweenPosition* tween : {tweenRight.get(), tweenLeft.get()}) {
        if (tween) {
            tween->play(_forward);
        }
    }
}

void InstructionLabels::show() {
    setupEffect();
    if (!InitSceneLoader::isSplashShown()) {
        playBoth(true);
        return;
    }
    // Several shows under the same splash still leave one listener.
    InitSceneLoader::splashRemovedEvent.remove(this, &InstructionLabels::onSplashRemoved);
    InitSceneLoader::splashRemovedEvent.add(this, &InstructionLabels::onSplashRemoved);
}

void InstructionLabels::onSplashRemoved() {
    InitSceneLoader::splashRemovedEvent.remove(this, &InstructionLabels::onSplashRemoved);
    // The handle is kept so that hide can stop the delayed show.
    m_pendingShow = startRoutine(showAfterSplash());
}

engine::Routine InstructionLabels::showAfterSplash() {
    co_await engine::wait::seconds(AFTER_SPLASH_DELAY);
    playBoth(true);
}

void InstructionLabels::hide() {
    setupEffect();
    // A show still waiting for the splash to go would bring the texts back after this.
    InitSceneLoader::splashRemovedEvent.remove(this, &InstructionLabels::onSplashRemoved);
    // Covers the second stage of the wait, when the splash has gone but the delay is still
    // running.
    stopRoutine(m_pendingShow);
    playBoth(false);
}

void InstructionLabels::describe(engine::FieldVisitor& f) {
    f.field("labelRightObject", labelRightObject);
    f.field("labelLeftObject", labelLeftObject);
    f.field("labelRight", labelRight);
    f.field("labelLeft", labelLeft);
}
