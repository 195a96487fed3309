#include "presentation/LabelEffectObject.h"

#include "presentation/EffectLibrary.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/UiRoot.h"

BB_REGISTER_COMPONENT(LabelEffectObject)

void LabelEffectObject::onEnable() {
    const glm::vec3 up = transform().rotation() * glm::vec3(0.0f, 1.0f, 0.0f);
    effectPosition = transform().position() + up * EFFECT_OFFSET;
}

glm::vec3 LabelEffectObject::sparkPosition() const {
    const engine::UiRoot* root = gameObject().getComponentInParent<engine::UiRoot>();
    const engine::Camera* camera = engine::Camera::main();
    if (!root || !camera) {
        return effectPosition;
    }
    const engine::UiCamera& ui = root->camera();
    const glm::vec2 pixel = ui.uiToScreen(glm::vec2(transform().position()));
    return camera->screenToWorldPoint(glm::vec3(pixel, UI_SPARK_DISTANCE), ui.screenSize);
}

void LabelEffectObject::createEffect() {
    EffectLibrary::getObject(red ? "LetterEffectRed" : "LetterEffectBlue", sparkPosition());
}

void LabelEffectObject::describe(engine::FieldVisitor& f) { f.field("red", red); }
