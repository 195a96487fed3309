/*
 * Works out where and which way a label's sparks burst, then asks EffectLibrary for the red or
 * blue effect there. onEnable stores a fallback point beside the label; burst uses it when there
 * is no UI root above or no main camera, and otherwise maps the label's edge through the screen
 * into the world.
 */
#include "presentation/LabelEffectObject.h"

#include "presentation/EffectLibrary.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/UiRoot.h"
#include "engine/ui/UiWidget.h"

BB_REGISTER_COMPONENT(LabelEffectObject)

void LabelEffectObject::onEnable() {
    const glm::vec3 up = transform().rotation() * glm::vec3(0.0f, 1.0f, 0.0f);
    // The offset is negative, so the point lies below the label along its own up axis.
    effectPosition = transform().position() + up * EFFECT_OFFSET;
}

LabelEffectObject::Burst LabelEffectObject::burst() const {
    const engine::UiRoot* root = gameObject().getComponentInParent<engine::UiRoot>();
    const engine::Camera* camera = engine::Camera::main();
    if (!root || !camera) {
        return {effectPosition};
    }
    const engine::UiWidget* widget = gameObject().getComponent<engine::UiWidget>();
    const float halfHeight = widget ? 0.5f * widget->height : 0.0f;
    const glm::vec3 up = transform().rotation() * glm::vec3(0.0f, 1.0f, 0.0f);
    const engine::UiCamera& ui = root->camera();
    // From the label's edge that faces the middle of the screen, spraying that way.
    const bool highUp = transform().position().y > 0.0f;
    // An unrotated label 40 high at y 200 bursts from y 180, and one at y -200 from y -180.
    // Without a widget the half height is zero and the label's own position is used.
    const glm::vec3 edge = transform().position() + up * (highUp ? -halfHeight : halfHeight);
    const glm::vec2 pixel = ui.uiToScreen(glm::vec2(edge));
    glm::quat turn = camera->transform().rotation();
    if (highUp) {
        // Multiplying on the right turns about the camera's own z axis, not the world's.
        turn = turn * engine::angleAxis(180.0f, glm::vec3(0.0f, 0.0f, 1.0f)); // upside down about the view axis
    }
    return {camera->screenToWorldPoint(glm::vec3(pixel, UI_SPARK_DISTANCE), ui.screenSize), turn};
}

void LabelEffectObject::createEffect() {
    const Burst b = burst();
    EffectLibrary::getObject(red ? "LetterEffectRed" : "LetterEffectBlue", b.position, b.rotation);
}

void LabelEffectObject::describe(engine::FieldVisitor& f) { f.field("red", red); }
