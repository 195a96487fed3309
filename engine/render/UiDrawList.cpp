/*
 * Collects a frame's 2D drawing and turns it into sorted, batched triangles. Each drawing call
 * opens an item with begin(), which captures the current depth, texture and clip, then appends
 * vertices, indices and pieces to shared arrays; an item owns a contiguous run of pieces.
 * Transforms are applied as vertices are added, so the stored positions are final. build() orders
 * the items by depth, drops pieces that a later opaque one covers, and merges neighbours with the
 * same texture and clip. Its result is cached until begin() or clear() marks it stale.
 */
#include "engine/render/UiDrawList.h"

#include "engine/core/Log.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/TextLayout.h"

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// Maps a point of rect to the matching point of uv by its fraction along each axis. The floor on
// the size avoids dividing by zero for a flat rectangle. With rect x from 100 to 300 and uv x from
// 0.5 to 1, the point x = 150 gives t = 0.25 and u = 0.625.
glm::vec2 mapUv(glm::vec2 p, const Rect& rect, const Rect& uv) {
    const glm::vec2 t = (p - rect.min()) / glm::max(rect.size(), glm::vec2(1e-6f));
    return uv.min() + t * uv.size();
}
} // namespace

// The returned reference points into m_items, so it is good only until the next begin(), which may
// move the array. Finish one item before opening another: its pieces are counted as one run from
// firstPiece.
UiDrawList::Item& UiDrawList::begin(const std::shared_ptr<Texture>& texture) {
    m_builtCurrent = false;
    Item item;
    item.depth = m_depth;
    item.sequence = m_items.size();
    item.texture = texture ? texture : Texture::white();
    // The clip is copied into the item, so later pushClip and popClip calls don't affect what was
    // already submitted.
    item.clip = m_clips.empty() ? std::nullopt : m_clips.back();
    item.firstVertex = static_cast<std::uint32_t>(m_vertices.size());
    item.vertexCount = 0;
    item.firstPiece = static_cast<std::uint32_t>(m_pieces.size());
    item.pieceCount = 0;
    m_items.push_back(std::move(item));
    return m_items.back();
}

void UiDrawList::vertex(Item& item, glm::vec2 p, glm::vec2 uv, Color c) {
    // The top of the stack already holds the product of all the open transforms, so one
    // multiplication is enough.
    if (!m_transforms.empty()) {
        p = glm::vec2(m_transforms.back() * glm::vec3(p, 1.0f));
    }
    m_vertices.push_back({glm::vec3(p, 0.0f), uv, c});
    ++item.vertexCount;
}

// A claim holds only if every requested slice has its bit set; a mix of clear and opaque slices
// comes out as Unknown, which makes no promise and is drawn normally.
UiDrawList::Texels UiDrawList::texelsOf(const Sprite& s, std::uint16_t slices) {
    if ((s.clearSlices & slices) == slices) {
        return Texels::Clear;
    }
    return (s.opaqueSlices & slices) == slices ? Texels::Opaque : Texels::Unknown;
}

// A sprite without borders is judged by bit 4 alone, the middle slice (3 * 1 + 1); a sliced one
// needs all nine bits.
UiDrawList::Texels UiDrawList::wholeSprite(const Sprite& s) {
    constexpr std::uint16_t kCentre = 1u << 4;
    constexpr std::uint16_t kAll = 0x1ff;
    return texelsOf(s, s.sliced() ? kAll : kCentre);
}

// Expects the four corners of a quad at firstVertex, in the order quadVerts adds them, and its six
// indices at firstIndex. The positions are read back after the transform, so area is in screen
// pixels. A turned quad gets an empty area and loses its opaque flag, because a rectangle can't
// describe what it covers.
void UiDrawList::addPiece(Item& item, std::uint32_t firstVertex, std::uint32_t firstIndex, bool opaque) {
    const auto at = [this, firstVertex](std::uint32_t i) { return glm::vec2(m_vertices[firstVertex + i].position); };
    // Upright when the corners still line up after any transform.
    const bool upright = at(0).y == at(1).y && at(1).x == at(2).x && at(2).y == at(3).y && at(3).x == at(0).x;
    Rect area;
    if (upright) {
        // Taking the minimum and maximum keeps the area positive when a transform mirrors the
        // quad.
        area = Rect::fromMinMax(glm::min(at(0), at(2)), glm::max(at(0), at(2)));
    }
    m_pieces.push_back({firstIndex, 6, area, opaque && upright});
    ++item.pieceCount;
}

