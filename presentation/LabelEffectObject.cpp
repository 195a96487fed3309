#include "presentation/LabelEffectObject.h"

#include "presentation/EffectLibrary.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Transform.h"

BB_REGISTER_COMPONENT(LabelEffectObject)

void LabelEffectObject::onEnable() {
    const glm::vec3 up = transform().rotation() * glm::vec3(0.0f, 1.0f, 0.0f);
    effectPosition = transform().position() + up * EFFECT_OFFSET;
}

void LabelEffectObject::createEffect() {
    EffectLibrary::getObject(red ? "LetterEffectRed" : "LetterEffectBlue", effectPosition);
}

void LabelEffectObject::describe(engine::FieldVisitor& f) { f.field("red", red); }
