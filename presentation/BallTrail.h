#pragma once
// A trail behind a fast ball: the particles emit exactly while the ball is faster than
// particlesMagnitude (metres per second in the data; squared when it starts).
//
// Scene data: { "type": "BallTrail", "particlesMagnitude": 6 }
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class ParticleSystem;
class Rigidbody;
} // namespace engine

class BallTrail : public engine::Component {
public:
    // Defaults: the ball's body above, the particle system on this object.
    engine::Ref<engine::Rigidbody> body;
    engine::Ref<engine::ParticleSystem> m_particles;
    float particlesMagnitude = 6.0f;

    void start() override;
    void update() override;
    void describe(engine::FieldVisitor& f) override;
    std::string_view typeName() const override { return "BallTrail"; }
};
