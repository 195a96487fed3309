/*
 * Owns mesh geometry and keeps its vertex count, bounds and version in step with it. setGeometry
 * and append both end by recomputing the bounds and raising the mesh's version and the global
 * count. The vertex list may be released when a source can supply it again; vertices() then
 * reloads it on demand, while the indices and the count stay in memory throughout.
 */
#include "engine/render/Mesh.h"

#include "engine/core/Log.h"
#include "engine/render/AssetId.h"

#include <glm/mat3x3.hpp>
#include <glm/geometric.hpp>
#include <glm/matrix.hpp>

#include <algorithm>

namespace engine {

namespace {
std::uint64_t g_meshChanges = 0;
} // namespace


Mesh::Mesh(std::string name) : m_name(std::move(name)), m_id(nextAssetId()) {}

const std::vector<std::uint32_t>& Mesh::indices(int submesh) const {
    // A shared empty list gives the returned reference something lasting to point to when the
    // sub-mesh is out of range.
    static const std::vector<std::uint32_t> none;
    if (submesh < 0 || submesh >= submeshCount()) {
        return none;
    }
    return m_submeshes[static_cast<std::size_t>(submesh)];
}

const std::vector<Vertex>& Mesh::vertices() const {
    if (m_released) {
        m_released = false;
        m_vertices = m_source();
        if (m_vertices.size() != m_vertexCount) {
            // The file changed under us: keep every index valid rather than draw garbage.
            log::error("Mesh '" + m_name + "': its file no longer gives the same vertices");
            // The indices were checked against m_vertexCount, so default vertices of that number
            // keep each of them in range.
            m_vertices.assign(m_vertexCount, Vertex{});
        }
    }
    return m_vertices;
}

// The version is left alone, as the geometry itself has not changed. A reference obtained earlier
// from vertices() sees an empty list afterwards.
std::size_t Mesh::releaseVertices() const {
    if (!m_source || m_released) {
        return 0;
    }
    const std::size_t bytes = vertexBytesHeld();
    std::vector<Vertex>().swap(m_vertices); // assigning {} would keep the capacity
    m_released = true;
    return bytes;
}

void Mesh::trimCapacity() {
    m_vertices.shrink_to_fit();
    for (auto& list : m_submeshes) {
        list.shrink_to_fit();
    }
}

std::size_t Mesh::indexBytesHeld() const {
    std::size_t bytes = 0;
    for (const auto& list : m_submeshes) {
        bytes += list.capacity() * sizeof(std::uint32_t);
    }
    return bytes;
}

void Mesh::setGeometry(std::vector<Vertex> vertices, std::vector<std::vector<std::uint32_t>> submeshes) {
    // The old source describes the old vertices; keeping it would let a later release bring back
    // the wrong list.
    m_source = nullptr;
    m_released = false;
    m_vertices = std::move(vertices);
    m_vertexCount = m_vertices.size();
    m_submeshes = std::move(submeshes);
    const auto count = static_cast<std::uint32_t>(m_vertices.size());
    std::size_t dropped = 0;
    for (auto& list : m_submeshes) {
        // Whole triangles only: a triangle with a bad corner goes away entirely.
        std::vector<std::uint32_t> kept;
        kept.reserve(list.size());
        for (std::size_t i = 0; i + 2 < list.size(); i += 3) {
            // With 4 vertices, {0,1,2, 2,3,4} keeps the first triangle and drops the second, as 4
            // is past the end. One or two leftover indices count as one more. A list left empty
            // keeps its place, so sub-mesh numbers still match material slots.
            if (list[i] < count && list[i + 1] < count && list[i + 2] < count) {
                kept.insert(kept.end(), {list[i], list[i + 1], list[i + 2]});
            } else {
                ++dropped;
            }
        }
        dropped += (list.size() % 3 != 0) ? 1 : 0;
        list = std::move(kept);
    }
    if (dropped > 0) {
        log::warning("Mesh '" + m_name + "': dropped " + std::to_string(dropped) + " broken triangle(s)");
    }
    recalculateBounds();
    ++m_version;
    ++g_meshChanges;
}

void Mesh::append(const Mesh& other, const glm::mat4& transform, int submesh) {
    if (submesh < 0) {
        submesh = 0;
    }
    // Must come before the source is cleared, or a released list could not be restored.
    vertices(); // back from the source if it was let go
    m_source = nullptr;
    const auto base = static_cast<std::uint32_t>(m_vertices.size());
    // The inverse transpose keeps normals perpendicular to their surface under uneven scaling,
    // where the plain matrix would tilt them.
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(transform)));
    for (const Vertex& v : other.vertices()) {
        Vertex out = v;
        out.position = glm::vec3(transform * glm::vec4(v.position, 1.0f));
        const glm::vec3 n = normalMatrix * v.normal;
        out.normal = glm::length(n) > 0.0f ? glm::normalize(n) : v.normal;
        m_vertices.push_back(out);
    }
    m_vertexCount = m_vertices.size();
    if (static_cast<int>(m_submeshes.size()) <= submesh) {
        m_submeshes.resize(static_cast<std::size_t>(submesh) + 1);
    }
    auto& target = m_submeshes[static_cast<std::size_t>(submesh)];
    // All sub-meshes of the other mesh merge into one list. Indices shift by the old vertex count:
    // with 10 vertices already here, index 2 becomes 12.
    for (const auto& list : other.m_submeshes) {
        for (std::uint32_t i : list) {
            target.push_back(base + i);
        }
    }
    recalculateBounds();
    ++m_version;
    ++g_meshChanges;
}

std::uint64_t Mesh::changeCount() { return g_meshChanges; }

std::size_t Mesh::triangleCount() const {
    std::size_t n = 0;
    for (const auto& list : m_submeshes) {
        n += list.size() / 3;
    }
    return n;
}

// Reads m_vertices directly, so the list must not be in its released state; both callers see to
// that.
void Mesh::recalculateBounds() {
    if (m_vertices.empty()) {
        m_bounds = {};
        return;
    }
    // Starts from a real vertex, not zero, so a mesh far from the origin does not get bounds
    // stretched to it.
    glm::vec3 lo = m_vertices.front().position;
    glm::vec3 hi = lo;
    for (const Vertex& v : m_vertices) {
        lo = glm::min(lo, v.position);
        hi = glm::max(hi, v.position);
    }
    m_bounds = Bounds::fromMinMax(lo, hi);
}

} // namespace engine
