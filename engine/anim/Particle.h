#pragma once
// One live particle, and what a renderer draws for it.
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace engine {

struct Particle {
    glm::vec3 position{0.0f}; // world or emitter-local, by the system's simulation space
    glm::vec3 velocity{0.0f}; // metres per second, same space
    float age = 0.0f;         // seconds since birth
    float lifetime = 1.0f;    // seconds
    float startSize = 1.0f;   // metres
    float rotation = 0.0f;    // degrees
    float angularVelocity = 0.0f; // degrees per second
    glm::vec4 startColor{1.0f};

    float normalizedAge() const { return lifetime > 0.0f ? age / lifetime : 1.0f; }
};

// A particle ready to draw: world position, size (metres across), colour and rotation (degrees
// about the view axis for camera-facing quads, about world up for small meshes).
struct ParticleSprite {
    glm::vec3 position{0.0f};
    float size = 1.0f;
    glm::vec4 color{1.0f};
    float rotation = 0.0f;
};

} // namespace engine
