/*
 * Draws white pictures pixel by pixel from small formulas and lists them, with names and 9-slice
 * borders, as entries for SpriteAtlas to pack. Hard shapes are signed distances, negative inside,
 * built from helpers such as box() and segment() and joined with unite() and cut(). paint() turns
 * a distance into alpha with a one-pixel edge, while soft shapes give softPicture() their alpha
 * directly. Nothing is kept between calls, and SpriteAtlas relies on that: it runs uiSprites()
 * again to rebuild the same picture, so names, order, sizes and formulas must not depend on
 * changing state.
 */
#include "engine/render/SpriteArt.h"

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>

namespace engine::SpriteArt {

namespace {
using glm::vec2;
constexpr float kPi = glm::pi<float>();

float circle(vec2 p, vec2 c, float r) { return glm::length(p - c) - r; }

// Distance to the nearest point on the line from a to b, less r, which gives a bar with round
// ends. h is that point's place along the line, held to 0..1 so it stops at the ends. a and b must
// differ, because the squared length is the divisor.
float segment(vec2 p, vec2 a, vec2 b, float r) {
    const vec2 pa = p - a;
    const vec2 ba = b - a;
    const float h = std::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.0f, 1.0f);
    return glm::length(pa - ba * h) - r;
}

// half is the full half extent, rounding included: the box is shrunk by r and the distance then
// lowered by r, so the straight sides stay at half. The first term measures outside the shrunken
// box, the second gives the depth inside it. r should not exceed either side of half.
float box(vec2 p, vec2 c, vec2 half, float r) {
    const vec2 q = glm::abs(p - c) - half + vec2(r);
    return glm::length(glm::max(q, vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - r;
}

// Convex polygon, corners anticlockwise; approximate distance (fine for edges).
float convex(vec2 p, std::initializer_list<vec2> corners) {
    std::vector<vec2> c(corners);
    float d = -1e9f;
    for (std::size_t i = 0; i < c.size(); ++i) {
        const vec2 a = c[i];
        const vec2 b = c[(i + 1) % c.size()];
        // This points to the right of the edge, which is outward only for anticlockwise corners:
        // (0,0) to (1,0) gives (0,-1). Clockwise corners would swap inside and outside, and two
        // equal neighbours would leave a zero vector to normalize.
        const vec2 n = glm::normalize(vec2(b.y - a.y, a.x - b.x));
        // The largest edge distance decides, so a point is inside only when it lies behind every
        // edge.
        d = std::max(d, glm::dot(p - a, n));
    }
    return d;
}

// Moves each edge line outward by r, so the shape is larger than its corners say: the play icon's
// left edge at -0.4 is drawn at -0.5.
float roundedConvex(vec2 p, std::initializer_list<vec2> corners, float r) { return convex(p, corners) - r; }

// Five-pointed star (after Inigo Quilez's distance function).
float star5(vec2 p, float r, float rf) {
    const vec2 k1(0.809016994375f, -0.587785252292f);
    const vec2 k2(-k1.x, k1.y);
    // Folding the plane along the star's mirror lines leaves one tip-to-notch edge to measure.
    // Each max() leaves points alone that are already on the right side of its line.
    p.x = std::abs(p.x);
    p -= 2.0f * std::max(glm::dot(k1, p), 0.0f) * k1;
    p -= 2.0f * std::max(glm::dot(k2, p), 0.0f) * k2;
    p.x = std::abs(p.x);
    p.y -= r;
    // After the shift by r the tip is the origin, and ba * r leads from it to the notch at radius
    // r * rf, so 0.9 and 0.5 put the notch at 0.45.
    const vec2 ba = rf * vec2(-k1.y, k1.x) - vec2(0.0f, 1.0f);
    const float h = std::clamp(glm::dot(p, ba) / glm::dot(ba, ba), 0.0f, r);
    return glm::length(p - ba * h) * ((p.y * ba.x - p.x * ba.y) < 0.0f ? -1.0f : 1.0f);
}

// Ring arc: centre radius r, half width w, between angles a0..a1 (radians, from +x anticlockwise).
float arc(vec2 p, float r, float w, float a0, float a1) {
    float a = std::atan2(p.y, p.x);
    // Raises the angle by whole turns until it reaches a0, so a range may run past pi: for 0.15 pi
    // to 1.85 pi, -0.5 pi becomes 1.5 pi and is inside. Turns are only added, so a0 must not be
    // below -pi.
    auto inside = [&](float x) {
        while (x < a0) x += 2.0f * kPi;
        return x <= a1;
    };
    if (inside(a)) {
        return std::abs(glm::length(p) - r) - w;
    }
    // Past the ends, the distance to the two end points gives the arc round caps.
    const vec2 e0 = vec2(std::cos(a0), std::sin(a0)) * r;
    const vec2 e1 = vec2(std::cos(a1), std::sin(a1)) * r;
    return std::min(glm::length(p - e0), glm::length(p - e1)) - w;
}

float unite(float a, float b) { return std::min(a, b); }
// Takes b out of a: -b is positive inside b, and the larger value wins.
float cut(float a, float b) { return std::max(a, -b); }

SpriteAtlas::Entry icon(std::string name, const std::function<float(vec2)>& d) {
    return {std::move(name), paint(128, d), glm::vec4(0.0f)};
}

Image softPicture(int size, const std::function<float(vec2)>& alpha) {
    Image img(size, size, colors::clear);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Samples at pixel centres with row 0 at the top: at size 64 the first pixel is
            // (-0.984375, 0.984375).
            const vec2 p((static_cast<float>(x) + 0.5f) / static_cast<float>(size) * 2.0f - 1.0f,
                         1.0f - (static_cast<float>(y) + 0.5f) / static_cast<float>(size) * 2.0f);
            // The colour stays white even at alpha 0, so only alpha varies across an edge.
            img.setPixel(x, y, Color(1.0f, 1.0f, 1.0f, std::clamp(alpha(p), 0.0f, 1.0f)));
        }
    }
    return img;
}
} // namespace

