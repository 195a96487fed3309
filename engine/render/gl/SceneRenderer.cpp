#include "engine/render/gl/SceneRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/gl/ShaderSources.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/matrix.hpp>

#include <algorithm>
#include <array>
#include <cmath>

namespace engine::gl {

namespace {
// The six planes of a view-projection, as (normal, d) with inside = dot >= 0.
std::array<glm::vec4, 6> frustumPlanes(const glm::mat4& m) {
    const glm::mat4 t = glm::transpose(m);
    std::array<glm::vec4, 6> p{t[3] + t[0], t[3] - t[0], t[3] + t[1], t[3] - t[1], t[3] + t[2], t[3] - t[2]};
    for (auto& plane : p) {
        plane /= glm::length(glm::vec3(plane));
    }
    return p;
}

bool outside(const std::array<glm::vec4, 6>& planes, const Bounds& b) {
    for (const auto& p : planes) {
        const glm::vec3 n(p);
        const float r = glm::dot(b.extents, glm::abs(n));
        if (glm::dot(n, b.center) + p.w < -r) {
            return true;
        }
    }
    return false;
}

// The view-projection of the part of the screen inside `region`, stretched over the whole view:
// its frustum holds only what can show in the region.
glm::mat4 regionCulling(const glm::mat4& viewProj, const PartialRedraw::Region& region, int width, int height) {
    const auto ndc = [](int pixel, int size) { return 2.0f * static_cast<float>(pixel) / static_cast<float>(size) - 1.0f; };
    const float x0 = ndc(region.x, width);
    const float x1 = ndc(region.x + region.width, width);
    const float y0 = ndc(region.y, height);
    const float y1 = ndc(region.y + region.height, height);
    glm::mat4 stretch(1.0f);
    stretch[0][0] = 2.0f / (x1 - x0);
    stretch[1][1] = 2.0f / (y1 - y0);
    stretch[3][0] = -(x0 + x1) / (x1 - x0);
    stretch[3][1] = -(y0 + y1) / (y1 - y0);
    return stretch * viewProj;
}

glm::vec3 rgb(const Color& c, float intensity) { return glm::vec3(c) * intensity; }

// Defaults as the shader reads them when a material leaves them unset.
constexpr float kDefaultGloss = 0.3f;
constexpr float kDefaultRim = 0.25f;

bool wantsHighlights(const Material& m) {
    return m.getFloat("_Glossiness", kDefaultGloss) > 0.0f || m.getFloat("_RimPower", kDefaultRim) > 0.0f;
}
} // namespace

bool SceneRenderer::init() {
    return m_sun.init() && program({Lighting::Lit, true}).valid();
}

Program& SceneRenderer::program(Variant v) {
    // Highlights and shadows belong to the full lit model only; lighting at the corners to a
    // lit model with neither.
    const bool lit = v.lighting != Lighting::Unlit;
    v.highlights = v.highlights && v.lighting == Lighting::Lit;
    v.shadows = v.shadows && v.lighting == Lighting::Lit;
    v.perVertex = v.perVertex && lit && !v.highlights && !v.shadows && !v.sunShare;
    const int key = (lit ? 1 : 0) | (v.highlights ? 2 : 0) | (v.shadows ? 4 : 0) | (v.sunShare ? 8 : 0) |
                    (v.textured ? 16 : 0) | (v.perVertex ? 32 : 0);
    auto it = m_programs.find(key);
    if (it != m_programs.end()) {
        return it->second;
    }
    std::string defines;
    const auto define = [&defines](bool on, const char* name) {
        if (on) {
            defines += std::string("#define ") + name + "\n";
        }
    };
    define(lit, "LIT");
    define(v.highlights, "HIGHLIGHTS");
    define(v.shadows, "SHADOWS");
    define(v.sunShare, "SUN_SHARE");
    define(v.textured, "TEXTURED");
    define(v.perVertex, "VERTEX_LIGHT");
    Program p = Program::build("Mesh" + std::to_string(key), sources::meshVertex, sources::meshFragment, defines);
    return m_programs.emplace(key, std::move(p)).first->second;
}

void SceneRenderer::warmUp() {
    for (Lighting l : {Lighting::Lit, Lighting::LitSimple, Lighting::Unlit}) {
        for (int flags = 0; flags < 32; ++flags) {
            program({l, (flags & 1) != 0, (flags & 2) != 0, (flags & 4) != 0, (flags & 8) != 0, (flags & 16) != 0});
        }
    }
}

void SceneRenderer::collect(const Camera& camera, const glm::mat4& viewProj, int height, GpuCache& cache) {
    // Screen pixels a metre spans one metre in front of the camera.
    const float pixelsPerMetreAtOne =
        static_cast<float>(height) * 0.5f / std::tan(glm::radians(std::clamp(camera.fieldOfView, 1.0f, 179.0f)) * 0.5f);
    m_opaque.clear();
    m_transparent.clear();
    const auto planes = frustumPlanes(viewProj);
    const glm::vec3 camPos = camera.transform().position();
    const glm::vec3 camFwd = camera.transform().forward();
    for (const MeshRenderer* r : MeshRenderer::enabledRenderers()) {
        if (!r->isActiveAndEnabled()) {
            continue;
        }
        const int layer = r->gameObject().layer();
        if (layer >= 0 && layer < 32 && ((camera.cullingMask >> layer) & 1) == 0) {
            continue;
        }
        const std::shared_ptr<Mesh>& full = r->mesh();
        if (!full || full->vertexCount() == 0) {
            continue;
        }
        const Bounds world = r->bounds();
        if (outside(planes, world)) {
            continue;
        }
        const float distance = glm::dot(world.center - camPos, camFwd);
        // Low quality takes the half-detail copy everywhere; high quality for things that look
        // small from here (the crowd, far props), where the extra segments fall within a pixel.
        const bool small = glm::length(world.extents) * pixelsPerMetreAtOne < kSmallOnScreen * std::max(distance, 1e-3f);
        const bool coarse = full->lowDetail() && (QualitySettings::qualityLevel() <= QualitySettings::kLow || small);
        const std::shared_ptr<Mesh>& mesh = coarse ? full->lowDetail() : full;
        const GpuMesh& gpu = cache.mesh(mesh);
        const int count = std::min(mesh->submeshCount(), r->materialCount());
        const glm::mat4 model = r->transform().localToWorld();
        for (int s = 0; s < count; ++s) {
            const auto material = r->sharedMaterial(s);
            if (!material) {
                continue;
            }
            // Opaque things sort by the far side of their bounds: a floor, the stands or the town
            // round the stadium lie mostly behind what stands on them, though their centres may be
            // nearer. See-through ones blend over what is behind their centres.
            const bool seeThrough = material->shader().transparent();
            const float sortDepth = seeThrough ? distance : distance + glm::length(world.extents);
            auto& items = seeThrough ? m_transparent : m_opaque;
            const auto [first, indexCount] = gpu.submeshes[static_cast<std::size_t>(s)];
            Item item{r, &gpu, material.get(), s, material->renderQueue(), sortDepth, model,
                      mesh->indices(s).size() / 3, first, indexCount};
            // A big mesh draws only its runs that can show (the crowd round the pitch is mostly
            // behind or beside the camera), neighbouring ones in one draw.
            const auto& chunks = cache.chunks().of(*mesh, s);
            if (chunks.empty()) {
                items.push_back(item);
            }
            bool joined = false; // the last item pushed ends where the next run starts
            for (const MeshChunks::Chunk& chunk : chunks) {
                if (outside(planes, chunk.bounds.transformed(model))) {
                    joined = false;
                    continue;
                }
                const auto runFirst = first + static_cast<GLsizei>(chunk.firstIndex);
                const auto runCount = static_cast<GLsizei>(chunk.indexCount);
                if (joined && items.back().first + items.back().count == runFirst) {
                    items.back().count += runCount;
                    items.back().triangles += chunk.indexCount / 3;
                    continue;
                }
                item.first = runFirst;
                item.count = runCount;
                item.triangles = chunk.indexCount / 3;
                items.push_back(item);
                joined = true;
            }
        }
    }
    // Front to back: hidden pixels fail the depth test before shading, which matters far more
    // than state changes on a software rasteriser.
    std::sort(m_opaque.begin(), m_opaque.end(), [](const Item& a, const Item& b) {
        if (a.queue != b.queue) return a.queue < b.queue;
        if (a.distance != b.distance) return a.distance < b.distance;
        if (a.material != b.material) return a.material < b.material;
        return a.first < b.first; // a mesh's runs in its own order
    });
    std::stable_sort(m_transparent.begin(), m_transparent.end(), [](const Item& a, const Item& b) {
        if (a.queue != b.queue) return a.queue < b.queue;
        return a.distance > b.distance;
    });
}

bool SceneRenderer::shadowPass(const Camera& camera, const LightSetup& light, FrameStats& stats, GpuCache& cache,
                               bool whole) {
    m_shadowResult = SunShadowPass::Result{};
    if (!m_sun.begin(camera, light.direction, light.shadowDistance, cache, m_shadowResult)) {
        return false;
    }
    if (whole) {
        m_sun.finish(m_shadowResult);
    }
    stats.shadowCasters += m_shadowResult.casters;
    return true;
}

void SceneRenderer::hideUnderUi() {
    if (m_coveredByUi.empty()) {
        return;
    }
    // The float form is OpenGL ES and desktop 4.1; the double one desktop only.
    const auto clearDepthTo = [](float depth) {
        if (Program::isGles()) {
            glClearDepthf(depth);
        } else {
            glClearDepth(depth);
        }
    };
    glEnable(GL_SCISSOR_TEST);
    clearDepthTo(0.0f);
    for (const PartialRedraw::Region& r : m_coveredByUi) {
        glScissor(r.x, r.y, r.width, r.height);
        glClear(GL_DEPTH_BUFFER_BIT);
    }
    clearDepthTo(1.0f);
    glDisable(GL_SCISSOR_TEST);
}

void SceneRenderer::setBlend(BlendMode blend, bool doubleSided) {
    if (doubleSided) {
        glDisable(GL_CULL_FACE);
    } else {
        glEnable(GL_CULL_FACE);
        glCullFace(GL_BACK);
    }
    switch (blend) {
    case BlendMode::Opaque:
        glDisable(GL_BLEND);
        glDepthMask(GL_TRUE);
        break;
    case BlendMode::Transparent:
        glEnable(GL_BLEND);
        // With the shadow share in alpha, a see-through layer leaves less of the shadow below it.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, m_sunShare ? GL_ZERO : GL_ONE,
                            GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
        break;
    case BlendMode::Additive:
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
        glDepthMask(GL_FALSE);
        break;
    }
}

void SceneRenderer::drawItems(const std::vector<Item>& items, const glm::mat4& viewProj, const glm::vec3& cameraPos,
                              const LightSetup& light, ShadowMode shadows, const glm::mat4& shadowMatrix,
                              GpuCache& cache, FrameStats& stats) {
    Program* current = nullptr;
    const Material* lastMaterial = nullptr;
    for (const Item& item : items) {
        const Shader& shader = item.material->shader();
        // Low quality lights without highlights and rims. Matte materials (no highlight, no rim)
        // take the variant without that code on high too: the software rasteriser runs both sides
        // of a branch, so skipping it at run time would save nothing.
        const bool highlights = QualitySettings::highlights() && wantsHighlights(*item.material);
        const bool receives = item.renderer->receiveShadows;
        const bool sunShare = shadows == ShadowMode::Deferred && !shader.transparent();
        const auto texture = item.material->mainTexture();
        Program& p = program({shader.lighting(), highlights, shadows == ShadowMode::InPass && receives, sunShare,
                              texture != nullptr, !QualitySettings::perPixelLighting()});
        if (!p.valid()) {
            continue;
        }
        if (&p != current) {
            current = &p;
            lastMaterial = nullptr;
            p.use();
            p.set("u_viewProj", viewProj);
            p.set("u_lightDir", light.direction);
            p.set("u_lightColor", light.color);
            p.set("u_ambientSky", light.sky);
            p.set("u_ambientGround", light.ground);
            p.set("u_cameraPos", cameraPos);
            p.set("u_mainTex", 0);
            p.set("u_shadowMatrix", shadowMatrix);
            if (shadows != ShadowMode::Off) {
                p.set("u_shadowStrength", light.shadowStrength);
            }
            if (shadows == ShadowMode::InPass) {
                p.set("u_shadowMap", 1);
                p.set("u_shadowBias", m_shadowResult.bias);
            }
        }
        if (item.material != lastMaterial) {
            lastMaterial = item.material;
            const Material& m = *item.material;
            setBlend(shader.blend(), shader.doubleSided());
            p.set("u_color", m.color());
            p.set("u_emission", m.getColor("_EmissionColor"));
            p.set("u_gloss", m.getFloat("_Glossiness", kDefaultGloss));
            p.set("u_rim", m.getFloat("_RimPower", kDefaultRim));
            const glm::vec4 st = m.hasProperty("_MainTex_ST") ? m.getColor("_MainTex_ST") : glm::vec4(1, 1, 0, 0);
            p.set("u_mainTexST", st);
            if (texture) {
                glActiveTexture(GL_TEXTURE0);
                glBindTexture(GL_TEXTURE_2D, cache.texture(texture));
            }
        }
        p.set("u_model", item.model);
        p.set("u_normalMatrix", glm::transpose(glm::inverse(glm::mat3(item.model))));
        if (sunShare) {
            // As in the pass itself, only the full lit model takes shadows.
            p.set("u_receiveShadows", receives && shader.lighting() == Lighting::Lit ? 1.0f : 0.0f);
        }
        glBindVertexArray(item.mesh->vao.get());
        glDrawElements(GL_TRIANGLES, item.count, item.mesh->indexType, item.mesh->indexOffset(item.first));
        ++stats.drawCalls;
        stats.triangles += item.triangles;
    }
    glBindVertexArray(0);
}

void SceneRenderer::drawCamera(const Camera& camera, GLuint targetFbo, int width, int height, GpuCache& cache,
                               SpriteRenderer& sprites, const std::vector<BillboardSet>& billboards,
                               FrameStats& stats, SunShadows* deferred, std::vector<PartialRedraw::Region>* regions) {
    const float aspect = static_cast<float>(width) / static_cast<float>(std::max(height, 1));
    const glm::mat4 viewProj = camera.viewProjection(aspect);
    const glm::vec3 camPos = camera.transform().position();

    LightSetup light{};
    if (const Light* sun = Light::main()) {
        light.direction = glm::normalize(sun->direction());
        light.color = rgb(sun->color, sun->intensity);
        light.sky = rgb(sun->ambientSky, sun->ambientIntensity);
        light.ground = rgb(sun->ambientGround, sun->ambientIntensity);
        light.shadows = sun->shadows;
        light.shadowStrength = std::clamp(sun->shadowStrength, 0.0f, 1.0f);
        light.shadowDistance = sun->shadowDistance;
    } else {
        // No sun in the scene: a soft light from above, front and left.
        light.direction = glm::normalize(glm::vec3(0.35f, -1.0f, 0.45f));
        light.color = glm::vec3(0.9f);
        light.sky = glm::vec3(0.55f, 0.6f, 0.7f);
        light.ground = glm::vec3(0.4f, 0.37f, 0.35f);
        light.shadows = false;
    }

    // In the pass: the whole map first. Deferred: the still casters now, the moving ones after
    // the picture, so the rasteriser never waits for the map before the 3D pass.
    m_shadowResult = SunShadowPass::Result{}; // no map this frame until one is drawn
    if (!QualitySettings::shadows()) {
        m_sun.release();
    }
    const bool wantShadows = QualitySettings::shadows() && light.shadows;
    ShadowMode shadows = ShadowMode::Off;
    // Parts of the screen: the map at once, one pass over it instead of two.
    const bool wholeMap = deferred == nullptr || regions != nullptr;
    if (wantShadows && shadowPass(camera, light, stats, cache, wholeMap)) {
        shadows = deferred != nullptr ? ShadowMode::Deferred : ShadowMode::InPass;
    }
    const glm::mat4 mapFit = shadows != ShadowMode::Off ? m_shadowResult.worldToMap : glm::mat4(0.0f);
    if (regions != nullptr && mapFit != m_lastMapFit) {
        *regions = {{0, 0, width, height}}; // every shadow moved
    }
    m_lastMapFit = mapFit;
    const glm::mat4& shadowMatrix = m_shadowResult.worldToMap;
    m_sunShare = shadows == ShadowMode::Deferred;
    glBindFramebuffer(GL_FRAMEBUFFER, targetFbo);
    glViewport(0, 0, width, height);
    if (shadows == ShadowMode::InPass) {
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, m_sun.texture());
        glActiveTexture(GL_TEXTURE0);
    }