void UiDrawList::quadVerts(Item& item, const Rect& r, const Rect& uv, Color c, Texels texels) {
    quadVerts(item, r, uv, c, c, texels);
}

void UiDrawList::quadVerts(Item& item, const Rect& r, const Rect& uv, Color top, Color bottom, Texels texels) {
    // Clear texels or no alpha leave the picture as it is.
    if (r.empty() || texels == Texels::Clear || (top.a <= 0.0f && bottom.a <= 0.0f)) {
        return;
    }
    // Both values must be taken before anything is added: base makes the indices absolute within
    // m_vertices, and first tells the piece where its indices start.
    const auto base = static_cast<std::uint32_t>(m_vertices.size());
    const auto first = static_cast<std::uint32_t>(m_indices.size());
    // Corners run bottom-left, bottom-right, top-right, top-left. addPiece relies on this order,
    // and y points up, so the first two take the bottom colour.
    vertex(item, {r.x, r.y}, {uv.x, uv.y}, bottom);
    vertex(item, {r.x + r.width, r.y}, {uv.x + uv.width, uv.y}, bottom);
    vertex(item, {r.x + r.width, r.y + r.height}, {uv.x + uv.width, uv.y + uv.height}, top);
    vertex(item, {r.x, r.y + r.height}, {uv.x, uv.y + uv.height}, top);
    m_indices.insert(m_indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    // Both the texels and the two colours must be fully opaque. A quad that only might let
    // something through must not hide what lies under it.
    addPiece(item, base, first, texels == Texels::Opaque && top.a >= 1.0f && bottom.a >= 1.0f);
    ++m_quadCount;
}

// Draws triangles from center to each pair of neighbouring points, so n points give n - 1
// triangles and the outline isn't closed by itself. The uvs come from each point's place in rect,
// which keeps the picture still while the shape changes.
void UiDrawList::fan(Item& item, const std::vector<glm::vec2>& points, glm::vec2 center, const Rect& rect,
                     const Rect& uv, Color c) {
    if (points.size() < 2) {
        return;
    }
    const auto base = static_cast<std::uint32_t>(m_vertices.size());
    const auto first = static_cast<std::uint32_t>(m_indices.size());
    vertex(item, center, mapUv(center, rect, uv), c);
    for (glm::vec2 p : points) {
        vertex(item, p, mapUv(p, rect, uv), c);
    }
    for (std::uint32_t i = 0; i + 1 < points.size(); ++i) {
        m_indices.insert(m_indices.end(), {base, base + 1 + i, base + 2 + i});
    }
    // An empty area and a false opaque flag keep a fan out of the hiding test on both sides: it
    // neither covers other pieces nor gets dropped.
    m_pieces.push_back({first, static_cast<std::uint32_t>(m_indices.size()) - first, Rect{}, false});
    ++item.pieceCount;
    ++m_quadCount;
}

void UiDrawList::quad(const Rect& rect, Color color) {
    // The UI atlas has a white patch, so plain quads batch with sprites.
    static const Sprite* white = SpriteAtlas::ui().find("UI-White");
    if (white == nullptr) {
        Item& item = begin(Texture::white());
        quadVerts(item, rect, {0.0f, 0.0f, 1.0f, 1.0f}, color, Texels::Opaque);
        return;
    }
    // A uv rectangle of zero size puts all four corners on the middle of the patch, so filtering
    // doesn't reach neighbouring sprites in the atlas.
    const glm::vec2 mid = white->uv.center();
    Item& item = begin(white->texture);
    quadVerts(item, rect, {mid.x, mid.y, 0.0f, 0.0f}, color, wholeSprite(*white));
}

// Nothing is known about the texels here, so this quad can be hidden by others but won't hide
// anything itself.
void UiDrawList::texturedQuad(const Rect& rect, const std::shared_ptr<Texture>& texture, const Rect& uv, Color color) {
    Item& item = begin(texture);
    quadVerts(item, rect, uv, color);
}

// Cuts the rectangle into a 3 x 3 grid and draws each cell as its own quad. Border components are
// left, bottom, right and top, in that order.
void UiDrawList::slicedVerts(Item& item, const Rect& rect, const Sprite& s, Color c, float borderScale) {
    // Borders in pixels, shrunk evenly when the rectangle is too small for them.
    glm::vec4 b = s.border * borderScale;
    // With side borders of 20 and 40 in a rectangle 30 wide, sx is 30 / 60 = 0.5, so they become
    // 10 and 20 and the middle column has no width. quadVerts skips such empty cells.
    const float sx = (b.x + b.z) > rect.width && (b.x + b.z) > 0.0f ? rect.width / (b.x + b.z) : 1.0f;
    const float sy = (b.y + b.w) > rect.height && (b.y + b.w) > 0.0f ? rect.height / (b.y + b.w) : 1.0f;
    b.x *= sx;
    b.z *= sx;
    b.y *= sy;
    b.w *= sy;
    const float xs[4] = {rect.x, rect.x + b.x, rect.x + rect.width - b.z, rect.x + rect.width};
    const float ys[4] = {rect.y, rect.y + b.y, rect.y + rect.height - b.w, rect.y + rect.height};
    // The uv cuts use the unscaled border: they mark where the borders lie in the source picture,
    // whatever size they are drawn at.
    const glm::vec2 texel = s.uv.size() / glm::max(s.size, glm::vec2(1.0f));
    const float us[4] = {s.uv.x, s.uv.x + s.border.x * texel.x, s.uv.x + s.uv.width - s.border.z * texel.x,
                         s.uv.x + s.uv.width};
    const float vs[4] = {s.uv.y, s.uv.y + s.border.y * texel.y, s.uv.y + s.uv.height - s.border.w * texel.y,
                         s.uv.y + s.uv.height};
    for (int j = 0; j < 3; ++j) {
        for (int i = 0; i < 3; ++i) {
            // Slices count row by row from the bottom-left, matching the sprite's bit masks: the
            // right cell of the middle row is 3 * 1 + 2 = 5. Judging each cell alone lets a frame
            // with a clear middle skip that quad while its solid parts can still hide things.
            const int slice = 3 * j + i;
            const Texels texels = texelsOf(s, static_cast<std::uint16_t>(1u << slice));
            quadVerts(item, {xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]},
                      {us[i], vs[j], us[i + 1] - us[i], vs[j + 1] - vs[j]}, c, texels);
        }
    }
}