Image paint(int size, const std::function<float(vec2)>& distance) {
    const float pixel = 2.0f / static_cast<float>(size);
    // The edge itself gets alpha 0.5, and half a pixel either way reaches 1 or 0. At size 64 a
    // pixel is 0.03125 units, so a distance of -0.015625 is already opaque.
    return softPicture(size, [&](vec2 p) { return 0.5f - distance(p) / pixel; });
}

// SpriteAtlas stores sprites by name, so names must be unique: a repeated one would replace the
// earlier sprite.
std::vector<SpriteAtlas::Entry> uiSprites() {
    std::vector<SpriteAtlas::Entry> e;
    e.push_back({"UI-White", Image(8, 8, colors::white), glm::vec4(3.0f)});
    // Panels: corners radius r inside a picture of 2*(r+4): borders at r+4 keep the corner whole.
    e.push_back({"UI-Rounded", paint(64, [](vec2 p) { return box(p, vec2(0.0f), vec2(1.0f), 0.7f); }), glm::vec4(28.0f)});
    // The radius is 0.6 * 16 = 9.6 pixels, inside the 12-pixel border, which leaves 8 pixels in
    // the middle to stretch.
    e.push_back(
        {"UI-RoundedSmall", paint(32, [](vec2 p) { return box(p, vec2(0.0f), vec2(1.0f), 0.6f); }), glm::vec4(12.0f)});
    // abs() turns the box's edge into a band 0.06 to each side. Its outer side lies at 0.94 + 0.06
    // = 1.0 with radius 0.7, matching the outline of UI-Rounded.
    e.push_back({"UI-RoundedOutline",
                 paint(64, [](vec2 p) { return std::abs(box(p, vec2(0.0f), vec2(0.94f), 0.64f)) - 0.06f; }),
                 glm::vec4(28.0f)});
    // The borders take 62 of the 64 pixels, so nearly the whole circle goes to the corners and
    // only 2 pixels stretch.
    e.push_back({"UI-Pill", paint(64, [](vec2 p) { return circle(p, vec2(0.0f), 1.0f); }), glm::vec4(31.0f)});
    e.push_back({"UI-Shadow",
                 softPicture(64, [](vec2 p) {
                     // The fade must end within the picture: 0.62 + 0.38 = 1.0 is exactly its
                     // edge. Inside the box t is 1 and alpha peaks at 0.6; at d = 0.19, t is 0.5
                     // and alpha 0.3.
                     const float d = box(p, vec2(0.0f), vec2(0.62f), 0.3f);
                     const float t = std::clamp(1.0f - d / 0.38f, 0.0f, 1.0f);
                     return t * t * (3.0f - 2.0f * t) * 0.6f;
                 }),
                 glm::vec4(30.0f)});
    e.push_back({"UI-Circle", paint(128, [](vec2 p) { return circle(p, vec2(0.0f), 0.98f); }), glm::vec4(0.0f)});
    e.push_back({"UI-Ring", paint(128, [](vec2 p) { return std::abs(glm::length(p) - 0.88f) - 0.1f; }), glm::vec4(0.0f)});
    e.push_back({"UI-Glow", softPicture(128, [](vec2 p) {
                     const float t = std::clamp(1.0f - glm::length(p), 0.0f, 1.0f);
                     return t * t;
                 }),
                 glm::vec4(0.0f)});

    e.push_back(icon("UI-Icon-Check", [](vec2 p) {
        return unite(segment(p, {-0.55f, 0.02f}, {-0.15f, -0.4f}, 0.14f), segment(p, {-0.15f, -0.4f}, {0.6f, 0.45f}, 0.14f));
    }));
    e.push_back(icon("UI-Icon-Cross", [](vec2 p) {
        return unite(segment(p, {-0.5f, -0.5f}, {0.5f, 0.5f}, 0.14f), segment(p, {-0.5f, 0.5f}, {0.5f, -0.5f}, 0.14f));
    }));
    e.push_back(icon("UI-Icon-Menu", [](vec2 p) {
        float d = segment(p, {-0.55f, 0.45f}, {0.55f, 0.45f}, 0.11f);
        d = unite(d, segment(p, {-0.55f, 0.0f}, {0.55f, 0.0f}, 0.11f));
        return unite(d, segment(p, {-0.55f, -0.45f}, {0.55f, -0.45f}, 0.11f));
    }));
    e.push_back(icon("UI-Icon-Play",
                     [](vec2 p) { return roundedConvex(p, {{-0.4f, -0.58f}, {0.62f, 0.0f}, {-0.4f, 0.58f}}, 0.1f); }));
    e.push_back(icon("UI-Icon-Pause", [](vec2 p) {
        return unite(box(p, {-0.28f, 0.0f}, {0.15f, 0.6f}, 0.08f), box(p, {0.28f, 0.0f}, {0.15f, 0.6f}, 0.08f));
    }));
    e.push_back(icon("UI-Icon-Back", [](vec2 p) {
        float d = segment(p, {-0.5f, 0.0f}, {0.55f, 0.0f}, 0.12f);
        d = unite(d, segment(p, {-0.5f, 0.0f}, {-0.08f, 0.42f}, 0.12f));
        return unite(d, segment(p, {-0.5f, 0.0f}, {-0.08f, -0.42f}, 0.12f));
    }));
    e.push_back(icon("UI-Icon-Replay", [](vec2 p) {
        // The gap of 0.3 pi is centred on +x, and the arrow head sits over its upper end.
        const float ring = arc(p, 0.52f, 0.11f, kPi * 0.15f, kPi * 1.85f);
        const float head = roundedConvex(p, {{0.28f, 0.05f}, {0.78f, 0.05f}, {0.53f, 0.42f}}, 0.03f);
        return unite(ring, head);
    }));
    // Shared by the two sound icons so that their speakers match.
    auto speaker = [](vec2 p) {
        return unite(box(p, {-0.5f, 0.0f}, {0.15f, 0.2f}, 0.05f),
                     roundedConvex(p, {{-0.45f, -0.2f}, {-0.05f, -0.55f}, {-0.05f, 0.55f}, {-0.45f, 0.2f}}, 0.04f));
    };
    e.push_back(icon("UI-Icon-Sound", [speaker](vec2 p) {
        float d = speaker(p);
        d = unite(d, arc(p - vec2(-0.1f, 0.0f), 0.38f, 0.07f, -kPi * 0.3f, kPi * 0.3f));
        return unite(d, arc(p - vec2(-0.1f, 0.0f), 0.68f, 0.07f, -kPi * 0.3f, kPi * 0.3f));
    }));
    e.push_back(icon("UI-Icon-SoundOff", [speaker](vec2 p) {
        float d = speaker(p);
        d = unite(d, segment(p, {0.15f, -0.25f}, {0.65f, 0.25f}, 0.09f));
        return unite(d, segment(p, {0.15f, 0.25f}, {0.65f, -0.25f}, 0.09f));
    }));
    e.push_back(icon("UI-Icon-Music", [](vec2 p) {
        float d = circle(p, {-0.38f, -0.42f}, 0.2f);
        d = unite(d, circle(p, {0.38f, -0.3f}, 0.2f));
        d = unite(d, segment(p, {-0.22f, -0.42f}, {-0.22f, 0.5f}, 0.06f));
        d = unite(d, segment(p, {0.54f, -0.3f}, {0.54f, 0.62f}, 0.06f));
        return unite(d, roundedConvex(p, {{-0.22f, 0.38f}, {0.54f, 0.5f}, {0.54f, 0.68f}, {-0.22f, 0.56f}}, 0.03f));
    }));
    e.push_back(icon("UI-Icon-Settings", [](vec2 p) {
        const float a = std::atan2(p.y, p.x);
        // Eight teeth, between radius 0.49 and 0.75. Scaling the cosine by 2.5 before clamping
        // flattens tips and gaps and steepens the flanks.
        const float teeth = 0.62f + 0.13f * std::clamp(std::cos(a * 8.0f) * 2.5f, -1.0f, 1.0f);
        return cut(glm::length(p) - teeth, circle(p, vec2(0.0f), 0.25f));
    }));
    // Scaling p up shrinks the star, and adding to y moves it down. The top tip ends at (0.85 +
    // 0.04 - 0.05) / 1.05 = 0.8.
    e.push_back(icon("UI-Icon-Star", [](vec2 p) { return star5(p * 1.05f + vec2(0.0f, 0.05f), 0.85f, 0.45f) - 0.04f; }));
    e.push_back(icon("UI-Icon-Trophy", [](vec2 p) {
        // A round bowl cut flat at the rim, two ring handles, a stem and a base.
        float d = std::max(circle(p, {0.0f, 0.38f}, 0.4f), p.y - 0.64f);
        d = unite(d, arc(p - vec2(0.4f, 0.42f), 0.17f, 0.055f, -kPi * 0.55f, kPi * 0.55f));
        // The left handle mirrors the right one; its range passes pi, which arc() handles by
        // adding a turn.
        d = unite(d, arc(p - vec2(-0.4f, 0.42f), 0.17f, 0.055f, kPi * 0.45f, kPi * 1.55f));
        d = unite(d, segment(p, {0.0f, 0.0f}, {0.0f, -0.42f}, 0.08f));
        return unite(d, box(p, {0.0f, -0.56f}, {0.32f, 0.09f}, 0.06f));
    }));
    e.push_back(icon("UI-Icon-Person", [](vec2 p) {
        return unite(circle(p, {0.0f, 0.35f}, 0.26f), box(p, {0.0f, -0.45f}, {0.48f, 0.3f}, 0.28f));
    }));
    e.push_back(icon("UI-Icon-Robot", [](vec2 p) {
        float head = box(p, {0.0f, -0.08f}, {0.55f, 0.45f}, 0.16f);
        head = cut(head, circle(p, {-0.22f, -0.02f}, 0.12f));
        head = cut(head, circle(p, {0.22f, -0.02f}, 0.12f));
        head = cut(head, box(p, {0.0f, -0.3f}, {0.22f, 0.04f}, 0.03f));
        float d = unite(head, segment(p, {0.0f, 0.37f}, {0.0f, 0.6f}, 0.05f));
        return unite(d, circle(p, {0.0f, 0.66f}, 0.1f));
    }));
    e.push_back(icon("UI-Icon-Phone", [](vec2 p) {
        // A handset upright: the body with its screen and a round button below it cut out.
        const float body = box(p, {0.0f, 0.0f}, {0.38f, 0.66f}, 0.14f);
        // The screen ends at -0.38 and the button starts at -0.45, which leaves a 0.07 strip of
        // body between them.
        const float screen = box(p, {0.0f, 0.07f}, {0.27f, 0.45f}, 0.04f);
        return cut(cut(body, screen), circle(p, {0.0f, -0.52f}, 0.07f));
    }));
    e.push_back(icon("UI-Icon-Plus", [](vec2 p) {
        return unite(segment(p, {-0.55f, 0.0f}, {0.55f, 0.0f}, 0.13f), segment(p, {0.0f, -0.55f}, {0.0f, 0.55f}, 0.13f));
    }));
    e.push_back(icon("UI-Icon-Minus", [](vec2 p) { return segment(p, {-0.55f, 0.0f}, {0.55f, 0.0f}, 0.13f); }));
    e.push_back(icon("UI-Icon-Hand", [](vec2 p) {
        // An open palm: four fingers of near equal length and the thumb out to the side.
        float d = box(p, {0.02f, -0.32f}, {0.36f, 0.32f}, 0.22f);
        d = unite(d, segment(p, {-0.26f, -0.1f}, {-0.28f, 0.42f}, 0.095f));
        d = unite(d, segment(p, {-0.08f, -0.1f}, {-0.08f, 0.58f}, 0.095f));
        d = unite(d, segment(p, {0.1f, -0.1f}, {0.12f, 0.56f}, 0.095f));
        d = unite(d, segment(p, {0.28f, -0.1f}, {0.3f, 0.4f}, 0.09f));
        return unite(d, segment(p, {-0.3f, -0.38f}, {-0.62f, -0.02f}, 0.1f));
    }));
    e.push_back(icon("UI-Icon-Finger", [](vec2 p) {
        // A hand pointing up: the index finger out, the other fingers curled, the thumb tucked.
        float d = box(p, {0.04f, -0.4f}, {0.34f, 0.26f}, 0.2f);
        d = unite(d, segment(p, {-0.16f, -0.2f}, {-0.16f, 0.62f}, 0.11f));
        d = unite(d, box(p, {0.14f, -0.08f}, {0.24f, 0.14f}, 0.12f));
        return unite(d, segment(p, {-0.3f, -0.42f}, {-0.42f, -0.12f}, 0.1f));
    }));

    e.push_back({"FX-Soft", softPicture(64, [](vec2 p) {
                     const float t = std::clamp(1.0f - glm::length(p), 0.0f, 1.0f);
                     return t * t * (3.0f - 2.0f * t);
                 }),
                 glm::vec4(0.0f)});
    // Lower tips reach only about 0.81 of the radius down, so the star is moved down by 0.06 to
    // sit nearer the middle.
    e.push_back({"FX-Star", paint(64, [](vec2 p) { return star5(p + vec2(0.0f, 0.06f), 0.9f, 0.5f) - 0.03f; }),
                 glm::vec4(0.0f)});
    e.push_back({"FX-Spark", softPicture(64, [](vec2 p) {
                     // Tripling x makes the spark a third as wide as it is tall.
                     const float t = std::clamp(1.0f - glm::length(p * vec2(3.0f, 1.0f)), 0.0f, 1.0f);
                     return t;
                 }),
                 glm::vec4(0.0f)});
    e.push_back({"FX-Ring", paint(64, [](vec2 p) { return std::abs(glm::length(p) - 0.85f) - 0.1f; }), glm::vec4(0.0f)});
    e.push_back({"FX-Puff", softPicture(64, [](vec2 p) {
                     const float wobble = 0.08f * std::sin(std::atan2(p.y, p.x) * 5.0f);
                     // Five lobes move the rim between 0.82 and 0.98, so it stays within the
                     // picture. Alpha rises inward over 0.25: with no wobble it is 0 at radius 0.9
                     // and 1 at 0.65.
                     const float t = std::clamp((0.9f + wobble - glm::length(p)) / 0.25f, 0.0f, 1.0f);
                     return t;
                 }),
                 glm::vec4(0.0f)});
    return e;
}

} // namespace engine::SpriteArt
