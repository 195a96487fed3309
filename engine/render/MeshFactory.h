#pragma once
// Procedural meshes. All are centred on the origin; lengths in metres. Sizes default to the
// usual unit primitives (sphere of diameter 1, capsule and cylinder 2 high, plane 10 x 10).
#include "engine/render/Mesh.h"

#include <memory>
#include <string>

namespace engine::meshes {

std::shared_ptr<Mesh> sphere(float radius = 0.5f, int segments = 32, int rings = 16);
// Along y: total height includes both caps.
std::shared_ptr<Mesh> capsule(float radius = 0.5f, float height = 2.0f, int segments = 24, int capRings = 8);
std::shared_ptr<Mesh> cylinder(float radius = 0.5f, float height = 2.0f, int segments = 32);
std::shared_ptr<Mesh> cone(float radius = 0.5f, float height = 1.0f, int segments = 32);
std::shared_ptr<Mesh> box(const glm::vec3& size = glm::vec3(1.0f));
// Corners and edges rounded with `radius` (clamped to half the smallest side).
std::shared_ptr<Mesh> roundedBox(const glm::vec3& size = glm::vec3(1.0f), float radius = 0.15f, int cornerSteps = 4);
// Facing +y, in the xz plane.
std::shared_ptr<Mesh> plane(float width = 10.0f, float depth = 10.0f, int subdivisions = 1);
// Facing -z (towards a camera that looks along +z), in the xy plane.
std::shared_ptr<Mesh> quad(float width = 1.0f, float height = 1.0f);
// Ring around y: `radius` to the tube centre, `tube` the tube radius.
std::shared_ptr<Mesh> torus(float radius = 0.5f, float tube = 0.15f, int segments = 32, int sides = 12);

// Shared, cached unit primitives by name: "Sphere", "Capsule", "Cylinder", "Cone", "Cube", "RoundedCube",
// "Plane", "Quad", "Torus". nullptr for anything else.
std::shared_ptr<Mesh> primitive(const std::string& name);

} // namespace engine::meshes