    // The whole picture, or each region in turn with only what shows in it. Small regions go to
    // the rasteriser in one batch: each flush wakes all its threads.
    const std::size_t passes = regions != nullptr ? regions->size() : 1;
    m_flushing = regions == nullptr;
    for (std::size_t pass = 0; pass < passes; ++pass) {
        if (regions != nullptr) {
            const PartialRedraw::Region& region = (*regions)[pass];
            collect(camera, regionCulling(viewProj, region, width, height), height, cache);
            glEnable(GL_SCISSOR_TEST); // the clear too keeps to the region
            glScissor(region.x, region.y, region.width, region.height);
        } else {
            collect(camera, viewProj, height, cache);
        }
        glDepthMask(GL_TRUE);
        if (camera.clear == CameraClear::Color) {
            const Color& c = camera.backgroundColor;
            glClearColor(c.r, c.g, c.b, m_sunShare ? 0.0f : 1.0f); // the background takes no shadow
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        } else if (camera.clear == CameraClear::Depth) {
            glClear(GL_DEPTH_BUFFER_BIT);
        }
        if (regions == nullptr && camera.clear != CameraClear::Nothing) {
            hideUnderUi();
        }
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        // Our meshes wind counter-clockwise by the right-hand rule about their outward normals; in a
        // left-handed view that shows as clockwise on screen.
        glFrontFace(GL_CW);

        drawItems(m_opaque, viewProj, camPos, light, shadows, shadowMatrix, cache, stats);
        // The opaque pass is the bulk of the shading: the rasteriser starts on it while the rest
        // is set up. Only here: each flush wakes all its threads, and handing it the pass in
        // pieces cost a fifth more CPU in all for a frame no sooner done.
        if (m_flushing) {
            glFlush();
        }
        drawItems(m_transparent, viewProj, camPos, light, shadows, shadowMatrix, cache, stats);
    }
    glDisable(GL_SCISSOR_TEST);

