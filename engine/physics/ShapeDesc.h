#pragma once
// Geometry of one collision shape, placed in its body's frame (the body object's pivot).
#include "engine/physics/Aabb.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

enum class ShapeType { Sphere, Capsule, Box, ConvexHull, TriangleMesh };

// Vertices and triangles (three indices each) shared by hull and mesh shapes.
struct MeshData {
    std::vector<glm::vec3> vertices;
    std::vector<std::uint32_t> indices;
};

struct ShapeDesc {
    ShapeType type = ShapeType::Sphere;
    glm::vec3 position{0.0f};                   // in the body's frame
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f}; // in the body's frame
    float radius = 0.5f;                        // sphere and capsule
    float height = 2.0f;                        // capsule, end to end, caps included
    int direction = 1;                          // capsule axis: 0 x, 1 y, 2 z
    glm::vec3 size{1.0f};                       // box, full edge lengths
    std::shared_ptr<const MeshData> mesh;       // hull and triangle mesh
    glm::vec3 meshScale{1.0f};                  // applied to the mesh vertices

    static ShapeDesc sphere(float radius, const glm::vec3& position = glm::vec3(0.0f));
    static ShapeDesc box(const glm::vec3& size, const glm::vec3& position = glm::vec3(0.0f),
                         const glm::quat& rotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    static ShapeDesc capsule(float radius, float height, int direction = 1,
                             const glm::vec3& position = glm::vec3(0.0f));

    // Volume, used to share a body's mass among its shapes.
    float volume() const;
    // Box around the shape in the body's frame, after the body pose (position, rotation).
    Aabb bounds(const glm::vec3& bodyPosition, const glm::quat& bodyRotation) const;
    // Smallest half thickness: how far the shape may travel in one step without CCD.
    float thinnestHalfExtent() const;
    bool isIdentityPose() const;

    bool operator==(const ShapeDesc&) const = default;
};

} // namespace engine
