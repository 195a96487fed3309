/*
 * Computes the vertices of simple solids and flat shapes and collects them in a MeshBuilder, which
 * joins them into triangles. The round solids describe their outline as a list of rings that
 * revolve() sweeps around y; cylinder and cone close it with disc(). The boxes walk a table of six
 * faces, while plane and torus lay out their own rows of vertices for grid(). Segment counts are
 * raised to a workable minimum before anything is divided by them. primitive() keeps one shared
 * copy of each default shape.
 */
#include "engine/render/MeshFactory.h"

#include "engine/render/MeshBuilder.h"

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>

namespace engine::meshes {

namespace {
constexpr float kPi = glm::pi<float>();

// Rings of a sphere-like surface of revolution: each ring is (y, radius, normal's y and r parts).
struct Ring {
    float y;
    float r;
    float ny;
    float nr;
    float v;
};

// Each ring gets segments + 1 vertices: the last lies where the first does but has u = 1 instead
// of 0, so the texture does not run backwards across the seam. The callers list their rings from
// the top down.
void revolve(MeshBuilder& b, const std::vector<Ring>& rings, int segments) {
    const std::uint32_t first = b.vertexCount();
    for (const Ring& ring : rings) {
        for (int s = 0; s <= segments; ++s) {
            const float u = static_cast<float>(s) / static_cast<float>(segments);
            const float a = u * 2.0f * kPi;
            // Angle measured from +z towards +x, so u runs clockwise seen from above.
            const float sx = std::sin(a);
            const float cz = std::cos(a);
            b.vertex({ring.r * sx, ring.y, ring.r * cz}, glm::normalize(glm::vec3(ring.nr * sx, ring.ny, ring.nr * cz)),
                     {u, ring.v});
        }
    }
    b.grid(first, static_cast<int>(rings.size()) - 1, segments);
}

void disc(MeshBuilder& b, float y, float radius, float ny, int segments) {
    const std::uint32_t centre = b.vertex({0.0f, y, 0.0f}, {0.0f, ny, 0.0f}, {0.5f, 0.5f});
    const std::uint32_t first = b.vertexCount();
    for (int s = 0; s <= segments; ++s) {
        const float a = static_cast<float>(s) / static_cast<float>(segments) * 2.0f * kPi;
        b.vertex({radius * std::sin(a), y, radius * std::cos(a)}, {0.0f, ny, 0.0f},
                 {0.5f + 0.5f * std::sin(a), 0.5f + 0.5f * std::cos(a)});
    }
    for (int s = 0; s < segments; ++s) {
        b.triangle(centre, first + static_cast<std::uint32_t>(s), first + static_cast<std::uint32_t>(s) + 1);
    }
}

// Cube faces: normal axis, and the two in-plane axes.
struct Face {
    glm::vec3 n;
    glm::vec3 u;
    glm::vec3 v;
};
// In each row u cross v gives n, and u and v lie along whole axes; roundedBox() relies on the
// latter to pick the half sizes.
constexpr std::array<Face, 6> kFaces{{
    {{1, 0, 0}, {0, 0, -1}, {0, 1, 0}},
    {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
    {{0, 1, 0}, {1, 0, 0}, {0, 0, -1}},
    {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
    {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},
    {{0, 0, -1}, {-1, 0, 0}, {0, 1, 0}},
}};

// Sample positions along one axis of a rounded box face: dense near the rounded edges.
std::vector<float> axisSamples(float half, float radius, int steps) {
    std::vector<float> out;
    // For half 0.5, radius 0.15 and 4 steps this gives -0.5, -0.489, -0.456, -0.407, -0.35 and the
    // same five mirrored. The cosine makes the samples bunch towards the outer edge; the flat
    // middle is a single step.
    const float inner = half - radius;
    if (radius <= 0.0f || steps <= 0) {
        return {-half, half};
    }
    for (int i = 0; i <= steps; ++i) {
        out.push_back(-inner - radius * std::cos(static_cast<float>(i) / static_cast<float>(steps) * kPi * 0.5f));
    }
    for (int i = steps; i >= 0; --i) {
        out.push_back(inner + radius * std::cos(static_cast<float>(i) / static_cast<float>(steps) * kPi * 0.5f));
    }
    // Drop the duplicate middle when the flat part has no length.
    out.erase(std::unique(out.begin(), out.end(), [](float a, float b) { return std::abs(a - b) < 1e-6f; }),
              out.end());
    return out;
}
} // namespace

std::shared_ptr<Mesh> sphere(float radius, int segments, int rings) {
    segments = std::max(3, segments);
    rings = std::max(2, rings);
    std::vector<Ring> list;
    for (int r = 0; r <= rings; ++r) {
        const float t = static_cast<float>(r) / static_cast<float>(rings);
        const float phi = t * kPi; // from the top pole down
        const float ny = std::cos(phi);
        const float nr = std::sin(phi);
        list.push_back({radius * ny, radius * nr, ny, nr, 1.0f - t});
    }
    MeshBuilder b;
    revolve(b, list, segments);
    return b.build("Sphere");
}

std::shared_ptr<Mesh> capsule(float radius, float height, int segments, int capRings) {
    segments = std::max(3, segments);
    capRings = std::max(1, capRings);
    // A height below two radii leaves no straight part, and the result is a sphere of the given
    // radius.
    const float half = std::max(0.0f, height * 0.5f - radius);
    const float total = 2.0f * (half + radius);
    std::vector<Ring> list;
    auto push = [&](float phi, float yOffset) {
        const float ny = std::cos(phi);
        const float nr = std::sin(phi);
        const float y = radius * ny + yOffset;
        // With radius 0.5 and height 2, half is 0.5 and total 2, so the upper equator at y = 0.5
        // gets v = 0.75. The fallback avoids dividing by zero when radius and height are both
        // zero.
        list.push_back({y, radius * nr, ny, nr, total > 0.0f ? (y + half + radius) / total : 0.5f});
    };
    for (int r = 0; r <= capRings; ++r) {
        push(static_cast<float>(r) / static_cast<float>(capRings) * kPi * 0.5f, half);
    }
    // The equator is pushed a second time, now at -half; the strip between the two equal rings is
    // the straight side.
    for (int r = 0; r <= capRings; ++r) {
        push(kPi * 0.5f + static_cast<float>(r) / static_cast<float>(capRings) * kPi * 0.5f, -half);
    }
    MeshBuilder b;
    revolve(b, list, segments);
    return b.build("Capsule");
}

std::shared_ptr<Mesh> cylinder(float radius, float height, int segments) {
    segments = std::max(3, segments);
    const float h = height * 0.5f;
    MeshBuilder b;
    revolve(b, {{h, radius, 0.0f, 1.0f, 1.0f}, {-h, radius, 0.0f, 1.0f, 0.0f}}, segments);
    disc(b, h, radius, 1.0f, segments);
    disc(b, -h, radius, -1.0f, segments);
    return b.build("Cylinder");
}

std::shared_ptr<Mesh> cone(float radius, float height, int segments) {
    segments = std::max(3, segments);
    const float h = height * 0.5f;
    // The side runs by (radius, -height) from tip to rim, so (height, radius) is at right angles
    // to it. Radius 0.5 and height 1 give about (0.894, 0.447).
    const glm::vec2 slope = glm::normalize(glm::vec2(height, radius)); // (normal r, normal y)
    MeshBuilder b;
    revolve(b, {{h, 0.0f, slope.y, slope.x, 1.0f}, {-h, radius, slope.y, slope.x, 0.0f}}, segments);
    disc(b, -h, radius, -1.0f, segments);
    return b.build("Cone");
}

// Each face has four vertices of its own, 24 in all, so that every corner can carry three
// different flat normals.
std::shared_ptr<Mesh> box(const glm::vec3& size) {
    MeshBuilder b;
    const glm::vec3 h = size * 0.5f;
    for (const Face& f : kFaces) {
        const std::uint32_t first = b.vertexCount();
        for (int j = 0; j <= 1; ++j) {
            for (int i = 0; i <= 1; ++i) {
                const float su = static_cast<float>(i) * 2.0f - 1.0f;
                const float sv = static_cast<float>(j) * 2.0f - 1.0f;
                const glm::vec3 p = (f.n + f.u * su + f.v * sv) * h;
                b.vertex(p, f.n, {static_cast<float>(i), static_cast<float>(j)});
            }
        }
        b.grid(first, 1, 1);
    }
    return b.build("Cube");
}

std::shared_ptr<Mesh> roundedBox(const glm::vec3& size, float radius, int cornerSteps) {
    // The lower bound keeps hu and hv above zero, as they divide the texture coordinates below.
    const glm::vec3 h = glm::max(size * 0.5f, glm::vec3(1e-4f));
    radius = std::clamp(radius, 0.0f, std::min({h.x, h.y, h.z}));
    const glm::vec3 inner = h - glm::vec3(radius);
    MeshBuilder b;
    for (const Face& f : kFaces) {
        // The axes are unit vectors with one non-zero part, so this dot product picks the matching
        // half size whatever the axis's sign.
        const float hu = glm::dot(glm::abs(f.u), h);
        const float hv = glm::dot(glm::abs(f.v), h);
        const float hn = glm::dot(glm::abs(f.n), h);
        const std::vector<float> us = axisSamples(hu, radius, cornerSteps);
        const std::vector<float> vs = axisSamples(hv, radius, cornerSteps);
        const std::uint32_t first = b.vertexCount();
        for (float v : vs) {
            for (float u : us) {
                const glm::vec3 p = f.n * hn + f.u * u + f.v * v;
                // The nearest point of the box shrunk by the radius; the vertex goes radius away
                // from it. For a unit box with radius 0.15, p = (0.5, 0.5, 0.1) has core (0.35,
                // 0.35, 0.1) and lands at about (0.456, 0.456, 0.1), with a normal halfway between
                // the two faces.
                const glm::vec3 core = glm::clamp(p, -inner, inner);
                const glm::vec3 d = p - core;
                // With radius 0, p and core coincide, and the face's own normal stands in.
                const glm::vec3 n = glm::length(d) > 1e-6f ? glm::normalize(d) : f.n;
                b.vertex(core + n * radius, n, {(u / hu) * 0.5f + 0.5f, (v / hv) * 0.5f + 0.5f});
            }
        }
        b.grid(first, static_cast<int>(vs.size()) - 1, static_cast<int>(us.size()) - 1);
    }
    return b.build("RoundedCube");
}

std::shared_ptr<Mesh> plane(float width, float depth, int subdivisions) {
    subdivisions = std::max(1, subdivisions);
    MeshBuilder b;
    const std::uint32_t first = b.vertexCount();
    for (int j = 0; j <= subdivisions; ++j) {
        for (int i = 0; i <= subdivisions; ++i) {
            const float u = static_cast<float>(i) / static_cast<float>(subdivisions);
            const float v = static_cast<float>(j) / static_cast<float>(subdivisions);
            b.vertex({(u - 0.5f) * width, 0.0f, (v - 0.5f) * depth}, {0.0f, 1.0f, 0.0f}, {u, v});
        }
    }
    b.grid(first, subdivisions, subdivisions);
    return b.build("Plane");
}

std::shared_ptr<Mesh> quad(float width, float height) {
    MeshBuilder b;
    const float w = width * 0.5f;
    const float h = height * 0.5f;
    const glm::vec3 n(0.0f, 0.0f, -1.0f);
    const auto a = b.vertex({-w, -h, 0.0f}, n, {0.0f, 0.0f});
    const auto c = b.vertex({w, -h, 0.0f}, n, {1.0f, 0.0f});
    const auto d = b.vertex({w, h, 0.0f}, n, {1.0f, 1.0f});
    const auto e = b.vertex({-w, h, 0.0f}, n, {0.0f, 1.0f});
    b.quad(a, c, d, e);
    return b.build("Quad");
}

std::shared_ptr<Mesh> torus(float radius, float tube, int segments, int sides) {
    segments = std::max(3, segments);
    sides = std::max(3, sides);
    MeshBuilder b;
    const std::uint32_t first = b.vertexCount();
    for (int s = 0; s <= sides; ++s) {
        const float v = static_cast<float>(s) / static_cast<float>(sides);
        const float t = v * 2.0f * kPi;
        for (int i = 0; i <= segments; ++i) {
            const float u = static_cast<float>(i) / static_cast<float>(segments);
            const float a = u * 2.0f * kPi;
            const glm::vec3 dir(std::sin(a), 0.0f, std::cos(a));
            // t goes around the tube: at 0 the normal points away from the y axis, at a quarter
            // turn straight up.
            const glm::vec3 n = dir * std::cos(t) + glm::vec3(0.0f, std::sin(t), 0.0f);
            b.vertex(dir * radius + n * tube, n, {u, v});
        }
    }
    b.grid(first, sides, segments);
    return b.build("Torus");
}

// Callers share one Mesh per name, so a change to it reaches all of them, and the cache never lets
// go of it. The names match those the shapes are built with, which MeshLibrary::nameOf() depends
// on.
std::shared_ptr<Mesh> primitive(const std::string& name) {
    static std::map<std::string, std::shared_ptr<Mesh>> cache;
    if (auto it = cache.find(name); it != cache.end()) {
        return it->second;
    }
    std::shared_ptr<Mesh> mesh;
    if (name == "Sphere") {
        mesh = sphere();
    } else if (name == "Capsule") {
        mesh = capsule();
    } else if (name == "Cylinder") {
        mesh = cylinder();
    } else if (name == "Cone") {
        mesh = cone();
    } else if (name == "Cube") {
        mesh = box();
    } else if (name == "RoundedCube") {
        mesh = roundedBox();
    } else if (name == "Plane") {
        mesh = plane();
    } else if (name == "Quad") {
        mesh = quad();
    } else if (name == "Torus") {
        mesh = torus();
    } else {
        return nullptr;
    }
    cache[name] = mesh;
    return mesh;
}

} // namespace engine::meshes