    // Billboards face the camera: corners along the camera's right and up.
    const glm::vec3 right = camera.transform().right();
    const glm::vec3 up = camera.transform().up();
    for (const BillboardSet& set : billboards) {
        if (set.billboards.empty() || !set.material) {
            continue;
        }
        m_billboardVerts.clear();
        const Color tint = set.material->color();
        // Alpha-blended quads go far to near; additive ones add up in any order.
        m_billboardOrder.resize(set.billboards.size());
        for (std::size_t i = 0; i < m_billboardOrder.size(); ++i) {
            m_billboardOrder[i] = i;
        }
        if (set.material->shader().blend() == BlendMode::Transparent) {
            const glm::vec3 fwd = camera.transform().forward();
            std::sort(m_billboardOrder.begin(), m_billboardOrder.end(), [&](std::size_t a, std::size_t b) {
                return glm::dot(set.billboards[a].position - camPos, fwd) > glm::dot(set.billboards[b].position - camPos, fwd);
            });
        }
        for (std::size_t index : m_billboardOrder) {
            const Billboard& b = set.billboards[index];
            const float a = glm::radians(b.rotation);
            const float c = std::cos(a);
            const float s = std::sin(a);
            const glm::vec3 rx = (right * c - up * s) * (b.size.x * 0.5f);
            const glm::vec3 ry = (up * c + right * s) * (b.size.y * 0.5f);
            const Color col = b.color * tint;
            const Rect& uv = b.uv;
            m_billboardVerts.push_back({b.position - rx - ry, {uv.x, uv.y}, col});
            m_billboardVerts.push_back({b.position + rx - ry, {uv.x + uv.width, uv.y}, col});
            m_billboardVerts.push_back({b.position + rx + ry, {uv.x + uv.width, uv.y + uv.height}, col});
            m_billboardVerts.push_back({b.position - rx + ry, {uv.x, uv.y + uv.height}, col});
        }
        auto tex = set.material->mainTexture();
        sprites.drawBillboards(m_billboardVerts, cache.texture(tex ? tex : Texture::white()), set.material->shader().blend(),
                               viewProj, m_sunShare);
        stats.drawCalls++;
    }
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    m_sunShare = false;

    if (shadows == ShadowMode::Deferred) {
        if (!wholeMap) {
            m_sun.finish(m_shadowResult);
        }
        const glm::mat4 ndcFromScreen =
            glm::translate(glm::mat4(1.0f), glm::vec3(-1.0f)) * glm::scale(glm::mat4(1.0f), glm::vec3(2.0f));
        deferred->valid = true;
        deferred->screenToShadow = shadowMatrix * glm::inverse(viewProj) * ndcFromScreen;
        deferred->map = m_sun.texture();
        deferred->bias = m_shadowResult.bias;
    }
    stats.drawCalls += m_shadowResult.drawCalls;
}

} // namespace engine::gl
