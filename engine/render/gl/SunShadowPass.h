#pragma once
// Draws the sun's shadow map. Casters that have not moved for a few frames (walls, goals, stands)
// are drawn once into a map of their own, which is laid into the frame's map before the moving
// ones (characters, the ball) are added: most of the shadow geometry is then set up only when
// something still moves, the sun turns, or the casters change.
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/gl/GpuCache.h"
#include "engine/render/gl/Program.h"
#include "engine/render/gl/ShadowMap.h"

#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>
#include <glm/vec3.hpp>

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace engine::gl {

class SunShadowPass {
public:
    struct Result {
        glm::mat4 worldToMap{1.0f}; // world to map coordinates (x, y, depth in 0..1)
        float bias = 0.0f;          // in the map's depth units
        int casters = 0;
        int drawCalls = 0;
    };

    bool init();
    // Draws the map for a sun shining along `direction` (unit), fitted around the casters within
    // `distance` of the camera. False (and nothing drawn) when there are none.
    bool draw(const Camera& camera, const glm::vec3& direction, float distance, GpuCache& cache, Result& result);
    // The same in two steps: begin() fits the map and lays in the still casters, finish() adds
    // the moving ones. Between them the frame's picture can be queued: the rasteriser then works
    // on it while the moving casters are set up.
    bool begin(const Camera& camera, const glm::vec3& direction, float distance, GpuCache& cache, Result& result);
    void finish(Result& result);
    GLuint texture() const { return m_map.texture(); }
    // Shadows went off (low quality): the maps' memory goes back; the next shadowed frame draws
    // them anew.
    void release();
    // On: the map is drawn again only where moving casters were and are, when nothing else
    // changed. Off (screenshots): drawn whole.
    void setKeepMap(bool on) { m_keepMap = on; }

    // Frames a caster must keep its place before it joins the still casters.
    static constexpr int kStillFrames = 3;

private:
    struct Caster {
        const MeshRenderer* renderer;
        const GpuMesh* mesh;
        glm::mat4 model;
        GLsizei indexCount;
        bool doubleSided;
        bool still;
    };
    struct History {
        glm::mat4 model;
        std::uint64_t mesh;
        std::uint64_t version;
        int stillFrames;
        std::uint64_t seen;
    };

    void gather(const glm::vec3& cameraPos, float distance, GpuCache& cache);
    void drawCasters(bool still, Result& result);
    void setUp();
    void tearDown();
    // The still casters' map into each part of the map, with one set-up for them all.
    void copyStill(const std::vector<glm::ivec4>& parts);
    // Texels (x0, y0, x1, y1) under each of this frame's moving casters.
    std::vector<glm::ivec4> movingAreas(const glm::mat4& lightViewProj) const;
    static void scissorTo(const glm::ivec4& part);
    static void addPart(std::vector<glm::ivec4>& parts, glm::ivec4 part);

    Program m_depth;
    Program m_copy;
    VertexArray m_emptyVao; // core profiles draw only with a vertex array bound
    ShadowMap m_map;
    ShadowMap m_stillMap;
    std::vector<Caster> m_casters;
    std::unordered_map<const MeshRenderer*, History> m_history;
    std::uint64_t m_frame = 0;
    std::uint64_t m_stillKey = 0; // what the still map shows; 0: nothing yet
    glm::mat4 m_lightViewProj{1.0f};
    bool m_keepMap = true;
    bool m_mapWhole = false;     // m_map holds all of the last frame's casters
    std::uint64_t m_lastKey = 0; // the box and still casters that map was drawn for
    std::vector<glm::ivec4> m_lastMoving; // texels under its moving casters
    std::vector<glm::ivec4> m_parts;      // texels drawn this frame
};

} // namespace engine::gl
