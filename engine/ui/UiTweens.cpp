#include "engine/ui/UiTweens.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UiWidget.h"

#include <glm/common.hpp>

namespace engine {

BB_REGISTER_COMPONENT(UiTweenPosition)
BB_REGISTER_COMPONENT(UiTweenScale)
BB_REGISTER_COMPONENT(UiTweenAlpha)

UiTweenPosition* UiTweenPosition::begin(GameObject& object, float duration, glm::vec3 position, float delay) {
    auto* t = prepare<UiTweenPosition>(object, duration, delay);
    t->from = t->value();
    t->to = position;
    if (duration <= 0.0f) {
        t->sample(1.0f, true);
        t->setEnabled(false);
    }
    return t;
}

glm::vec3 UiTweenPosition::value() const { return transform().localPosition(); }
void UiTweenPosition::setValue(const glm::vec3& v) { transform().setLocalPosition(v); }
void UiTweenPosition::onSample(float eased, bool) { setValue(glm::mix(from, to, eased)); }

void UiTweenPosition::describe(FieldVisitor& f) {
    UiTween::describe(f);
    f.field("from", from);
    f.field("to", to);
}

UiTweenScale* UiTweenScale::begin(GameObject& object, float duration, glm::vec3 scale, float delay) {
    auto* t = prepare<UiTweenScale>(object, duration, delay);
    t->from = t->value();
    t->to = scale;
    if (duration <= 0.0f) {
        t->sample(1.0f, true);
        t->setEnabled(false);
    }
    return t;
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
    auto* t = prepare<UiTweenAlpha>(object, duration, delay);
    t->from = t->value();
    t->to = alpha;
    if (duration <= 0.0f) {
        t->sample(1.0f, true);
        t->setEnabled(false);
    }
    return t;
}

float UiTweenAlpha::value() const {
    const UiWidget* w = gameObject().getComponent<UiWidget>();
    return w != nullptr ? w->alpha() : 1.0f;
}

void UiTweenAlpha::setValue(float a) {
    if (UiWidget* w = gameObject().getComponent<UiWidget>()) {
        w->setAlpha(a);
    }
}

void UiTweenAlpha::onSample(float eased, bool) { setValue(from + (to - from) * eased); }

void UiTweenAlpha::describe(FieldVisitor& f) {
    UiTween::describe(f);
    f.field("from", from);
    f.field("to", to);
}

} // namespace engine
