#include "engine/render/gl/GpuCache.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>

namespace engine::gl {

namespace {
// One component at a time: the four-at-once form is not in every GL we run on.
void swizzle(GLint r, GLint g, GLint b, GLint a) {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_R, r);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_G, g);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_B, b);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, a);
}

// What the GPU holds a vertex as: the normal in 10 bits a component and the colour in 8 (what
// the picture shows anyway), 28 bytes against the 48 of a Vertex. The driver keeps its own copy
// of every mesh, so this is most of its mesh memory.
struct PackedVertex {
    glm::vec3 position;
    std::uint32_t normal; // signed 10:10:10 x, y, z (GL_INT_2_10_10_10_REV)
    glm::vec2 uv;
    std::array<std::uint8_t, 4> color;
};
static_assert(sizeof(PackedVertex) == 28, "the vertex layout below expects tightly packed fields");

std::uint32_t packNormal(const glm::vec3& n) {
    auto part = [](float v, int shift) {
        const auto q = static_cast<std::int32_t>(std::lround(std::clamp(std::isfinite(v) ? v : 0.0f, -1.0f, 1.0f) * 511.0f));
        return (static_cast<std::uint32_t>(q) & 0x3FFu) << shift;
    };
    return part(n.x, 0) | part(n.y, 10) | part(n.z, 20);
}

std::uint8_t packUnit(float v) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(std::isfinite(v) ? v : 0.0f, 0.0f, 1.0f) * 255.0f));
}

std::vector<PackedVertex> packed(const std::vector<Vertex>& vertices) {
    std::vector<PackedVertex> out;
    out.reserve(vertices.size());
    for (const Vertex& v : vertices) {
        out.push_back({v.position, packNormal(v.normal), v.uv,
                       {packUnit(v.color.r), packUnit(v.color.g), packUnit(v.color.b), packUnit(v.color.a)}});
    }
    return out;
}

} // namespace

void GpuCache::vertexLayout() {
    const auto stride = static_cast<GLsizei>(sizeof(PackedVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(PackedVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_INT_2_10_10_10_REV, GL_TRUE, stride,
                          reinterpret_cast<const void*>(offsetof(PackedVertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(PackedVertex, uv)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<const void*>(offsetof(PackedVertex, color)));
}

namespace {

// Every sub-mesh's indices in one element buffer (the one bound), as `Index`.
template <typename Index>
void uploadIndices(const Mesh& mesh, std::vector<std::pair<GLsizei, GLsizei>>& submeshes) {
    std::vector<Index> all;
    for (int i = 0; i < mesh.submeshCount(); ++i) {
        const auto& list = mesh.indices(i);
        submeshes.emplace_back(static_cast<GLsizei>(all.size()), static_cast<GLsizei>(list.size()));
        all.insert(all.end(), list.begin(), list.end());
    }
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(all.size() * sizeof(Index)), all.data(),
                 GL_STATIC_DRAW);
}

} // namespace

const GpuMesh& GpuCache::mesh(const std::shared_ptr<const Mesh>& mesh) {
    GpuMesh& gpu = m_meshes[mesh->id()];
    if (gpu.version == mesh->version()) {
        return gpu;
    }
    if (!gpu.vao) {
        gpu.vao = makeVertexArray();
        gpu.vertices = makeBuffer();
        gpu.indices = makeBuffer();
    }
    gpu.owner = mesh;
    gpu.version = mesh->version();
    glBindVertexArray(gpu.vao.get());
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vertices.get());
    {
        const std::vector<PackedVertex> vertices = packed(mesh->vertices());
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(PackedVertex)), vertices.data(),
                     GL_STATIC_DRAW);
    }
    vertexLayout();
    gpu.submeshes.clear();
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indices.get());
    if (mesh->vertexCount() <= std::numeric_limits<std::uint16_t>::max()) {
        gpu.indexType = GL_UNSIGNED_SHORT;
        uploadIndices<std::uint16_t>(*mesh, gpu.submeshes);
    } else {
        gpu.indexType = GL_UNSIGNED_INT;
        uploadIndices<std::uint32_t>(*mesh, gpu.submeshes);
    }
    glBindVertexArray(0);
    // A file's mesh: the driver's copy is the one drawn from now on.
    for (int s = 0; s < mesh->submeshCount(); ++s) {
        m_chunks.of(*mesh, s);
    }
    m_releasedBytes += mesh->releaseVertices();
    return gpu;
}

GLuint GpuCache::texture(const std::shared_ptr<const Texture>& texture) {
    if (texture->base()) {
        return this->texture(texture->base());
    }
    GpuTexture& gpu = m_textures[texture->id()];
    if (gpu.version == texture->version()) {
        return gpu.name.get();
    }
    if (!gpu.name) {
        gpu.name = makeTexture();
    }
    gpu.owner = texture;
    gpu.version = texture->version();
    glBindTexture(GL_TEXTURE_2D, gpu.name.get());
    if (texture->isCoverage()) {
        // One byte a texel; read as white with the coverage in alpha, as an RGBA page would be.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, texture->width(), texture->height(), 0, GL_RED, GL_UNSIGNED_BYTE,
                     texture->coverage().data());
        swizzle(GL_ONE, GL_ONE, GL_ONE, GL_RED);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    } else {
        const Image& img = texture->image();
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, img.width(), img.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     img.data());
        swizzle(GL_RED, GL_GREEN, GL_BLUE, GL_ALPHA); // the name may have held coverage before
    }
    const bool nearest = texture->filter() == TextureFilter::Nearest;
    const bool mips = texture->mipmaps() && !nearest;
    if (mips) {
        glGenerateMipmap(GL_TEXTURE_2D);
    }
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, nearest ? GL_NEAREST : GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                    nearest ? GL_NEAREST : (mips ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR));
    const GLint wrap = texture->wrap() == TextureWrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    // A picture that can be made again: the driver's copy is the one drawn from now on.
    m_releasedBytes += texture->releaseImage();
    return gpu.name.get();
}

GLuint GpuCache::sampler(const Texture& texture) {
    const auto& base = texture.base();
    if (!base || (base->filter() == texture.filter() && base->wrap() == texture.wrap())) {
        return 0;
    }
    // Set up as the base would be with this filter and wrap (mipmaps only where it has them).
    const bool nearest = texture.filter() == TextureFilter::Nearest;
    const bool repeat = texture.wrap() == TextureWrap::Repeat;
    const bool mips = base->mipmaps() && !nearest;
    SamplerName& s = m_samplers[(nearest ? 4 : 0) | (repeat ? 2 : 0) | (mips ? 1 : 0)];
    if (!s) {
        s = makeSampler();
        const GLint wrap = repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
        glSamplerParameteri(s.get(), GL_TEXTURE_MAG_FILTER, nearest ? GL_NEAREST : GL_LINEAR);
        glSamplerParameteri(s.get(), GL_TEXTURE_MIN_FILTER,
                            nearest ? GL_NEAREST : (mips ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR));
        glSamplerParameteri(s.get(), GL_TEXTURE_WRAP_S, wrap);
        glSamplerParameteri(s.get(), GL_TEXTURE_WRAP_T, wrap);
    }
    return s.get();
}

void GpuCache::sweep() {
    std::erase_if(m_meshes, [](const auto& kv) { return kv.second.owner.expired(); });
    std::erase_if(m_textures, [](const auto& kv) { return kv.second.owner.expired(); });
}

} // namespace engine::gl