void UiDrawList::sprite(const Rect& rect, const Sprite& s, Color tint, const SpriteFill& fill, float borderScale) {
    const float amount = std::clamp(fill.amount, 0.0f, 1.0f);
    if (amount <= 0.0f || rect.empty()) {
        return;
    }
    Item& item = begin(s.texture);
    // Only a full sprite is drawn sliced. The partial fills below stretch the whole picture over
    // rect and show part of it, borders included.
    if (amount >= 1.0f) {
        if (s.sliced()) {
            slicedVerts(item, rect, s, tint, borderScale);
        } else {
            quadVerts(item, rect, s.uv, tint, wholeSprite(s));
        }
        return;
    }
    switch (fill.method) {
    case FillMethod::Horizontal: {
        Rect r = rect;
        // An amount of 0.25 on a rectangle at x = 100, 200 wide, leaves 100 to 150, or 250 to 300
        // when inverted. The uvs are cut by the same fraction, so the picture is revealed rather
        // than squeezed.
        r.width *= amount;
        if (fill.invert) {
            r.x = rect.x + rect.width - r.width;
        }
        quadVerts(item, r, Rect::fromMinMax(mapUv(r.min(), rect, s.uv), mapUv(r.max(), rect, s.uv)), tint,
                  wholeSprite(s));
        break;
    }
    case FillMethod::Vertical: {
        Rect r = rect;
        r.height *= amount;
        if (fill.invert) {
            r.y = rect.y + rect.height - r.height;
        }
        quadVerts(item, r, Rect::fromMinMax(mapUv(r.min(), rect, s.uv), mapUv(r.max(), rect, s.uv)), tint,
                  wholeSprite(s));
        break;
    }
    case FillMethod::Radial360: {
        const glm::vec2 c = rect.center();
        const glm::vec2 half = rect.size() * 0.5f;
        const float sweep = amount * glm::two_pi<float>();
        const float side = fill.invert ? -1.0f : 1.0f;
        // Finds where a ray from the centre meets the rectangle's outline. Theta starts at 12
        // o'clock, hence sine for x and cosine for y, and side mirrors x for the inverted
        // direction. The nearer of the two side distances wins; a ray parallel to a side gets a
        // huge distance instead of a division by zero.
        auto edge = [&](float theta) {
            const glm::vec2 d(std::sin(theta) * side, std::cos(theta));
            const float tx = std::abs(d.x) > 1e-6f ? half.x / std::abs(d.x) : 1e9f;
            const float ty = std::abs(d.y) > 1e-6f ? half.y / std::abs(d.y) : 1e9f;
            return c + d * std::min(tx, ty);
        };
        // The angle from straight up to the top-right corner; the other three follow by symmetry,
        // in rising order.
        const float corner = std::atan2(half.x, half.y);
        const float corners[4] = {corner, glm::pi<float>() - corner, glm::pi<float>() + corner,
                                  glm::two_pi<float>() - corner};
        std::vector<glm::vec2> points{edge(0.0f)};
        // Corners already swept must be in the outline, or the triangles would cut across them. On
        // a square with amount 0.5 the sweep is pi, which passes the corners at pi/4 and 3pi/4:
        // with the start and end that makes four points and three triangles.
        for (float a : corners) {
            if (a < sweep) {
                points.push_back(edge(a));
            }
        }
        points.push_back(edge(sweep));
        fan(item, points, c, rect, s.uv, tint);
        break;
    }
    }
}

