#pragma once
// The immediate 2D pass drawn over the 3D picture: coloured and textured quads, sprites from
// atlases (simple, 9-sliced, filled), text, clipping rectangles and depth order. Coordinates are
// pixels of the drawable with the origin at the bottom-left and y up (the same as touches).
// Everything submitted during a frame is drawn at that frame's render and then forgotten.
//
// Depth: higher depth draws on top; equal depths keep the order of submission.
#include "engine/render/Color.h"
#include "engine/render/Rect.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextStyle.h"

#include <glm/mat3x3.hpp>
#include <glm/vec3.hpp>

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace engine {

class SpriteAtlas;

enum class FillMethod {
    Horizontal, // grows from the left (inverted: from the right)
    Vertical,   // grows from the bottom (inverted: from the top)
    Radial360,  // sweeps clockwise from 12 o'clock (inverted: anticlockwise)
};

struct SpriteFill {
    float amount = 1.0f; // 0..1
    FillMethod method = FillMethod::Horizontal;
    bool invert = false;
};

struct SpriteVertex {
    glm::vec3 position{0.0f};
    glm::vec2 uv{0.0f};
    Color color{1.0f};
};

class UiDrawList {
public:
    struct Batch {
        const Texture* texture = nullptr;
        std::optional<Rect> clip; // pixels; none draws unclipped
        std::uint32_t firstIndex = 0;
        std::uint32_t indexCount = 0;
    };

    void setDepth(int depth) { m_depth = depth; }
    int depth() const { return m_depth; }

    void quad(const Rect& rect, Color color);
    void texturedQuad(const Rect& rect, const std::shared_ptr<Texture>& texture, const Rect& uv, Color color);
    // Sliced sprites keep their borders at `borderScale` x source size and stretch the middle.
    void sprite(const Rect& rect, const Sprite& sprite, Color tint = colors::white, const SpriteFill& fill = {},
                float borderScale = 1.0f);
    // By name from an atlas (the game's UI atlas by default); a missing name draws nothing.
    void sprite(const Rect& rect, std::string_view name, Color tint = colors::white, const SpriteFill& fill = {},
                const SpriteAtlas* atlas = nullptr);
    // Text at an anchor (the style's alignment says which point of the block sits there).
    // Returns the block's size.
    glm::vec2 text(std::string_view utf8, glm::vec2 anchor, const TextStyle& style);
    // Text aligned inside a box (wrapping to its width when the style asks for wrapping).
    glm::vec2 textInRect(std::string_view utf8, const Rect& box, const TextStyle& style);

    // Clip rectangles nest: each one is cut by the one around it.
    void pushClip(const Rect& rect);
    void popClip();
    // 2D affine transforms (pixels) nest too; clips under a rotation use their bounding box.
    void pushTransform(const glm::mat3& transform);
    void popTransform();

    void clear();
    bool empty() const { return m_items.empty(); }
    std::size_t quadCount() const { return m_quadCount; }

    // Renderer side: the vertices, indices and batches in draw order.
    struct Built {
        std::vector<SpriteVertex> vertices;
        std::vector<std::uint32_t> indices;
        std::vector<Batch> batches;
        std::vector<std::shared_ptr<Texture>> textures; // keeps every texture used alive
        std::vector<Rect> opaque; // areas the list paints over completely (upright, full alpha)
    };
    const Built& build();

private:
    struct Item {
        int depth;
        std::size_t sequence;
        std::shared_ptr<Texture> texture;
        std::optional<Rect> clip;
        std::uint32_t firstVertex;
        std::uint32_t vertexCount;
        std::uint32_t firstPiece;
        std::uint32_t pieceCount;
    };
    // One quad (or fan) of an item. A piece wholly under an opaque one drawn later is left out:
    // its pixels would be painted over anyway.
    struct Piece {
        std::uint32_t firstIndex;
        std::uint32_t indexCount;
        Rect area;   // on screen; empty unless an upright rectangle
        bool opaque; // paints all of `area` with full alpha
    };
    // What the texels under a quad are known to be.
    enum class Texels { Unknown, Opaque, Clear };
    // What the texels of all the given slices (bit i: slice i, row by row) are known to be.
    static Texels texelsOf(const Sprite& s, std::uint16_t slices);
    static Texels wholeSprite(const Sprite& s);
    Item& begin(const std::shared_ptr<Texture>& texture);
    void vertex(Item& item, glm::vec2 p, glm::vec2 uv, Color c);
    void quadVerts(Item& item, const Rect& r, const Rect& uv, Color c, Texels texels = Texels::Unknown);
    void quadVerts(Item& item, const Rect& r, const Rect& uv, Color top, Color bottom,
                   Texels texels = Texels::Unknown);
    void addPiece(Item& item, std::uint32_t firstVertex, std::uint32_t firstIndex, bool opaque);
    std::vector<bool> hiddenPieces(const std::vector<const Item*>& order);
    void fan(Item& item, const std::vector<glm::vec2>& points, glm::vec2 center, const Rect& rect, const Rect& uv, Color c);
    void slicedVerts(Item& item, const Rect& rect, const Sprite& s, Color c, float borderScale);
    void glyphs(std::string_view utf8, glm::vec2 anchor, const TextStyle& style, glm::vec2* size);

    std::vector<Item> m_items;
    std::vector<SpriteVertex> m_vertices;
    std::vector<std::uint32_t> m_indices;
    std::vector<Piece> m_pieces;
    std::vector<std::optional<Rect>> m_clips;
    std::vector<glm::mat3> m_transforms;
    int m_depth = 0;
    std::size_t m_quadCount = 0;
    Built m_built;
    bool m_builtCurrent = false; // nothing added since the last build
};

} // namespace engine
