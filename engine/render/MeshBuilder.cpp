/*
 * Collects vertices and indices, then hands both to a Mesh as a single sub-mesh. vertex() returns
 * the index that the shape methods take; quad and grid end in triangle(), which settles the
 * winding.
 */
#include "engine/render/MeshBuilder.h"

#include <glm/geometric.hpp>

namespace engine {

std::uint32_t MeshBuilder::vertex(const glm::vec3& position, const glm::vec3& normal, const glm::vec2& uv,
                                  const Color& color) {
    m_vertices.push_back({position, normal, uv, color});
    return static_cast<std::uint32_t>(m_vertices.size() - 1);
}

void MeshBuilder::triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    const Vertex& va = m_vertices[a];
    const Vertex& vb = m_vertices[b];
    const Vertex& vc = m_vertices[c];
    const glm::vec3 face = glm::cross(vb.position - va.position, vc.position - va.position);
    // The squared cross product is four times the squared area, so this drops triangles below
    // about 5e-8 in area.
    if (glm::dot(face, face) < 1e-14f) {
        return; // degenerate (sphere poles): nothing to draw
    }
    // Our triangles follow the right-hand rule outwards; the renderer sets its front face to match.
    if (glm::dot(face, va.normal + vb.normal + vc.normal) >= 0.0f) {
        m_indices.insert(m_indices.end(), {a, b, c});
    } else {
        m_indices.insert(m_indices.end(), {a, c, b});
    }
}

// Corners go around the edge in order; the split runs from a to c.
void MeshBuilder::quad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
    triangle(a, b, c);
    triangle(a, c, d);
}

void MeshBuilder::grid(std::uint32_t first, int rows, int cols) {
    const auto stride = static_cast<std::uint32_t>(cols + 1);
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c) {
            const std::uint32_t i = first + static_cast<std::uint32_t>(r) * stride + static_cast<std::uint32_t>(c);
            // With 3 columns the stride is 4, so row 1, column 2 starts at first + 6 and joins
            // offsets 6, 7, 11 and 10.
            quad(i, i + 1, i + stride + 1, i + stride);
        }
    }
}

std::shared_ptr<Mesh> MeshBuilder::build(std::string name) {
    auto mesh = std::make_shared<Mesh>(std::move(name));
    mesh->setGeometry(std::move(m_vertices), {std::move(m_indices)});
    // A moved-from vector has unspecified contents; clearing makes the builder ready for another
    // mesh, starting at index 0.
    m_vertices.clear();
    m_indices.clear();
    return mesh;
}

} // namespace engine
