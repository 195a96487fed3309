#pragma once
// Stars circling a stunned character's head. Sits on the stars' own object below the character:
// a stun switches the emission on and shows the object (not in low quality), the stun's end
// switches it off, and once the last star has faded the object hides again.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class CharacterMovement;
namespace engine {
class ParticleSystem;
}

class StunParticles : public engine::Component {
public:
    // Defaults: the movement of the character above, the particle system on this object.
    engine::Ref<CharacterMovement> movement;
    engine::Ref<engine::ParticleSystem> m_particles;

    void onStunned();
    void onStunEnd();

    void start() override;
    void onDestroy() override;
    void update() override;
    void describe(engine::FieldVisitor& f) override;
    std::string_view typeName() const override { return "StunParticles"; }

private:
    void setEmission(bool _on);
};
