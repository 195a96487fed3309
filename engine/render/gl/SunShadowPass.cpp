#include "engine/render/gl/SunShadowPass.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/gl/ShaderSources.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine::gl {

namespace {
constexpr int kMapSize = 1024;
// How far behind the nearest caster a surface must lie to be in its shadow: keeps curved and
// sloped surfaces from shadowing themselves in speckles.
constexpr float kBiasMetres = 0.02f;
// The map's box snaps outwards to this grid (metres), so casters moving about inside it do not
// move the map and the still casters' picture stays valid.
constexpr float kFitGrid = 2.0f;

// Texel boxes (x0, y0, x1, y1); an empty one adds nothing.
glm::ivec4 unite(const glm::ivec4& a, const glm::ivec4& b) {
    const auto empty = [](const glm::ivec4& r) { return r.z <= r.x || r.w <= r.y; };
    if (empty(a)) {
        return b;
    }
    if (empty(b)) {
        return a;
    }
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.z, b.z), std::max(a.w, b.w)};
}

// FNV-1a over raw bytes: a fingerprint of what the still map shows.
void mix(std::uint64_t& h, const void* data, std::size_t size) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) {
        h = (h ^ p[i]) * 1099511628211ull;
    }
}
} // namespace

bool SunShadowPass::init() {
    m_depth = Program::build("ShadowDepth", sources::depthVertex, sources::depthFragment);
    m_copy = Program::build("ShadowCopy", sources::fullScreenVertex, sources::copyDepthFragment);
    m_emptyVao = makeVertexArray();
    return m_depth.valid() && m_copy.valid();
}

void SunShadowPass::gather(const glm::vec3& cameraPos, float distance, GpuCache& cache) {
    ++m_frame;
    m_casters.clear();
    for (const MeshRenderer* r : MeshRenderer::enabledRenderers()) {
        if (!r->isActiveAndEnabled() || !r->castShadows) {
            continue;
        }
        // Round parts cast from their half-detail copy: the map's texels are coarser than the
        // segments it leaves out.
        const auto& full = r->mesh();
        const auto& mesh = full && full->lowDetail() ? full->lowDetail() : full;
        if (!mesh || mesh->vertexCount() == 0) {
            continue;
        }
        // Transparent and unlit things (dimmers, glows) cast nothing.
        const auto mat = r->sharedMaterial(0);
        if (!mat || mat->shader().transparent() || mat->shader().lighting() == Lighting::Unlit) {
            continue;
        }
        const Bounds b = r->bounds();
        if (glm::length(b.center - cameraPos) - glm::length(b.extents) > distance) {
            continue;
        }
        const GpuMesh& gpu = cache.mesh(mesh);
        // Sub-meshes sit back to back in one index buffer: one draw covers them all.
        GLsizei total = 0;
        for (const auto& sm : gpu.submeshes) {
            total += sm.second;
        }
        const glm::mat4 model = r->transform().localToWorld();
        History& h = m_history[r];
        const bool same = h.seen + 1 == m_frame && h.model == model && h.mesh == mesh->id() && h.version == mesh->version();
        h = {model, mesh->id(), mesh->version(), same ? h.stillFrames + 1 : 0, m_frame};
        m_casters.push_back({r, &gpu, model, total, mat->shader().doubleSided(), h.stillFrames >= kStillFrames});
    }
    std::erase_if(m_history, [this](const auto& kv) { return kv.second.seen != m_frame; });
}

void SunShadowPass::release() {
    if (m_map.size() == 0 && m_stillMap.size() == 0) {
        return;
    }
    m_map = ShadowMap();
    m_stillMap = ShadowMap();
    m_stillKey = 0;
    m_mapWhole = false;
    m_lastKey = 0;
}

bool SunShadowPass::draw(const Camera& camera, const glm::vec3& direction, float distance, GpuCache& cache,
                         Result& result) {
    if (!begin(camera, direction, distance, cache, result)) {
        return false;
    }
    finish(result);
    return true;
}

