#pragma once
#include "engine/physics/Collider.h"

#include <memory>
#include <vector>

namespace engine {

// A triangle mesh for static level geometry, or its convex hull (`convex`, and always on a
// moving body). The mesh comes from the template ("vertices", "indices") or from code.
class MeshCollider : public Collider {
public:
    bool convex() const { return m_convex; }
    void setConvex(bool convex) {
        m_convex = convex;
        markDirty();
    }
    void setMesh(std::vector<glm::vec3> vertices, std::vector<int> indices);
    const std::vector<glm::vec3>& vertices() const { return m_vertices; }
    const std::vector<int>& indices() const { return m_indices; }
    void describe(FieldVisitor& f) override;
    std::string_view typeName() const override { return "MeshCollider"; }

protected:
    ShapeDesc localShape(const glm::vec3& scale) const override;

private:
    std::shared_ptr<const MeshData> meshData() const;

    bool m_convex = false;
    std::vector<glm::vec3> m_vertices;
    std::vector<int> m_indices;
    mutable std::shared_ptr<const MeshData> m_mesh; // built from the lists on demand
};

} // namespace engine