void UiDrawList::sprite(const Rect& rect, std::string_view name, Color tint, const SpriteFill& fill,
                        const SpriteAtlas* atlas) {
    const SpriteAtlas& a = atlas != nullptr ? *atlas : SpriteAtlas::ui();
    if (const Sprite* s = a.find(name)) {
        sprite(rect, *s, tint, fill);
    }
}

// Lays the text out, reports its size even when there is nothing to draw, then adds the glyph
// quads page by page. Within a page all the effect copies come before the real glyphs, so no
// glyph's shadow or outline falls on top of a neighbouring letter.
void UiDrawList::glyphs(std::string_view utf8, glm::vec2 anchor, const TextStyle& style, glm::vec2* size) {
    const TextLayoutResult laid = TextLayout::layout(utf8, style, anchor);
    if (size != nullptr) {
        *size = laid.size;
    }
    if (laid.font == nullptr || laid.quads.empty()) {
        return;
    }
    std::vector<glm::vec2> offsets;
    const glm::vec2 d = style.effectDistance;
    switch (style.effect) {
    case TextEffect::None:
        break;
    case TextEffect::Shadow:
        offsets = {{d.x, -d.y}};
        break;
    case TextEffect::Outline:
        offsets = {{d.x, d.y}, {-d.x, d.y}, {d.x, -d.y}, {-d.x, -d.y}};
        break;
    case TextEffect::Outline8:
        offsets = {{d.x, d.y}, {-d.x, d.y}, {d.x, -d.y}, {-d.x, -d.y}, {0, d.y}, {0, -d.y}, {d.x, 0}, {-d.x, 0}};
        break;
    }
    Color effect = style.effectColor;
    // Fading the text fades its shadow or outline with it.
    effect.a *= style.color.a;
    // Glyph pages: one item per page keeps batches whole; pages rarely exceed one.
    int pages = 0;
    for (const GlyphQuad& q : laid.quads) {
        pages = std::max(pages, q.page + 1);
    }
    for (int page = 0; page < pages; ++page) {
        Item& item = begin(laid.font->page(page));
        auto emit = [&](const GlyphQuad& q, glm::vec2 offset, Color top, Color bottom) {
            Rect r = q.rect;
            r.x += offset.x;
            r.y += offset.y;
            // Atlas v runs down, so the quad's bottom edge takes the lower edge of the bitmap.
            const Rect uv{q.uv.x, q.uv.y + q.uv.height, q.uv.width, -q.uv.height};
            quadVerts(item, r, uv, top, bottom);
        };
        for (glm::vec2 o : offsets) {
            for (const GlyphQuad& q : laid.quads) {
                if (q.page == page) {
                    emit(q, o, effect, effect);
                }
            }
        }
        for (const GlyphQuad& q : laid.quads) {
            if (q.page != page) {
                continue;
            }
            if (!style.gradient) {
                emit(q, {0.0f, 0.0f}, style.color, style.color);
                continue;
            }
            // The gradient runs over the line, not over each glyph, so tall and short letters
            // agree on the colour at a given height. With the line from 100 down to 80 and a quad
            // from 84 to 94, tTop is 6 / 20 = 0.3 and tBottom is 16 / 20 = 0.8.
            const float span = std::max(q.lineTop - q.lineBottom, 1.0f);
            const float tTop = std::clamp((q.lineTop - (q.rect.y + q.rect.height)) / span, 0.0f, 1.0f);
            const float tBottom = std::clamp((q.lineTop - q.rect.y) / span, 0.0f, 1.0f);
            const Color top = style.color * glm::mix(style.gradientTop, style.gradientBottom, tTop);
            const Color bottom = style.color * glm::mix(style.gradientTop, style.gradientBottom, tBottom);
            emit(q, {0.0f, 0.0f}, top, bottom);
        }
    }
}