bool SunShadowPass::begin(const Camera& camera, const glm::vec3& direction, float distance, GpuCache& cache,
                          Result& result) {
    gather(camera.transform().position(), distance, cache);
    if (m_casters.empty() || !m_map.ensure(kMapSize)) {
        return false;
    }
    // Fit the sun's box around the casters: floors that only receive do not widen it, so the
    // map's texels go where the shadows are.
    glm::vec3 lo(1e30f);
    glm::vec3 hi(-1e30f);
    for (const Caster& c : m_casters) {
        const Bounds b = c.renderer->bounds();
        lo = glm::min(lo, b.center - b.extents);
        hi = glm::max(hi, b.center + b.extents);
    }
    lo = glm::floor(lo / kFitGrid) * kFitGrid;
    hi = glm::ceil(hi / kFitGrid) * kFitGrid;
    const glm::vec3 centre = (lo + hi) * 0.5f;
    const glm::vec3 extents = (hi - lo) * 0.5f;
    const float radius = std::max(glm::length(extents), 0.5f);
    const glm::vec3 up = std::abs(direction.y) > 0.99f ? glm::vec3(0.0f, 0.0f, 1.0f) : glm::vec3(0.0f, 1.0f, 0.0f);
    const glm::mat4 view = glm::lookAtLH(centre - direction * radius * 2.0f, centre, up);
    // Tight orthographic box from the eight corners in light space.
    glm::vec3 viewLo(1e30f);
    glm::vec3 viewHi(-1e30f);
    for (const glm::vec3& corner : Bounds{centre, extents}.corners()) {
        const glm::vec3 p(view * glm::vec4(corner, 1.0f));
        viewLo = glm::min(viewLo, p);
        viewHi = glm::max(viewHi, p);
    }
    const float nearZ = viewLo.z - 1.0f;
    const float farZ = viewHi.z + 50.0f; // receivers lie beyond
    const glm::mat4 lightViewProj = glm::orthoLH_NO(viewLo.x, viewHi.x, viewLo.y, viewHi.y, nearZ, farZ) * view;
    const glm::mat4 toUnit =
        glm::translate(glm::mat4(1.0f), glm::vec3(0.5f)) * glm::scale(glm::mat4(1.0f), glm::vec3(0.5f));
    result.worldToMap = toUnit * lightViewProj;
    result.bias = kBiasMetres / (farZ - nearZ);

    // What the still map must show: the sun's box and every still caster as it stands.
    std::uint64_t key = 14695981039346656037ull;
    mix(key, &lightViewProj, sizeof(lightViewProj));
    bool anyStill = false;
    for (const Caster& c : m_casters) {
        if (c.still) {
            anyStill = true;
            const std::uint64_t ids[2] = {m_history[c.renderer].mesh, m_history[c.renderer].version};
            mix(key, &c.renderer, sizeof(c.renderer));
            mix(key, ids, sizeof(ids));
            mix(key, &c.model, sizeof(c.model));
            mix(key, &c.doubleSided, sizeof(c.doubleSided));
        }
    }

    // The map keeps the last frame's: when the sun's box and the still casters stayed, only
    // where the moving ones were and are needs drawing again.
    const bool sameStill = !anyStill || key == m_stillKey;
    std::vector<glm::ivec4> moving = movingAreas(lightViewProj);
    m_parts.clear();
    if (m_keepMap && m_mapWhole && key == m_lastKey && sameStill) {
        for (const glm::ivec4& part : moving) {
            addPart(m_parts, part);
        }
        for (const glm::ivec4& part : m_lastMoving) {
            addPart(m_parts, part);
        }
    } else {
        m_parts.emplace_back(0, 0, kMapSize, kMapSize);
    }
    m_lastMoving = std::move(moving);
    m_lastKey = key;
    m_mapWhole = false; // until finish() has added the moving casters

    m_lightViewProj = lightViewProj;
    result.casters = static_cast<int>(m_casters.size());
    setUp();
    if (anyStill && key != m_stillKey && m_stillMap.ensure(kMapSize, false)) {
        m_stillMap.bind(); // whole: a new still map means a whole new map
        glClear(GL_DEPTH_BUFFER_BIT);
        drawCasters(true, result);
        m_stillKey = key;
    }
    m_map.bind();
    if (anyStill && key == m_stillKey) {
        copyStill(m_parts);
    } else {
        for (const glm::ivec4& part : m_parts) {
            scissorTo(part);
            glClear(GL_DEPTH_BUFFER_BIT);
            if (anyStill) {
                drawCasters(true, result); // the still map could not be made
            }
        }
    }
    tearDown();
    return true;
}

void SunShadowPass::scissorTo(const glm::ivec4& part) {
    glScissor(part.x, part.y, std::max(0, part.z - part.x), std::max(0, part.w - part.y));
}

