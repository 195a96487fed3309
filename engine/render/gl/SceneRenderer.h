#pragma once
// Draws the 3D scene for one camera: shadow pass (when on), opaque objects front to back by
// material, transparent ones back to front, then billboards.
#include "engine/render/Billboard.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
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
    // With `deferred`, shadows are left to the final pass: alpha of the picture gets each pixel's
    // share of brightness lost in full shadow, the shadow map is drawn after the picture and
    // described in *deferred.
    // Without, shadows (on high quality) are drawn in the pass itself.
    void drawCamera(const Camera& camera, GLuint targetFbo, int width, int height, GpuCache& cache,
                    SpriteRenderer& sprites, const std::vector<BillboardSet>& billboards, FrameStats& stats,
                    SunShadows* deferred = nullptr);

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

    Program& program(Lighting lighting, bool highlights, bool shadows, bool sunShare);
    // Radius in screen pixels below which a mesh is drawn from its half-detail copy.
    static constexpr float kSmallOnScreen = 14.0f;
    void collect(const Camera& camera, const glm::mat4& viewProj, int height, GpuCache& cache);
    // Fits the sun's map and lays in the still casters; `whole` adds the moving ones too.
    bool shadowPass(const Camera& camera, const LightSetup& light, FrameStats& stats, GpuCache& cache, bool whole);
    void drawItems(const std::vector<Item>& items, const glm::mat4& viewProj, const glm::vec3& cameraPos,
                   const LightSetup& light, ShadowMode shadows, const glm::mat4& shadowMatrix, GpuCache& cache,
                   FrameStats& stats);
    void setBlend(BlendMode blend, bool doubleSided);

    std::map<int, Program> m_programs;
    SunShadowPass m_sun;
    std::vector<Item> m_opaque;
    std::vector<Item> m_transparent;
    std::vector<SpriteVertex> m_billboardVerts;
    std::vector<std::size_t> m_billboardOrder;
    std::size_t m_unflushedTriangles = 0;
    bool m_sunShare = false; // alpha carries what each pixel loses in shadow (deferred shadows)
    SunShadowPass::Result m_shadowResult; // this frame's map
};

} // namespace engine::gl
