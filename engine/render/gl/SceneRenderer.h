#pragma once
// Draws the 3D scene for one camera: shadow pass (when on), opaque objects front to back by
// material, transparent ones back to front, then billboards.
#include "engine/render/Billboard.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshChunks.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PartialRedraw.h"
#include "engine/render/gl/FinalPass.h"
#include "engine/render/gl/GpuCache.h"
#include "engine/render/gl/Program.h"
#include "engine/render/gl/SunShadowPass.h"
#include "engine/render/gl/SpriteRenderer.h"

#include <map>
#include <memory>
#include <vector>

namespace engine::gl {

struct BillboardSet {
    std::vector<Billboard> billboards;
    std::shared_ptr<Material> material;
};

struct FrameStats {
    int drawCalls = 0;
    std::size_t triangles = 0;
    int shadowCasters = 0;
};

class SceneRenderer {
public:
    bool init();
    // Compiles every program variant now.
    void warmUp();
    // On (the window's frames): the sun's map is kept and drawn again only where casters moved.
    void keepShadowMap(bool on) { m_sun.setKeepMap(on); }
    // With `deferred`, shadows are left to the final pass: alpha of the picture gets each pixel's
    // share of brightness lost in full shadow, the shadow map is drawn after the picture and
    // described in *deferred.
    // Without, shadows (on high quality) are drawn in the pass itself.
    // With `regions`, only those parts of the target are drawn again, each from what can show in
    // it; they become the whole target when the sun's map moved since the last frame.
    // Pixels the UI will paint over opaquely, for the whole-picture frames that follow: they take
    // the nearest depth after the clear, so nothing 3D is shaded under them.
    void setCoveredByUi(std::vector<PartialRedraw::Region> areas) { m_coveredByUi = std::move(areas); }
    void drawCamera(const Camera& camera, GLuint targetFbo, int width, int height, GpuCache& cache,
                    SpriteRenderer& sprites, const std::vector<BillboardSet>& billboards, FrameStats& stats,
                    SunShadows* deferred = nullptr, std::vector<PartialRedraw::Region>* regions = nullptr);

private:
    struct Item {
        const MeshRenderer* renderer;
        const GpuMesh* mesh;
        const Material* material;
        int submesh;
        int queue;
        float distance; // along the view: opaque ones to the far side of the bounds, others to the centre
        glm::mat4 model;
        std::size_t triangles;
        GLsizei first; // indices drawn: the sub-mesh, or one run of it
        GLsizei count;
    };
    struct LightSetup {
        glm::vec3 direction;
        glm::vec3 color;
        glm::vec3 sky;
        glm::vec3 ground;
        bool shadows;
        float shadowStrength;
        float shadowDistance;
    };

    enum class ShadowMode { Off, InPass, Deferred };

    // What a mesh program computes; `program` trims it to what the lighting model can use.
    struct Variant {
        Lighting lighting;
        bool highlights = false;
        bool shadows = false;
        bool sunShare = false;
        bool textured = false;
        bool perVertex = false; // light worked out at the corners (low quality)
    };
    Program& program(Variant variant);
    // Radius in screen pixels below which a mesh is drawn from its half-detail copy.
    static constexpr float kSmallOnScreen = 14.0f;
    // Big meshes are drawn only in the runs that show in `viewProj` (the view, or part of it).
    void collect(const Camera& camera, const glm::mat4& viewProj, int height, GpuCache& cache);
    // Fits the sun's map and lays in the still casters; `whole` adds the moving ones too.
    bool shadowPass(const Camera& camera, const LightSetup& light, FrameStats& stats, GpuCache& cache, bool whole);
    void drawItems(const std::vector<Item>& items, const glm::mat4& viewProj, const glm::vec3& cameraPos,
                   const LightSetup& light, ShadowMode shadows, const glm::mat4& shadowMatrix, GpuCache& cache,
                   FrameStats& stats);
    void setBlend(BlendMode blend, bool doubleSided);
    void hideUnderUi();

    std::map<int, Program> m_programs;
    SunShadowPass m_sun;
    std::vector<PartialRedraw::Region> m_coveredByUi;
    std::vector<Item> m_opaque;
    std::vector<Item> m_transparent;
    std::vector<SpriteVertex> m_billboardVerts;
    std::vector<std::size_t> m_billboardOrder;
    bool m_flushing = true; // start the rasteriser after the opaque pass (whole-screen passes)
    bool m_sunShare = false; // alpha carries what each pixel loses in shadow (deferred shadows)
    SunShadowPass::Result m_shadowResult; // this frame's map
    glm::mat4 m_lastMapFit{0.0f};         // where the last frame's map lay (all zero: no map)
};

} // namespace engine::gl
