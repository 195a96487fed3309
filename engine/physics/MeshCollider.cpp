/*
 * Holds the mesh lists and turns them into a shape description. The shared MeshData is built when
 * first needed and reused until setMesh or a visit of the fields drops it.
 */
#include "engine/physics/MeshCollider.h"

#include "engine/core/ComponentRegistry.h"

namespace engine {

BB_REGISTER_COMPONENT(MeshCollider)

void MeshCollider::setMesh(std::vector<glm::vec3> vertices, std::vector<int> indices) {
    m_vertices = std::move(vertices);
    m_indices = std::move(indices);
    // Drops only our reference: a description handed out earlier keeps the old data alive.
    m_mesh.reset();
    markDirty();
}

std::shared_ptr<const MeshData> MeshCollider::meshData() const {
    if (!m_mesh) {
        auto data = std::make_shared<MeshData>();
        data->vertices = m_vertices;
        data->indices.reserve(m_indices.size());
        for (const int i : m_indices) {
            // Negative indices become out of range and are skipped (with a warning) by the shape.
            data->indices.push_back(i < 0 ? 0xFFFFFFFFu : static_cast<std::uint32_t>(i));
        }
        m_mesh = std::move(data);
    }
    return m_mesh;
}

ShapeDesc MeshCollider::localShape(const glm::vec3& scale) const {
    ShapeDesc d;
    d.type = m_convex ? ShapeType::ConvexHull : ShapeType::TriangleMesh;
    d.mesh = meshData();
    d.meshScale = scale;
    return d;
}

void MeshCollider::describe(FieldVisitor& f) {
    Collider::describe(f);
    f.field("convex", m_convex);
    f.field("vertices", m_vertices);
    f.field("indices", m_indices);
    // The visitor may have written new lists, so the next description must build its mesh again.
    m_mesh.reset();
}

} // namespace engine
