/*
 * Turns stun events into a burst of stars and hides their object between stuns. start() fills in
 * references left unset and subscribes; a stun starts emission and shows the object, and update()
 * hides it after emission has stopped and no particle is left.
 */
#include "presentation/StunParticles.h"

#include "persistence/GameQuality.h"
#include "physics/CharacterMovement.h"

#include "engine/anim/ParticleSystem.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"

BB_REGISTER_COMPONENT(StunParticles)

void StunParticles::start() {
    if (!m_particles) {
        m_particles = gameObject().getComponent<engine::ParticleSystem>();
    }
    if (!movement) {
        movement = gameObject().getComponentInParent<CharacterMovement>(true);
    }
    // The subscriptions last until onDestroy(), not until disabling, because the object is
    // inactive between stuns and must still hear the next one.
    if (CharacterMovement* m = movement.get()) {
        m->stunnedEvent.add(this, &StunParticles::onStunned);
        m->stunEndEvent.add(this, &StunParticles::onStunEnd);
    }
}

void StunParticles::onDestroy() {
    if (CharacterMovement* m = movement.get()) {
        m->stunnedEvent.remove(this, &StunParticles::onStunned);
        m->stunEndEvent.remove(this, &StunParticles::onStunEnd);
    }
}

void StunParticles::setEmission(bool _on) {
    if (engine::ParticleSystem* p = m_particles.get()) {
        p->setEmissionEnabled(_on);
    }
}

void StunParticles::onStunned() {
    // Checked only as a stun begins, so changing quality midway doesn't stop stars already coming.
    if (GameQuality::isUsingLowQuality()) {
        return;
    }
    // Emission must be on by the next update(), which would otherwise find no stars and hide the
    // object again.
    setEmission(true);
    gameObject().setActive(true);
}

// The object stays active here so that the remaining stars can fade.
void StunParticles::onStunEnd() { setEmission(false); }

void StunParticles::update() {
    const engine::ParticleSystem* p = m_particles.get();
    // Hidden once the stars are gone; while the stun lasts new ones keep coming.
    if (!p || (!p->isEmissionEnabled() && p->particleCount() == 0)) {
        gameObject().setActive(false);
    }
}

void StunParticles::describe(engine::FieldVisitor& f) {
    f.field("movement", movement);
    f.field("m_particles", m_particles);
}
