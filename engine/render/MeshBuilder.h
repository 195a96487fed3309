#pragma once
// Small helper for writing procedural meshes: vertices, triangles that face outwards by their
// normals, and the finished Mesh.
#include "engine/render/Mesh.h"

#include <memory>

namespace engine {

class MeshBuilder {
public:
    std::uint32_t vertex(const glm::vec3& position, const glm::vec3& normal, const glm::vec2& uv,
                         const Color& color = Color(1.0f));
    // Winds the triangle so that its face points the way its vertex normals do.
    void triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c);
    void quad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d);
    // (rows+1) x (cols+1) vertices laid out row by row from `first`, as quads.
    void grid(std::uint32_t first, int rows, int cols);

    std::uint32_t vertexCount() const { return static_cast<std::uint32_t>(m_vertices.size()); }
    std::shared_ptr<Mesh> build(std::string name);

private:
    std::vector<Vertex> m_vertices;
    std::vector<std::uint32_t> m_indices;
};

} // namespace engine