glm::vec2 UiDrawList::text(std::string_view utf8, glm::vec2 anchor, const TextStyle& style) {
    glm::vec2 size(0.0f);
    glyphs(utf8, anchor, style, &size);
    return size;
}

glm::vec2 UiDrawList::textInRect(std::string_view utf8, const Rect& box, const TextStyle& style) {
    TextStyle s = style;
    // A maxWidth of zero or less is left alone, so the box's width doesn't switch wrapping on for
    // a style that has none.
    if (s.maxWidth > 0.0f) {
        s.maxWidth = std::min(s.maxWidth, box.width);
    }
    // Starts from the top-left corner, since y points up; the other alignments move the anchor to
    // the matching point of the box.
    glm::vec2 anchor(box.x, box.y + box.height);
    if (s.align == TextAlign::Center) {
        anchor.x = box.x + box.width * 0.5f;
    } else if (s.align == TextAlign::Right) {
        anchor.x = box.x + box.width;
    }
    if (s.verticalAlign == TextVAlign::Middle) {
        anchor.y = box.y + box.height * 0.5f;
    } else if (s.verticalAlign == TextVAlign::Bottom) {
        anchor.y = box.y;
    }
    return text(utf8, anchor, s);
}

void UiDrawList::pushClip(const Rect& rect) {
    Rect r = rect;
    if (!m_transforms.empty()) {
        const glm::mat3& m = m_transforms.back();
        glm::vec2 lo(1e30f);
        glm::vec2 hi(-1e30f);
        // All four corners are needed: under a rotation, any of them can become the outermost one.
        for (glm::vec2 p : {rect.min(), rect.max(), glm::vec2(rect.x, rect.y + rect.height),
                            glm::vec2(rect.x + rect.width, rect.y)}) {
            const glm::vec2 t(m * glm::vec3(p, 1.0f));
            lo = glm::min(lo, t);
            hi = glm::max(hi, t);
        }
        r = Rect::fromMinMax(lo, hi);
    }
    if (!m_clips.empty() && m_clips.back()) {
        r = r.intersect(*m_clips.back());
    }
    // What is stored is already transformed and cut by its parent, so begin() needs only the last
    // entry and popClip restores the outer clip by dropping it.
    m_clips.emplace_back(r);
}

void UiDrawList::popClip() {
    if (m_clips.empty()) {
        log::warning("UiDrawList: popClip without pushClip");
        return;
    }
    m_clips.pop_back();
}

void UiDrawList::pushTransform(const glm::mat3& transform) {
    // The new transform applies first, then those around it. Inside a shift of 100 to the right, a
    // scale by 2 takes x = 5 to 10 and then to 110.
    m_transforms.push_back(m_transforms.empty() ? transform : m_transforms.back() * transform);
}

void UiDrawList::popTransform() {
    if (m_transforms.empty()) {
        log::warning("UiDrawList: popTransform without pushTransform");
        return;
    }
    m_transforms.pop_back();
}

// Also drops clips and transforms left open, so they don't leak into the next frame. m_built is
// left as it is: the reference build() returned keeps its contents until the next rebuild.
void UiDrawList::clear() {
    m_items.clear();
    m_vertices.clear();
    m_indices.clear();
    m_pieces.clear();
    m_clips.clear();
    m_transforms.clear();
    m_depth = 0;
    m_quadCount = 0;
    m_builtCurrent = false;
}

