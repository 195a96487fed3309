/*
 * Pops a target object and plays a click on press, and plays another click on release. awake()
 * finds the press area on its own object and hooks both handlers to it; onDestroy() unhooks them
 * from that same area. Without a press area nothing is hooked here.
 */
#include "uikit/VelkorButtonEffect.h"

#include "audio/AudioManager.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/UiMethods.h"
#include "engine/ui/UiPressArea.h"
#include "engine/ui/UiTweens.h"

BB_REGISTER_COMPONENT(VelkorButtonEffect)
BB_REGISTER_UI_METHOD(VelkorButtonEffect, UI_OnPress)
BB_REGISTER_UI_METHOD(VelkorButtonEffect, UI_OnRelease)

void VelkorButtonEffect::showEffect(engine::GameObject* _object, const glm::vec3& _enlargedScale) {
    if (!_object) {
        return;
    }
    // The end scale is 1, whatever scale the object had before: with the default enlargedScale it
    // goes from 1.07 to 1.0 in 0.2 s.
    engine::UiTweenScale* tween = engine::UiTweenScale::begin(*_object, EFFECT_DURATION, glm::vec3(1.0f));
    tween->from = _enlargedScale;
    tween->method = engine::UiEase::BounceOut;
    tween->ignoreTimeScale = true;
    tween->resetToBeginning();
    tween->playForward();
    // Sets the enlarged size directly as well, so the jump does not wait for the tween's first
    // update.
    _object->transform().setLocalScale(_enlargedScale);
}

void VelkorButtonEffect::UI_OnPress() {
    showEffect(target.get(), enlargedScale);
    AudioManager::playEffect(AudioID::ButtonPress);
}

void VelkorButtonEffect::UI_OnRelease() { AudioManager::playEffect(AudioID::ButtonRelease); }

void VelkorButtonEffect::awake() {
    if (!target) {
        target = &gameObject();
    }
    m_area = gameObject().getComponent<engine::UiPressArea>();
    if (engine::UiPressArea* area = m_area.get()) {
        area->onPress.add(this, &VelkorButtonEffect::UI_OnPress);
        area->onRelease.add(this, &VelkorButtonEffect::UI_OnRelease);
    }
}

void VelkorButtonEffect::onDestroy() {
    if (engine::UiPressArea* area = m_area.get()) {
        area->onPress.remove(this, &VelkorButtonEffect::UI_OnPress);
        area->onRelease.remove(this, &VelkorButtonEffect::UI_OnRelease);
    }
}

void VelkorButtonEffect::describe(engine::FieldVisitor& f) {
    f.field("target", target);
    f.field("enlargedScale", enlargedScale);
}
