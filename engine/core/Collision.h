#pragma once
// Contact reports the physics system hands to components.
#include <glm/vec3.hpp>

#include <vector>

namespace engine {

class GameObject;
class Collider;  // defined by engine/physics
class Rigidbody; // defined by engine/physics

struct ContactPoint {
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f}; // points from the other body towards this one
    float separation = 0.0f; // negative while penetrating
};

// Seen from the receiving component: "other" fields describe the body it touched.
struct Collision {
    GameObject* gameObject = nullptr; // the other object
    Collider* collider = nullptr;     // the other collider
    Collider* thisCollider = nullptr;
    Rigidbody* rigidbody = nullptr;   // the other body, or nullptr for static geometry
    int layer = 0;                    // the other object's layer
    glm::vec3 relativeVelocity{0.0f};
    std::vector<ContactPoint> contacts;
};

struct TriggerContact {
    Collider* other = nullptr;
    GameObject* gameObject = nullptr;
};

} // namespace engine
