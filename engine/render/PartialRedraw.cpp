#include "engine/render/PartialRedraw.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/QualitySettings.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <array>
#include <cmath>

namespace engine {

namespace {
// FNV-1a over the bytes of each value added: equal numbers mean the same thing drawn.
class Fingerprint {
public:
    template <class T>
    void add(const T& value) {
        const auto* bytes = reinterpret_cast<const unsigned char*>(&value);
        for (std::size_t i = 0; i < sizeof(T); ++i) {
            m_hash = (m_hash ^ bytes[i]) * 1099511628211ull;
        }
    }
    std::uint64_t value() const { return m_hash; }

private:
    std::uint64_t m_hash = 1469598103934665603ull;
};

// The screen, the cameras, the sun, and every material and mesh: a change to any of these can
// touch every pixel.
std::uint64_t settingFingerprint(const std::vector<Camera*>& cameras, int width, int height) {
    Fingerprint f;
    f.add(Material::changeCount());
    f.add(Mesh::changeCount());
    f.add(width);
    f.add(height);
    f.add(QualitySettings::qualityLevel());
    for (const Camera* c : cameras) {
        f.add(c);
        f.add(c->transform().localToWorld());
        f.add(c->fieldOfView);
        f.add(c->nearClip);
        f.add(c->farClip);
        f.add(c->backgroundColor);
        f.add(c->clear);
        f.add(c->depth);
        f.add(c->cullingMask);
    }
    if (const Light* l = Light::main()) {
        f.add(l);
        f.add(l->transform().localToWorld());
        f.add(l->color);
        f.add(l->intensity);
        f.add(l->ambientSky);
        f.add(l->ambientGround);
        f.add(l->ambientIntensity);
        f.add(l->shadows);
        f.add(l->shadowStrength);
        f.add(l->shadowDistance);
    }
    f.add(MeshRenderer::enabledRenderers().size());
    return f.value();
}

// What a renderer draws, its place aside.
std::uint64_t looksOf(const MeshRenderer& r) {
    Fingerprint f;
    f.add(r.isActiveAndEnabled());
    f.add(r.gameObject().layer());
    f.add(r.castShadows);
    f.add(r.receiveShadows);
    f.add(r.mesh().get());
    for (int slot = 0; slot < r.materialCount(); ++slot) {
        f.add(r.sharedMaterial(slot).get());
    }
    return f.value();
}

// The corners of a box in its owner's space, placed in the world: tighter than the world box
// around a turned thing.
std::array<glm::vec3, 8> corners(const Bounds& b, const glm::mat4& model) {
    std::array<glm::vec3, 8> c = b.corners();
    for (glm::vec3& p : c) {
        p = glm::vec3(model * glm::vec4(p, 1.0f));
    }
    return c;
}

Bounds localBounds(const MeshRenderer& r) {
    const auto& mesh = r.mesh();
    return mesh ? mesh->bounds() : Bounds{};
}

// Below this the sun is so low that shadows reach across the whole pitch.
constexpr float kLowestSun = 0.2f;
} // namespace

PartialRedraw::Plan PartialRedraw::plan(const std::vector<Camera*>& cameras, int width, int height, bool shadows) {
    const std::uint64_t setting = settingFingerprint(cameras, width, height);
    const auto& renderers = MeshRenderer::enabledRenderers();
    const bool comparable = m_known && setting == m_setting && m_entries.size() == renderers.size();
    m_setting = setting;
    m_known = true;

    // This frame's entries, and which of last frame's moved.
    m_next.clear();
    m_next.reserve(renderers.size());
    bool full = !comparable;
    bool moved = false;
    m_movers.clear();
    for (std::size_t i = 0; i < renderers.size(); ++i) {
        const MeshRenderer& r = *renderers[i];
        const glm::mat4 model = r.transform().localToWorld();
        const std::uint64_t looks = looksOf(r);
        const Entry* before = comparable ? &m_entries[i] : nullptr;
        if (before != nullptr && (before->renderer != &r || before->looks != looks)) {
            full = true;
            before = nullptr;
        }
        if (before != nullptr && before->model == model) {
            m_next.push_back(*before);
            continue;
        }
        m_next.push_back({&r, looks, model, localBounds(r), r.bounds(), r.castShadows, r.receiveShadows});
        if (before != nullptr) {
            m_movers.push_back(i);
            moved = true;
        }
    }
    std::swap(m_entries, m_next);
    if (full) {
        return {Kind::Full, {}};
    }
    if (!moved) {
        return {Kind::Still, {}};
    }
    if (cameras.size() != 1 || cameras.front()->clear != CameraClear::Color) {
        return {Kind::Full, {}};
    }

    // Shadows of movers show on the still things that take shadows.
    m_receivers.clear();
    for (std::size_t i = 0, m = 0; i < m_entries.size(); ++i) {
        const bool isMover = m < m_movers.size() && m_movers[m] == i;
        m += isMover ? 1 : 0;
        if (!isMover && m_entries[i].receiveShadows) {
            m_receivers.push_back({m_entries[i].bounds, glm::vec2(0.0f), glm::vec2(0.0f)});
        }
    }
    const Camera& cam = *cameras.front();
    m_viewProj = cam.viewProjection(static_cast<float>(width) / static_cast<float>(std::max(height, 1)));
    const Light* light = Light::main();
    shadows = shadows && light != nullptr && light->shadows;
    m_sun = light != nullptr ? glm::normalize(light->direction()) : glm::vec3(0.0f, -1.0f, 0.0f);
    if (shadows && m_sun.y > -kLowestSun) {
        return {Kind::Full, {}};
    }
    m_width = width;
    m_height = height;
    if (!shadows) {
        m_receivers.clear();
    }
    for (Receiver& r : m_receivers) {
        const auto c = r.box.corners();
        if (!project(c.data(), 8, r.lo, r.hi)) {
            r.lo = glm::vec2(-1e30f); // reaches behind the camera: anywhere on the screen
            r.hi = glm::vec2(1e30f);
        }
    }
    Plan plan{Kind::Partial, {}};
    for (const std::size_t i : m_movers) {
        const Entry& now = m_entries[i];
        const Entry& then = m_next[i];
        startRegion();
        if (!addBox(now) || !addBox(then)) {
            return {Kind::Full, {}};
        }
        endRegion(plan.regions);
        if (shadows && (now.castShadows || then.castShadows)) {
            startRegion(); // apart from the mover: the blimp's shadow falls far below it
            if (!addShadow(now) || !addShadow(then)) {
                return {Kind::Full, {}};
            }
            endRegion(plan.regions);
        }
    }
    merge(plan.regions);
    float area = 0.0f;
    for (const Region& r : plan.regions) {
        area += static_cast<float>(r.width) * static_cast<float>(r.height);
    }
    if (area > kMaxShare * static_cast<float>(width) * static_cast<float>(height)) {
        return {Kind::Full, {}};
    }
    return plan;
}

void PartialRedraw::startRegion() {
    m_lo = glm::vec2(1e30f);
    m_hi = glm::vec2(-1e30f);
}

void PartialRedraw::endRegion(std::vector<Region>& regions) const {
    // Nothing touched, or a box that is not a number: nothing to add.
    if (!(m_lo.x <= m_hi.x && m_lo.y <= m_hi.y)) {
        return;
    }
    // Whole pixels around what was touched, with room for the smoothing; clamped to the screen
    // while still a float, since a point near the lens projects far outside any int.
    const auto pixel = [](float v, int limit) { return static_cast<int>(std::clamp(v, 0.0f, static_cast<float>(limit))); };
    const int x0 = std::max(0, pixel(std::floor(m_lo.x), m_width) - kMargin);
    const int y0 = std::max(0, pixel(std::floor(m_lo.y), m_height) - kMargin);
    const int x1 = std::min(m_width, pixel(std::ceil(m_hi.x), m_width) + kMargin);
    const int y1 = std::min(m_height, pixel(std::ceil(m_hi.y), m_height) + kMargin);
    if (x1 > x0 && y1 > y0) {
        regions.push_back({x0, y0, x1 - x0, y1 - y0});
    }
}

void PartialRedraw::merge(std::vector<Region>& regions) {
    // Two regions become their common box where that draws no more pixels than both: fewer
    // passes. Overlaps that stay are drawn twice, the same both times.
    const auto area = [](const Region& r) { return static_cast<long>(r.width) * r.height; };
    for (bool merged = true; merged;) {
        merged = false;
        for (std::size_t i = 0; i < regions.size() && !merged; ++i) {
            for (std::size_t j = i + 1; j < regions.size() && !merged; ++j) {
                const Region& a = regions[i];
                const Region& b = regions[j];
                const int x0 = std::min(a.x, b.x);
                const int y0 = std::min(a.y, b.y);
                const Region both{x0, y0, std::max(a.x + a.width, b.x + b.width) - x0,
                                  std::max(a.y + a.height, b.y + b.height) - y0};
                if (area(both) <= area(a) + area(b)) {
                    regions[i] = both;
                    regions.erase(regions.begin() + static_cast<std::ptrdiff_t>(j));
                    merged = true;
                }
            }
        }
    }
}

bool PartialRedraw::project(const glm::vec3* points, int count, glm::vec2& lo, glm::vec2& hi) const {
    lo = glm::vec2(1e30f);
    hi = glm::vec2(-1e30f);
    std::array<glm::vec4, 16> clip{};
    const auto n = static_cast<std::size_t>(std::min(count, 16));
    for (std::size_t i = 0; i < n; ++i) {
        clip[i] = m_viewProj * glm::vec4(points[i], 1.0f);
    }
    // Wholly beyond one side of the view: nothing of it shows.
    for (int axis = 0; axis < 3; ++axis) {
        for (const float side : {-1.0f, 1.0f}) {
            bool allOut = true;
            for (std::size_t i = 0; i < n && allOut; ++i) {
                allOut = side * clip[i][axis] > clip[i].w;
            }
            if (allOut) {
                return true;
            }
        }
    }
    for (std::size_t i = 0; i < n; ++i) {
        if (clip[i].w <= 1e-3f) {
            return false;
        }
        const glm::vec2 ndc = glm::vec2(clip[i]) / clip[i].w;
        const glm::vec2 pixel((ndc.x * 0.5f + 0.5f) * static_cast<float>(m_width),
                              (ndc.y * 0.5f + 0.5f) * static_cast<float>(m_height));
        lo = glm::min(lo, pixel);
        hi = glm::max(hi, pixel);
    }
    return true;
}

bool PartialRedraw::addPoints(const glm::vec3* points, int count) {
    glm::vec2 lo;
    glm::vec2 hi;
    if (!project(points, count, lo, hi)) {
        return false;
    }
    m_lo = glm::min(m_lo, lo);
    m_hi = glm::max(m_hi, hi);
    return true;
}

bool PartialRedraw::addBox(const Entry& e) {
    const auto c = corners(e.local, e.model);
    return addPoints(c.data(), 8);
}

bool PartialRedraw::addShadow(const Entry& e) {
    Bounds padded = e.local;
    for (int axis = 0; axis < 3; ++axis) {
        const float scale = glm::length(glm::vec3(e.model[axis]));
        padded.extents[axis] += scale > 1e-6f ? kShadowPad / scale : 0.0f;
    }
    const auto c = corners(padded, e.model);
    for (const Receiver& receiver : m_receivers) {
        // Each corner slides along the sun's rays through the receiver's height: the shadow on
        // it lies in the hull of where the corners enter that layer and leave it, and within
        // the receiver itself.
        const Bounds& box = receiver.box;
        const float top = box.center.y + box.extents.y;
        const float bottom = box.center.y - box.extents.y;
        std::array<glm::vec3, 16> points{};
        glm::vec3 lo(1e30f);
        glm::vec3 hi(-1e30f);
        for (std::size_t i = 0; i < 8; ++i) {
            const glm::vec3& p = c[i];
            points[i] = p + m_sun * ((std::min(p.y, top) - p.y) / m_sun.y);
            points[i + 8] = p.y > bottom ? p + m_sun * ((bottom - p.y) / m_sun.y) : p;
            lo = glm::min(lo, glm::min(points[i], points[i + 8]));
            hi = glm::max(hi, glm::max(points[i], points[i + 8]));
        }
        if (!Bounds::fromMinMax(lo, hi).intersects(box)) {
            continue; // the shadow misses it
        }
        glm::vec2 from;
        glm::vec2 to;
        if (!project(points.data(), 16, from, to)) {
            return false;
        }
        from = glm::max(from, receiver.lo);
        to = glm::min(to, receiver.hi);
        if (from.x <= to.x && from.y <= to.y) {
            m_lo = glm::min(m_lo, from);
            m_hi = glm::max(m_hi, to);
        }
    }
    return true;
}

} // namespace engine
