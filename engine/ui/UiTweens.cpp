/*
 * Moves an object's position, scale or widget alpha between two stored ends. The static begin() of
 * each class hands its end value, duration and delay to the shared beginTo<>() helper, naming
 * itself as the type. From then on onSample() takes an eased fraction, blends `from` and `to` by
 * it and writes the result through setValue(); value() reads the same property back.
 */
#include "engine/ui/UiTweens.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UiWidget.h"

#include <glm/common.hpp>

namespace engine {

BB_REGISTER_COMPONENT(UiTweenPosition)
BB_REGISTER_COMPONENT(UiTweenScale)
BB_REGISTER_COMPONENT(UiTweenAlpha)

UiTweenPosition* UiTweenPosition::begin(GameObject& object, float duration, glm::vec3 position, float delay) {
    return beginTo<UiTweenPosition>(object, duration, position, delay);
}

glm::vec3 UiTweenPosition::value() const { return transform().localPosition(); }
void UiTweenPosition::setValue(const glm::vec3& v) { transform().setLocalPosition(v); }
// A fraction of 0 gives `from` and 1 gives `to`; nothing clamps it here, so a value above 1
// carries the position past its end.
void UiTweenPosition::onSample(float eased, bool) { setValue(glm::mix(from, to, eased)); }

void UiTweenPosition::describe(FieldVisitor& f) {
    UiTween::describe(f);
    f.field("from", from);
    f.field("to", to);
}

UiTweenScale* UiTweenScale::begin(GameObject& object, float duration, glm::vec3 scale, float delay) {
    return beginTo<UiTweenScale>(object, duration, scale, delay);
}

glm::vec3 UiTweenScale::value() const { return transform().localScale(); }
void UiTweenScale::setValue(const glm::vec3& v) { transform().setLocalScale(v); }
void UiTweenScale::onSample(float eased, bool) { setValue(glm::mix(from, to, eased)); }

void UiTweenScale::describe(FieldVisitor& f) {
    UiTween::describe(f);
    f.field("from", from);
    f.field("to", to);
}

UiTweenAlpha* UiTweenAlpha::begin(GameObject& object, float duration, float alpha, float delay) {
    return beginTo<UiTweenAlpha>(object, duration, alpha, delay);
}

float UiTweenAlpha::value() const {
    const UiWidget* w = gameObject().getComponent<UiWidget>();
    // With no widget on the object this reads as fully opaque, and setValue() changes nothing.
    return w != nullptr ? w->alpha() : 1.0f;
}

void UiTweenAlpha::setValue(float a) {
    if (UiWidget* w = gameObject().getComponent<UiWidget>()) {
        w->setAlpha(a);
    }
}

// Fading from 1 to 0, a fraction of 0.25 writes 1 + (0 - 1) * 0.25 = 0.75.
void UiTweenAlpha::onSample(float eased, bool) { setValue(from + (to - from) * eased); }

void UiTweenAlpha::describe(FieldVisitor& f) {
    UiTween::describe(f);
    f.field("from", from);
    f.field("to", to);
}

} // namespace engine
