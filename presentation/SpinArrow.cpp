/*
 * Keeps an arrow's visibility, direction and material in line with a character's movement. start()
 * looks up the character, its movement and the renderer, loads both materials and calls follow()
 * once; lateUpdate() repeats it each frame. follow() compares with what was last shown and touches
 * the renderer and scale only on a change.
 */
#include "presentation/SpinArrow.h"

#include "match/Player.h"
#include "physics/BaseCharacter.h"
#include "physics/CharacterMovement.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/Unattended.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

BB_REGISTER_COMPONENT(SpinArrow)

void SpinArrow::describe(engine::FieldVisitor& f) {
    f.field("clearMaterial", clearMaterial);
    f.field("faintMaterial", faintMaterial);
}

void SpinArrow::start() {
    if (BaseCharacter* c = gameObject().getComponentInParent<BaseCharacter>(true)) {
        m_character = c;
        m_movement = c->movement;
    }
    m_renderer = gameObject().getComponent<engine::MeshRenderer>();
    m_clear = engine::Material::load(clearMaterial);
    m_faintLook = engine::Material::load(faintMaterial);
    follow();
}

void SpinArrow::lateUpdate() {
    // Nobody watches the simulator's matches.
    if (!engine::Unattended::on()) {
        follow();
    }
}

void SpinArrow::follow() {
    const CharacterMovement* movement = m_movement.get();
    engine::MeshRenderer* renderer = m_renderer.get();
    // If either was not found in start(), the arrow stays as the scene set it.
    if (!movement || !renderer) {
        return;
    }
    const BaseCharacter* c = m_character.get();
    const Player* p = c ? c->player() : nullptr;
    // The computer needs no hint.
    const bool visible = p && !p->aiControlled();
    // Negated because the next release reverses the spin: while the character turns clockwise this
    // is false, and the x scale of -1 below mirrors the mesh.
    const bool clockwise = !movement->isTurningClockwise;
    const bool faint = movement->buttonDown;
    // The first call has to get past this test, because the members' starting values may match the
    // real state before anything was applied.
    if (m_shownOnce && visible == m_visible && clockwise == m_clockwise && faint == m_faint) {
        return;
    }
    m_shownOnce = true;
    m_visible = visible;
    m_clockwise = clockwise;
    m_faint = faint;
    renderer->setEnabled(visible);
    transform().setLocalScale(glm::vec3(clockwise ? 1.0f : -1.0f, 1.0f, 1.0f));
    // A material that is null leaves the renderer with the one it has.
    if (const std::shared_ptr<engine::Material>& look = faint ? m_faintLook : m_clear) {
        renderer->setSharedMaterial(look);
    }
}
