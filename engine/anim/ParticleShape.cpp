/*
 * Turns a shape's settings into random birth places and flight directions, and reads and writes
 * those settings as JSON. sample() switches on the type and builds its answer from two helpers,
 * one for an even direction and one for an even distance from the centre. It changes nothing but
 * the generator passed in. fromJson() clamps what it reads, and sample() clamps angle, arc and
 * thickness again, which covers values set directly on the public fields.
 */
#include "engine/anim/ParticleShape.h"

#include "engine/core/Log.h"

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/trigonometric.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <utility>

namespace engine {

namespace {

// Used in both directions, for writing and for parsing. A new shape needs an entry here, a case in
// sample() and a mention in the error text of fromJson().
constexpr std::array<std::pair<ParticleShapeType, const char*>, 5> kNames{{
    {ParticleShapeType::Point, "point"},
    {ParticleShapeType::Sphere, "sphere"},
    {ParticleShapeType::Hemisphere, "hemisphere"},
    {ParticleShapeType::Cone, "cone"},
    {ParticleShapeType::Circle, "circle"},
}};

// On a sphere, equal slices of height have equal area, so an even height and an even angle give an
// even direction. Three random coordinates scaled to length 1 would crowd towards the corners of a
// cube.
glm::vec3 randomUnitVector(ParticleRandom& random) {
    const float z = random.range(-1.0f, 1.0f);
    const float a = random.range(0.0f, glm::two_pi<float>());
    const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
    return {r * std::cos(a), z, r * std::sin(a)};
}

// Distance from the centre for a point spread evenly through a shell of the given thickness
// (dimension 2 for a disc, 3 for a ball).
float radialDistance(ParticleRandom& random, float radius, float thickness, float dimension) {
    // The amount of space within a distance grows with its power of dimension, so an even u needs
    // the matching root. Radius 2, thickness 0.5 and dimension 2 give inner 0.25; a random 0.5
    // makes u 0.625 and the distance about 1.58. Thickness 0 gives exactly the radius.
    const float inner = std::pow(1.0f - std::clamp(thickness, 0.0f, 1.0f), dimension);
    const float u = inner + (1.0f - inner) * random.value();
    return radius * std::pow(u, 1.0f / dimension);
}

} // namespace

const char* shapeTypeName(ParticleShapeType type) {
    for (const auto& [t, name] : kNames) {
        if (t == type) {
            return name;
        }
    }
    return "cone";
}

ParticleShape::Sample ParticleShape::sample(ParticleRandom& random) const {
    Sample s;
    switch (type) {
    case ParticleShapeType::Point:
        s.direction = randomUnitVector(random);
        break;
    case ParticleShapeType::Sphere:
    case ParticleShapeType::Hemisphere: {
        glm::vec3 dir = randomUnitVector(random);
        if (type == ParticleShapeType::Hemisphere) {
            // Folding the lower half upwards keeps the spread even.
            dir.y = std::abs(dir.y);
        }
        s.direction = dir;
        s.position = dir * radialDistance(random, radius, radiusThickness, 3.0f);
        break;
    }
    case ParticleShapeType::Cone: {
        const float a = random.value() * glm::radians(std::clamp(arc, 0.0f, 360.0f));
        const glm::vec3 outward{std::cos(a), 0.0f, std::sin(a)};
        const float maxTilt = glm::radians(std::clamp(angle, 0.0f, 90.0f));
        float tilt = 0.0f;
        if (radius > 0.0f) {
            const float d = radialDistance(random, radius, radiusThickness, 2.0f);
            s.position = outward * d;
            tilt = maxTilt * (d / radius); // the cone's edge flies out at the full angle
        } else {
            // A point cone: directions spread evenly over the cap.
            const float cosMax = std::cos(maxTilt);
            // Equal steps in cosine cover equal areas of the cap. At 90 degrees a random 0.5 gives
            // 60 degrees, and half the cap lies on either side of that.
            tilt = std::acos(1.0f - random.value() * (1.0f - cosMax));
        }
        s.direction = glm::vec3(outward.x * std::sin(tilt), std::cos(tilt), outward.z * std::sin(tilt));
        break;
    }
    case ParticleShapeType::Circle: {
        const float a = random.value() * glm::radians(std::clamp(arc, 0.0f, 360.0f));
        const glm::vec3 outward{std::cos(a), 0.0f, std::sin(a)};
        s.position = outward * radialDistance(random, radius, radiusThickness, 2.0f);
        s.direction = outward;
        break;
    }
    }
    return s;
}

nlohmann::json ParticleShape::toJson() const {
    return {{"type", shapeTypeName(type)},
            {"radius", radius},
            {"angle", angle},
            {"radiusThickness", radiusThickness},
            {"arc", arc}};
}

bool ParticleShape::fromJson(const nlohmann::json& j, std::string_view context) {
    if (!j.is_object()) {
        log::error(std::string(context) + ": shape must be an object like {\"type\": \"cone\"}, got " + j.dump());
        return false;
    }
    // Works on a copy, so a bad key leaves the shape untouched, and keys that are absent keep
    // their present values.
    ParticleShape s = *this;
    if (j.contains("type")) {
        const auto& t = j["type"];
        bool known = false;
        if (t.is_string()) {
            for (const auto& [value, name] : kNames) {
                if (t.get<std::string>() == name) {
                    s.type = value;
                    known = true;
                }
            }
        }
        if (!known) {
            log::error(std::string(context) + ": unknown shape " + t.dump() +
                       " (point, sphere, hemisphere, cone, circle)");
            return false;
        }
    }
    // An absent key counts as success; only a wrong value stops the reading.
    const auto number = [&](const char* key, float& out) {
        if (!j.contains(key)) {
            return true;
        }
        const auto& v = j[key];
        if (!v.is_number() || !std::isfinite(v.get<double>())) {
            log::error(std::string(context) + ": shape " + key + " must be a number, got " + v.dump());
            return false;
        }
        out = v.get<float>();
        return true;
    };
    if (!number("radius", s.radius) || !number("angle", s.angle) || !number("radiusThickness", s.radiusThickness) ||
        !number("arc", s.arc)) {
        return false;
    }
    s.radius = std::max(0.0f, s.radius);
    s.angle = std::clamp(s.angle, 0.0f, 90.0f);
    s.radiusThickness = std::clamp(s.radiusThickness, 0.0f, 1.0f);
    s.arc = std::clamp(s.arc, 0.0f, 360.0f);
    *this = s;
    return true;
}

} // namespace engine