// Returns one flag per entry of m_pieces, true where a later opaque piece contains the whole
// visible area, and fills m_built.opaque on the way. Several covers aren't combined: a piece
// hidden only by two together is still drawn. The cost grows with pieces times covers.
std::vector<bool> UiDrawList::hiddenPieces(const std::vector<const Item*>& order) {
    const auto onScreen = [](const Item& item, const Piece& piece) {
        return item.clip ? piece.area.intersect(*item.clip) : piece.area;
    };
    struct Cover {
        std::size_t at; // place in the drawing order
        Rect area;
    };
    std::vector<Cover> covers;
    std::size_t at = 0;
    for (const Item* item : order) {
        for (std::uint32_t p = item->firstPiece; p < item->firstPiece + item->pieceCount; ++p, ++at) {
            if (m_pieces[p].opaque) {
                covers.push_back({at, onScreen(*item, m_pieces[p])});
            }
        }
    }
    m_built.opaque.clear();
    for (const Cover& c : covers) {
        if (!c.area.empty()) {
            m_built.opaque.push_back(c.area);
        }
    }
    std::vector<bool> hidden(m_pieces.size(), false);
    if (covers.empty()) {
        return hidden;
    }
    // Counts exactly as the first loop did, so that positions in the two passes can be compared.
    at = 0;
    for (const Item* item : order) {
        for (std::uint32_t p = item->firstPiece; p < item->firstPiece + item->pieceCount; ++p, ++at) {
            const Rect area = onScreen(*item, m_pieces[p]);
            if (m_pieces[p].area.empty()) {
                continue; // a fan, a turned quad, or clipped away (drawn: the scissor decides)
            }
            // The strict comparison of positions stops an opaque piece from hiding itself. Both
            // areas are already cut by their own clips, so a cover counts only for what it really
            // paints.
            hidden[p] = std::any_of(covers.begin(), covers.end(), [&](const Cover& c) {
                return c.at > at && area.x >= c.area.x && area.y >= c.area.y &&
                       area.x + area.width <= c.area.x + c.area.width &&
                       area.y + area.height <= c.area.y + c.area.height;
            });
        }
    }
    return hidden;
}

const UiDrawList::Built& UiDrawList::build() {
    if (m_builtCurrent) {
        return m_built; // built already this frame (the renderer asks more than once)
    }
    m_builtCurrent = true;
    std::vector<const Item*> order;
    order.reserve(m_items.size());
    for (const Item& i : m_items) {
        if (i.pieceCount > 0) {
            order.push_back(&i);
        }
    }
    // Stability keeps equal depths in submission order, which hiddenPieces and the batching below
    // both depend on.
    std::stable_sort(order.begin(), order.end(), [](const Item* a, const Item* b) { return a->depth < b->depth; });
    // Every vertex is copied, even those of hidden pieces, because the indices are absolute
    // positions in this array.
    m_built.vertices = m_vertices;
    m_built.indices.clear();
    m_built.batches.clear();
    m_built.textures.clear();
    const std::vector<bool> hidden = hiddenPieces(order);
    for (const Item* item : order) {
        const Texture* tex = item->texture.get();
        for (std::uint32_t p = item->firstPiece; p < item->firstPiece + item->pieceCount; ++p) {
            if (hidden[p]) {
                continue;
            }
            // Only neighbours in drawing order merge, as joining batches further apart would
            // change what is on top. Textures A, A, B, A under one clip give three batches.
            if (m_built.batches.empty() || m_built.batches.back().texture != tex ||
                m_built.batches.back().clip != item->clip) {
                m_built.batches.push_back({tex, item->clip, static_cast<std::uint32_t>(m_built.indices.size()), 0});
                // The batch holds a raw pointer; this shared one keeps the texture alive after
                // clear() drops the items. A texture appears once per batch, so it may repeat.
                m_built.textures.push_back(item->texture);
            }
            const Piece& piece = m_pieces[p];
            m_built.indices.insert(m_built.indices.end(), m_indices.begin() + piece.firstIndex,
                                   m_indices.begin() + piece.firstIndex + piece.indexCount);
            m_built.batches.back().indexCount += piece.indexCount;
        }
    }
    return m_built;
}

} // namespace engine
