#pragma once
// Where new particles appear and which way they fly, in the emitter's local space (y up).
#include "engine/anim/ParticleRandom.h"

#include <glm/vec3.hpp>
#include <nlohmann/json.hpp>

#include <string_view>

namespace engine {

enum class ParticleShapeType {
    Point,      // at the emitter, any direction
    Sphere,     // in a ball of `radius`, flying outwards
    Hemisphere, // the upper half of that ball (y >= 0), for puffs on the ground
    Cone,       // from a disc of `radius` in the xz plane, flying up within `angle` of +y
    Circle,     // on a ring of `radius` in the xz plane (within `arc`), flying outwards along the ground
};

struct ParticleShape {
    ParticleShapeType type = ParticleShapeType::Cone;
    float radius = 0.5f;         // metres
    float angle = 25.0f;         // cone half-angle, degrees (0..90)
    float radiusThickness = 1.0f; // 0: only on the surface/edge, 1: through the whole volume
    float arc = 360.0f;          // circle and cone: degrees of the ring used, from +x towards +z

    struct Sample {
        glm::vec3 position{0.0f};
        glm::vec3 direction{0.0f, 1.0f, 0.0f}; // unit length
    };
    Sample sample(ParticleRandom& random) const;

    // JSON: {"type": "cone", "radius": 0.2, "angle": 30, "radiusThickness": 1, "arc": 360}.
    nlohmann::json toJson() const;
    bool fromJson(const nlohmann::json& j, std::string_view context);
};

const char* shapeTypeName(ParticleShapeType type);

} // namespace engine
