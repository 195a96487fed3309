/*
 * Switches particle emission by the speed of a body. start fills in missing references and squares
 * the threshold, so it must run before update, which compares squared speeds and does nothing
 * while either reference is empty.
 */
#include "presentation/BallTrail.h"

#include "engine/anim/ParticleSystem.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"

#include <glm/geometric.hpp>

BB_REGISTER_COMPONENT(BallTrail)

void BallTrail::start() {
    if (!body) {
        body = gameObject().getComponentInParent<engine::Rigidbody>(true);
    }
    if (!m_particles) {
        m_particles = gameObject().getComponent<engine::ParticleSystem>();
    }
    // 6 becomes 36, so a velocity of (3, 0, 5), squared 34, doesn't emit.
    particlesMagnitude *= particlesMagnitude;
}

void BallTrail::update() {
    const engine::Rigidbody* b = body.get();
    engine::ParticleSystem* p = m_particles.get();
    if (!b || !p) {
        return;
    }
    const glm::vec3 v = b->velocity();
    p->setEmissionEnabled(glm::dot(v, v) > particlesMagnitude);
}

void BallTrail::describe(engine::FieldVisitor& f) {
    f.field("body", body);
    f.field("m_particles", m_particles);
    f.field("particlesMagnitude", particlesMagnitude);
}
