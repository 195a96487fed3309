#pragma once
// How much of the 3D picture a window frame must draw again. Each frame is compared with the last
// one: when the camera, the sun, the screen, materials and meshes stayed and only a few things
// moved (the blimp, its propeller, the corner flags over the seat screen), only the part of the
// screen they and their shadows covered then or cover now is drawn again, over the kept picture.
#include "engine/render/Bounds.h"

#include <glm/mat4x4.hpp>

#include <cstdint>
#include <vector>

namespace engine {

class Camera;
class MeshRenderer;

class PartialRedraw {
public:
    enum class Kind {
        Still,   // nothing in the 3D picture changed
        Partial, // only `region` changed
        Full,    // draw it all
    };
    // Pixels with the origin at the bottom-left, as the scissor takes them.
    struct Region {
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;
        bool empty() const { return width <= 0 || height <= 0; }
        bool operator==(const Region&) const = default;
    };
    struct Plan {
        Kind kind = Kind::Full;
        std::vector<Region> regions; // apart from each other; none when nothing that moved shows
    };

    // Above this share of the screen (all regions together) drawing all of it costs about the same.
    static constexpr float kMaxShare = 0.3f;
    // Pixels added around the region: edge smoothing reads the neighbours of each pixel.
    static constexpr int kMargin = 2;
    // Metres added around a mover's shadow: the map's filtering blurs it by a texel or two.
    static constexpr float kShadowPad = 0.15f;

    // Compares this frame with the last one planned and remembers this one. `shadows`: the sun
    // casts this frame.
    Plan plan(const std::vector<Camera*>& cameras, int width, int height, bool shadows);
    // The next plan draws everything.
    void forget() { m_known = false; }

private:
    struct Entry {
        const MeshRenderer* renderer;
        std::uint64_t looks; // everything but the place
        glm::mat4 model;
        Bounds local;  // the mesh's box
        Bounds bounds; // the box around it in the world
        bool castShadows;
        bool receiveShadows;
    };
    // Adds a box's screen rectangle; false when it cannot be bounded on the screen (it reaches
    // behind the camera).
    // The screen box of up to 16 points (lo > hi when none shows); false as above.
    bool project(const glm::vec3* points, int count, glm::vec2& lo, glm::vec2& hi) const;
    bool addPoints(const glm::vec3* points, int count);
    void startRegion();
    void endRegion(std::vector<Region>& regions) const;
    static void merge(std::vector<Region>& regions);
    bool addBox(const Entry& e);
    bool addShadow(const Entry& e);

    std::vector<Entry> m_entries;
    std::vector<Entry> m_next;
    std::vector<std::size_t> m_movers; // indices of this frame's entries that moved
    std::uint64_t m_setting = 0;
    bool m_known = false;
    // Set up per plan.
    glm::mat4 m_viewProj{1.0f};
    glm::vec3 m_sun{0.0f, -1.0f, 0.0f};
    // Still things that take shadows, with where they lie on the screen.
    struct Receiver {
        Bounds box;
        glm::vec2 lo;
        glm::vec2 hi;
    };
    std::vector<Receiver> m_receivers;
    int m_width = 0;
    int m_height = 0;
    glm::vec2 m_lo{0.0f};
    glm::vec2 m_hi{0.0f};
};

} // namespace engine
