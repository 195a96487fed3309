/*
 * Cuts the big sub-meshes of a mesh into runs of consecutive triangles with a box each, and
 * remembers them per mesh id. A lookup splits the mesh anew when the stored version differs from
 * the mesh's, which replaces the lists handed out before.
 */
#include "engine/render/MeshChunks.h"

#include "engine/render/Mesh.h"

#include <algorithm>

namespace engine {

const std::vector<MeshChunks::Chunk>& MeshChunks::of(const Mesh& mesh, int submesh) {
    static const std::vector<Chunk> kWhole;
    if (submesh < 0 || submesh >= mesh.submeshCount() || mesh.indices(submesh).size() < kSplitFrom * 3) {
        return kWhole;
    }
    Entry& e = m_meshes[mesh.id()];
    if (e.version != mesh.version()) {
        e = split(mesh);
    }
    return e.submeshes[static_cast<std::size_t>(submesh)];
}

MeshChunks::Entry MeshChunks::split(const Mesh& mesh) {
    Entry e;
    e.version = mesh.version();
    const auto& vertices = mesh.vertices();
    for (int s = 0; s < mesh.submeshCount(); ++s) {
        // Small sub-meshes get an empty list too, so positions match sub-mesh numbers.
        auto& chunks = e.submeshes.emplace_back();
        const auto& indices = mesh.indices(s);
        if (indices.size() < kSplitFrom * 3) {
            continue;
        }
        // A sub-mesh of 900 indices (300 triangles) gives runs of 384, 384 and 132; starting at
        // multiples of 384 keeps triangles whole.
        for (std::size_t first = 0; first < indices.size(); first += kTriangles * 3) {
            const std::size_t end = std::min(indices.size(), first + kTriangles * 3);
            glm::vec3 lo(1e30f);
            glm::vec3 hi(-1e30f);
            for (std::size_t i = first; i < end; ++i) {
                const glm::vec3& p = vertices[indices[i]].position;
                lo = glm::min(lo, p);
                hi = glm::max(hi, p);
            }
            chunks.push_back({Bounds::fromMinMax(lo, hi), static_cast<std::uint32_t>(first),
                              static_cast<std::uint32_t>(end - first)});
        }
    }
    return e;
}

} // namespace engine