void SunShadowPass::addPart(std::vector<glm::ivec4>& parts, glm::ivec4 part) {
    // Overlapping parts become one: no texel is drawn twice.
    const auto overlap = [](const glm::ivec4& a, const glm::ivec4& b) {
        return a.x < b.z && b.x < a.z && a.y < b.w && b.y < a.w;
    };
    for (auto it = parts.begin(); it != parts.end();) {
        if (overlap(*it, part)) {
            part = unite(part, *it);
            parts.erase(it);
            it = parts.begin(); // the grown part may reach others
        } else {
            ++it;
        }
    }
    parts.push_back(part);
}

void SunShadowPass::copyStill(const std::vector<glm::ivec4>& parts) {
    // Drawn rather than blitted: a blit is a copy on the CPU that first waits for everything the
    // rasteriser has queued.
    glDisable(GL_POLYGON_OFFSET_FILL);
    glDisable(GL_CULL_FACE);
    glDepthFunc(GL_ALWAYS);
    m_copy.use();
    m_copy.set("u_source", 1);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, m_stillMap.texture());
    glBindVertexArray(m_emptyVao.get());
    for (const glm::ivec4& part : parts) {
        scissorTo(part);
        glDrawArrays(GL_TRIANGLES, 0, 3);
    }
    glBindTexture(GL_TEXTURE_2D, 0);
    glActiveTexture(GL_TEXTURE0);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_POLYGON_OFFSET_FILL);
    m_depth.use();
}

void SunShadowPass::finish(Result& result) {
    setUp();
    m_map.bind();
    // Each moving caster falls inside its own part, and the parts do not overlap: one draw of
    // each within the box round them all writes the same texels as one draw per part.
    if (!m_parts.empty()) {
        glm::ivec4 all = m_parts.front();
        for (const glm::ivec4& part : m_parts) {
            all = unite(all, part);
        }
        scissorTo(all);
        drawCasters(false, result);
    }
    tearDown();
    m_mapWhole = true;
}

std::vector<glm::ivec4> SunShadowPass::movingAreas(const glm::mat4& lightViewProj) const {
    // Texels under each moving caster's box, with a texel round it for the filtering.
    std::vector<glm::ivec4> areas;
    const auto texel = [](float ndc) {
        return std::clamp((ndc * 0.5f + 0.5f) * static_cast<float>(kMapSize), 0.0f, static_cast<float>(kMapSize));
    };
    for (const Caster& c : m_casters) {
        if (c.still) {
            continue;
        }
        const Bounds b = c.renderer->bounds();
        glm::vec2 lo(1e30f);
        glm::vec2 hi(-1e30f);
        for (const glm::vec3& corner : b.corners()) {
            const glm::vec2 p = glm::vec2(lightViewProj * glm::vec4(corner, 1.0f)); // orthographic: w is 1
            lo = glm::min(lo, p);
            hi = glm::max(hi, p);
        }
        const glm::ivec4 area(std::max(0, static_cast<int>(std::floor(texel(lo.x))) - 2),
                              std::max(0, static_cast<int>(std::floor(texel(lo.y))) - 2),
                              std::min(kMapSize, static_cast<int>(std::ceil(texel(hi.x))) + 2),
                              std::min(kMapSize, static_cast<int>(std::ceil(texel(hi.y))) + 2));
        if (area.z > area.x && area.w > area.y) {
            areas.push_back(area);
        }
    }
    return areas;
}

void SunShadowPass::setUp() {
    // The map must not stay bound for sampling while it is drawn into.
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, 0);
    glActiveTexture(GL_TEXTURE0);
    glViewport(0, 0, kMapSize, kMapSize);
    glDepthMask(GL_TRUE);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_BLEND);
    // On closed meshes only faces towards the sun can be nearest to it: culling the others halves
    // the triangles set up, and the map comes out the same.
    glFrontFace(GL_CW);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(2.0f, 4.0f);
    glEnable(GL_SCISSOR_TEST);
    scissorTo({0, 0, kMapSize, kMapSize});
    m_depth.use();
    m_depth.set("u_viewProj", m_lightViewProj);
}

void SunShadowPass::tearDown() {
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_POLYGON_OFFSET_FILL);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(0);
}

void SunShadowPass::drawCasters(bool still, Result& result) {
    for (const Caster& c : m_casters) {
        if (c.still != still) {
            continue;
        }
        if (c.doubleSided) {
            glDisable(GL_CULL_FACE);
        } else {
            glEnable(GL_CULL_FACE);
            glCullFace(GL_BACK);
        }
        m_depth.set("u_model", c.model);
        glBindVertexArray(c.mesh->vao.get());
        glDrawElements(GL_TRIANGLES, c.indexCount, c.mesh->indexType, nullptr);
        ++result.drawCalls;
    }
}

} // namespace engine::gl
