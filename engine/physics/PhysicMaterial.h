#pragma once
// Surface values of one collider. Two touching colliders use the average of their values.

namespace engine {

struct PhysicMaterial {
    float dynamicFriction = 0.6f; // while the surfaces slide over each other
    float staticFriction = 0.6f;  // while they (almost) stick
    float bounciness = 0.0f;      // 0 = no bounce, 1 = no energy lost

    bool operator==(const PhysicMaterial&) const = default;
};

} // namespace engine
