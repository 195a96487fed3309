#pragma once
// Runs of a big mesh's triangles, each with the box around it, so a pass that draws only part of
// the screen leaves out the runs that cannot show there (the crowd is one mesh round the whole
// pitch). Runs keep the mesh's own order, so what they draw is what the whole mesh draws there.
#include "engine/render/Bounds.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace engine {

class Mesh;

class MeshChunks {
public:
    struct Chunk {
        Bounds bounds;            // in the mesh's own space
        std::uint32_t firstIndex; // from the start of the sub-mesh's indices
        std::uint32_t indexCount;
    };
    // Triangles per run: about one figure of the crowd, so the figures beside the view stay out.
    static constexpr std::size_t kTriangles = 128;
    // Sub-meshes with fewer triangles are drawn whole.
    static constexpr std::size_t kSplitFrom = 2 * kTriangles;

    // The runs of sub-mesh `submesh`; empty when it is drawn whole.
    const std::vector<Chunk>& of(const Mesh& mesh, int submesh);

private:
    struct Entry {
        std::uint64_t version = 0;
        std::vector<std::vector<Chunk>> submeshes;
    };
    static Entry split(const Mesh& mesh);

    std::unordered_map<std::uint64_t, Entry> m_meshes; // by mesh id
};

} // namespace engine
