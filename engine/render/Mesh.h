#pragma once
// Triangle mesh asset: one vertex list, one index list per sub-mesh. Sub-mesh i is drawn with the
// renderer's material slot i (a character body in slot 0 and its head band in slot 1).
#include "engine/render/Bounds.h"
#include "engine/render/Color.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

struct Vertex {
    glm::vec3 position{0.0f};
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
    glm::vec2 uv{0.0f};
    Color color{1.0f};
};

class Mesh {
public:
    explicit Mesh(std::string name = {});

    const std::string& name() const { return m_name; }
    void setName(std::string name) { m_name = std::move(name); }

    // Brings a released list back from its source first (see releaseVertices).
    const std::vector<Vertex>& vertices() const;
    std::size_t vertexCount() const { return m_vertexCount; }
    const std::vector<std::uint32_t>& indices(int submesh) const;

    // A mesh read from a file can give up its vertex list once the GPU holds a copy: `source`
    // gives the same list back if anything asks for it later. New geometry forgets the source.
    void setVertexSource(std::function<std::vector<Vertex>()> source) { m_source = std::move(source); }
    // Lets the list go when there is a source to bring it back (returns the bytes freed);
    // otherwise does nothing.
    std::size_t releaseVertices() const;
    // What the vertex list holds on the heap right now (0 once let go).
    std::size_t vertexBytesHeld() const { return m_vertices.capacity() * sizeof(Vertex); }
    // Gives back the room appending left over (a mesh built part by part, then kept).
    void trimCapacity();
    // What the index lists hold on the heap right now.
    std::size_t indexBytesHeld() const;
    int submeshCount() const { return static_cast<int>(m_submeshes.size()); }

    // Replace the geometry; indices outside the vertex list are dropped with a warning.
    void setGeometry(std::vector<Vertex> vertices, std::vector<std::vector<std::uint32_t>> submeshes);
    // Appends another mesh's geometry, moved by `transform`, into sub-mesh `submesh`.
    void append(const Mesh& other, const glm::mat4& transform, int submesh);

    const Bounds& bounds() const { return m_bounds; }
    std::size_t triangleCount() const;

    std::uint64_t id() const { return m_id; }
    std::uint64_t version() const { return m_version; }
    // Rises whenever any mesh's geometry changes.
    static std::uint64_t changeCount();

    // A coarser copy drawn at low quality, if the mesh has one.
    const std::shared_ptr<Mesh>& lowDetail() const { return m_lowDetail; }
    void setLowDetail(std::shared_ptr<Mesh> mesh) { m_lowDetail = std::move(mesh); }

private:
    void recalculateBounds();

    std::string m_name;
    mutable std::vector<Vertex> m_vertices;
    mutable bool m_released = false;
    std::size_t m_vertexCount = 0;
    std::function<std::vector<Vertex>()> m_source;
    std::vector<std::vector<std::uint32_t>> m_submeshes;
    Bounds m_bounds;
    std::uint64_t m_id;
    std::uint64_t m_version = 1;
    std::shared_ptr<Mesh> m_lowDetail;
};

} // namespace engine
