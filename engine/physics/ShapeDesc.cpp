/*
 * Builds descriptions of collision shapes and derives volume, thinnest half extent and world
 * bounds from them. Each query switches on the type and reads only the fields that type uses; the
 * factories leave the others at their defaults. Hulls and triangle meshes are measured through
 * their scaled vertices, and a missing or empty mesh counts as a single point.
 */
#include "engine/physics/ShapeDesc.h"

#include <glm/gtc/constants.hpp>
#include <glm/mat3x3.hpp>

#include <algorithm>
#include <cmath>

namespace engine {

ShapeDesc ShapeDesc::sphere(float radius, const glm::vec3& position) {
    ShapeDesc d;
    d.type = ShapeType::Sphere;
    d.radius = radius;
    d.position = position;
    return d;
}

ShapeDesc ShapeDesc::box(const glm::vec3& size, const glm::vec3& position, const glm::quat& rotation) {
    ShapeDesc d;
    d.type = ShapeType::Box;
    d.size = size;
    d.position = position;
    d.rotation = rotation;
    return d;
}

ShapeDesc ShapeDesc::capsule(float radius, float height, int direction, const glm::vec3& position) {
    ShapeDesc d;
    d.type = ShapeType::Capsule;
    d.radius = radius;
    d.height = height;
    d.direction = direction;
    d.position = position;
    return d;
}

namespace {

constexpr float kPi = glm::pi<float>();

// Capsule with its straight part never negative (a too-short capsule is a sphere).
float cylinderLength(const ShapeDesc& d) { return std::max(0.0f, d.height - 2.0f * d.radius); }

// Scaling each vertex before it is added keeps min and max in order even for a negative, mirroring
// scale. With no vertices the box collapses to the origin, so volume and thickness come out as 0.
Aabb meshBoxLocal(const ShapeDesc& d) {
    Aabb box;
    if (d.mesh) {
        for (const glm::vec3& v : d.mesh->vertices) {
            box.encapsulate(v * d.meshScale);
        }
    }
    if (box.isEmpty()) {
        box.min = box.max = glm::vec3(0.0f);
    }
    return box;
}

} // namespace

float ShapeDesc::volume() const {
    switch (type) {
    case ShapeType::Sphere:
        return 4.0f / 3.0f * kPi * radius * radius * radius;
    case ShapeType::Capsule:
        // The two caps make one full sphere. Radius 0.5 and height 2 leave a straight part of 1,
        // giving about 0.785 + 0.524 = 1.309.
        return kPi * radius * radius * cylinderLength(*this) + 4.0f / 3.0f * kPi * radius * radius * radius;
    case ShapeType::Box:
        return std::abs(size.x * size.y * size.z);
    case ShapeType::ConvexHull:
    case ShapeType::TriangleMesh: {
        // The volume of the box around the mesh, an upper bound for the solid it encloses.
        const glm::vec3 s = meshBoxLocal(*this).size();
        return s.x * s.y * s.z;
    }
    }
    return 0.0f;
}

float ShapeDesc::thinnestHalfExtent() const {
    switch (type) {
    case ShapeType::Sphere:
    case ShapeType::Capsule:
        return radius;
    case ShapeType::Box:
        // A box of size (2, 0.5, 4) gives 0.25; the absolute values let a negative size measure
        // the same.
        return 0.5f * std::min({std::abs(size.x), std::abs(size.y), std::abs(size.z)});
    case ShapeType::ConvexHull:
    case ShapeType::TriangleMesh: {
        const glm::vec3 s = meshBoxLocal(*this).size();
        return 0.5f * std::min({s.x, s.y, s.z});
    }
    }
    return 0.0f;
}

bool ShapeDesc::isIdentityPose() const {
    // Exact comparison: a tiny offset counts as a pose, and so does the negated quaternion (-1, 0,
    // 0, 0), although it turns nothing.
    return position == glm::vec3(0.0f) && rotation == glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
}

Aabb ShapeDesc::bounds(const glm::vec3& bodyPosition, const glm::quat& bodyRotation) const {
    const glm::quat worldRotation = bodyRotation * rotation;
    // The offset is turned by the body's rotation only; the shape's own rotation spins it about
    // its centre. With the body at (10, 0, 0) turned 90 degrees about y, an offset of (0, 0, 1)
    // lands at (11, 0, 0).
    const glm::vec3 worldCenter = bodyPosition + bodyRotation * position;
    const glm::mat3 basis = glm::mat3_cast(worldRotation);
    glm::vec3 half(0.0f);
    glm::vec3 localCenter(0.0f);
    switch (type) {
    case ShapeType::Sphere:
        half = glm::vec3(radius);
        break;
    case ShapeType::Capsule: {
        // The segment between the cap centres, widened by the radius in every direction.
        glm::vec3 axis(0.0f);
        // The clamp keeps the index inside the vector: 0, 1 and 2 are x, y and z, and a direction
        // of 5 acts as z.
        axis[std::clamp(direction, 0, 2)] = 0.5f * cylinderLength(*this);
        const glm::vec3 a = glm::abs(basis * axis);
        Aabb out;
        out.min = worldCenter - a - glm::vec3(radius);
        out.max = worldCenter + a + glm::vec3(radius);
        return out;
    }
    case ShapeType::Box:
        half = glm::abs(size) * 0.5f;
        break;
    case ShapeType::ConvexHull:
    case ShapeType::TriangleMesh: {
        // Exact for the vertices: transform each one.
        Aabb out;
        if (mesh) {
            for (const glm::vec3& v : mesh->vertices) {
                out.encapsulate(worldCenter + basis * (v * meshScale));
            }
        }
        if (out.isEmpty()) {
            out.min = out.max = worldCenter;
        }
        return out;
    }
    }
    // Rotated box: each world half extent is the sum of the absolute basis terms.
    const glm::mat3 absBasis(glm::abs(basis[0]), glm::abs(basis[1]), glm::abs(basis[2]));
    // A cube of size 2 turned 45 degrees about z has half extents of about (1.414, 1.414, 1).
    const glm::vec3 worldHalf = absBasis * half;
    Aabb out;
    out.min = worldCenter + basis * localCenter - worldHalf;
    out.max = worldCenter + basis * localCenter + worldHalf;
    return out;
}

} // namespace engine
