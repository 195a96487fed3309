#pragma once
// GPU copies of meshes and textures, keyed by asset id and refreshed when the asset's version
// changes. Copies of assets that no longer exist are dropped by sweep().
#include "engine/render/Mesh.h"
#include "engine/render/MeshChunks.h"
#include "engine/render/Texture.h"
#include "engine/render/gl/GlHandle.h"

#include <array>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine::gl {

struct GpuMesh {
    VertexArray vao;
    Buffer vertices;
    Buffer indices;
    // Offsets (in indices) and counts of each sub-mesh within the one index buffer.
    std::vector<std::pair<GLsizei, GLsizei>> submeshes;
    // 16-bit indices when every vertex can be named so (nearly all meshes), else 32-bit.
    GLenum indexType = GL_UNSIGNED_INT;
    // Where index `first` starts in the buffer, as glDrawElements takes it.
    const void* indexOffset(GLsizei first) const {
        const std::uintptr_t size = indexType == GL_UNSIGNED_SHORT ? 2 : 4;
        return reinterpret_cast<const void*>(static_cast<std::uintptr_t>(first) * size);
    }
    std::uint64_t version = 0;
    std::weak_ptr<const Mesh> owner;
};

struct GpuTexture {
    TextureName name;
    std::uint64_t version = 0;
    std::weak_ptr<const Texture> owner;
};

class GpuCache {
public:
    const GpuMesh& mesh(const std::shared_ptr<const Mesh>& mesh);
    // The runs of big meshes that partial frames draw. Cut at the upload, while the mesh still
    // holds its vertex list.
    MeshChunks& chunks() { return m_chunks; }
    GLuint texture(const std::shared_ptr<const Texture>& texture);
    // The sampler object that reads `texture` as its filter says when it shows another texture's
    // pixels with another filter (Texture::samePicture); 0 (the texture's own state) otherwise.
    GLuint sampler(const Texture& texture);
    // Forgets copies whose assets were destroyed.
    void sweep();
    std::size_t meshCount() const { return m_meshes.size(); }
    // Bytes of CPU vertex lists and pictures let go since the last call (what can be made again,
    // once uploaded).
    std::size_t takeReleasedBytes() { return std::exchange(m_releasedBytes, 0); }
    std::size_t textureCount() const { return m_textures.size(); }

    // Sets up a VAO's attribute layout for the packed vertices mesh() uploads, on the bound ARRAY_BUFFER.
    static void vertexLayout();

private:
    std::unordered_map<std::uint64_t, GpuMesh> m_meshes;
    std::unordered_map<std::uint64_t, GpuTexture> m_textures;
    std::array<SamplerName, 8> m_samplers; // by filter, wrap and mipmaps
    MeshChunks m_chunks;
    std::size_t m_releasedBytes = 0;
};

} // namespace engine::gl
