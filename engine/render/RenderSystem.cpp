#include "engine/render/RenderSystem.h"

#include "engine/core/CurrentSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PartialRedraw.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/Screen.h"
#include "engine/render/gl/FinalPass.h"
#include "engine/render/gl/GpuCache.h"
#include "engine/render/gl/RenderTarget.h"
#include "engine/render/gl/SceneRenderer.h"
#include "engine/render/gl/SpriteRenderer.h"

#include <algorithm>
#include <cmath>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace engine {

namespace {
// A copy of what a built UI draw list puts on the screen, textures by identity and version.
class UiPicture {
public:
    bool sameAs(const UiDrawList::Built& built) const {
        if (built.textures.size() != m_textures.size()) {
            return false;
        }
        for (std::size_t i = 0; i < m_textures.size(); ++i) {
            const Texture& t = *built.textures[i];
            if (m_textures[i].first != t.id() || m_textures[i].second != t.version()) {
                return false;
            }
        }
        return sameVertices(built.vertices, m_vertices) && built.indices == m_indices && sameBatches(built.batches);
    }
    void keep(const UiDrawList::Built& built) {
        m_vertices = built.vertices;
        m_indices = built.indices;
        m_batches = built.batches;
        m_textures.clear();
        for (const auto& t : built.textures) {
            m_textures.emplace_back(t->id(), t->version());
        }
    }

private:
    // Places and texture corners exactly; colours to within one step of the 8-bit picture, so a
    // colour fading slowly is drawn again only when the change can show.
    static bool sameVertices(const std::vector<SpriteVertex>& a, const std::vector<SpriteVertex>& b) {
        if (a.size() != b.size()) {
            return false;
        }
        constexpr float kStep = 1.0f / 255.0f;
        for (std::size_t i = 0; i < a.size(); ++i) {
            const SpriteVertex& p = a[i];
            const SpriteVertex& q = b[i];
            if (p.position != q.position || p.uv != q.uv || std::abs(p.color.r - q.color.r) > kStep ||
                std::abs(p.color.g - q.color.g) > kStep || std::abs(p.color.b - q.color.b) > kStep ||
                std::abs(p.color.a - q.color.a) > kStep) {
                return false;
            }
        }
        return true;
    }
    bool sameBatches(const std::vector<UiDrawList::Batch>& batches) const {
        return std::equal(batches.begin(), batches.end(), m_batches.begin(), m_batches.end(),
                          [](const UiDrawList::Batch& a, const UiDrawList::Batch& b) {
                              return a.texture == b.texture && a.clip == b.clip && a.firstIndex == b.firstIndex &&
                                     a.indexCount == b.indexCount;
                          });
    }

    std::vector<SpriteVertex> m_vertices;
    std::vector<std::uint32_t> m_indices;
    std::vector<UiDrawList::Batch> m_batches;
    std::vector<std::pair<std::uint64_t, std::uint64_t>> m_textures;
};

} // namespace

struct RenderSystem::Impl {
    bool ready = false;
    gl::GpuCache cache;
    gl::SceneRenderer scene;
    gl::SpriteRenderer sprites;
    gl::FinalPass finalPass;
    // The 3D picture before the final pass.
    gl::RenderTarget scene3d;
    gl::RenderTarget shot;
    // What is being submitted for this frame, and what the last frame showed (renderToImage
    // outside a render draws that one again).
    UiDrawList ui;
    std::vector<gl::BillboardSet> billboards;
    UiDrawList shownUi;
    std::vector<gl::BillboardSet> shownBillboards;
    bool rendering = false;
    struct Request {
        std::string path;
        int superSize;
    };
    std::vector<Request> screenshots;
    int framesSinceSweep = 0;
    // A scene that did not change since the last frame is drawn once more into `still` and then
    // only copied under the UI until something changes.
    gl::RenderTarget still;
    bool stillReady = false;
    // `still` and the depth under it hold the whole of the last frame: a frame where only a few
    // small things moved draws just where they were and are.
    PartialRedraw redraw;
    bool depthKept = false;
    // That picture with the UI over it, as the window shows it, while partial frames follow.
    gl::RenderTarget composed;
    bool composedReady = false;
    int busyFrames = 0;
    // The UI the window shows over `still`, while the window holds that picture: a frame that
    // would draw the same is neither drawn nor shown again.
    UiPicture shownPicture;
    bool windowIntact = false;
    bool repeated = false;
};

namespace {

// A scene's first frame uploads its meshes and lets their vertex lists go; the allocator keeps
// such freed pages unless asked, so past this much it is asked to give them back.
constexpr std::size_t kTrimAfterBytes = 1u << 20;

void giveBackFreedHeap() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

// Whole pixels inside the UI's opaque areas, one pixel in from their edges so the edge smoothing
// next to them still reads the 3D picture. Small ones are not worth a clear.
std::vector<PartialRedraw::Region> coveredByUi(const UiDrawList::Built& built, int width, int height, float scale) {
    constexpr int kSmallest = 8;
    std::vector<PartialRedraw::Region> covered;
    for (const Rect& a : built.opaque) {
        const int x0 = std::max(0, static_cast<int>(std::ceil(a.x * scale)) + 1);
        const int y0 = std::max(0, static_cast<int>(std::ceil(a.y * scale)) + 1);
        const int x1 = std::min(width, static_cast<int>(std::floor((a.x + a.width) * scale)) - 1);
        const int y1 = std::min(height, static_cast<int>(std::floor((a.y + a.height) * scale)) - 1);
        if (x1 - x0 >= kSmallest && y1 - y0 >= kSmallest) {
            covered.push_back({x0, y0, x1 - x0, y1 - y0});
        }
    }
    return covered;
}

// `whole` less the holes, as upright pieces: bands between the holes' top and bottom edges, each
// cut where holes span it, and a piece joined to the one below it when their sides line up.
std::vector<PartialRedraw::Region> outside(const PartialRedraw::Region& whole,
                                           const std::vector<PartialRedraw::Region>& holes) {
    if (holes.empty()) {
        return {whole};
    }
    const int top = whole.y + whole.height;
    const int right = whole.x + whole.width;
    std::vector<int> ys{whole.y, top};
    for (const PartialRedraw::Region& h : holes) {
        ys.push_back(std::clamp(h.y, whole.y, top));
        ys.push_back(std::clamp(h.y + h.height, whole.y, top));
    }
    std::sort(ys.begin(), ys.end());
    ys.erase(std::unique(ys.begin(), ys.end()), ys.end());
    std::vector<PartialRedraw::Region> pieces;
    std::vector<std::pair<int, int>> spans;
    const auto add = [&pieces](int x0, int x1, int y0, int y1) {
        for (PartialRedraw::Region& p : pieces) {
            if (p.x == x0 && p.width == x1 - x0 && p.y + p.height == y0) {
                p.height = y1 - p.y;
                return;
            }
        }
        pieces.push_back({x0, y0, x1 - x0, y1 - y0});
    };
    for (std::size_t i = 0; i + 1 < ys.size(); ++i) {
        const int y0 = ys[i];
        const int y1 = ys[i + 1];
        spans.clear();
        for (const PartialRedraw::Region& h : holes) {
            if (h.y <= y0 && h.y + h.height >= y1) {
                spans.emplace_back(std::max(h.x, whole.x), std::min(h.x + h.width, right));
            }
        }
        std::sort(spans.begin(), spans.end());
        int x = whole.x;
        for (const auto& [x0, x1] : spans) {
            if (x0 > x) {
                add(x, x0, y0, y1);
            }
            x = std::max(x, x1);
        }
        if (x < right) {
            add(x, right, y0, y1);
        }
    }
    return pieces;
}

void copyPicture(GLuint from, GLuint to, int width, int height) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, from);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, to);
    glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, to);
}

} // namespace

RenderSystem::RenderSystem() : m_impl(std::make_unique<Impl>()) {
    CurrentSystem<RenderSystem>::forget();
    if (epoxy_gl_version() < 30) {
        log::error("Renderer needs OpenGL 3.3 or OpenGL ES 3.0; nothing will be drawn");
        return;
    }
    m_impl->ready = m_impl->scene.init() && m_impl->sprites.init() && m_impl->finalPass.init();
    if (!m_impl->ready) {
        log::error("Renderer could not compile its shaders; nothing will be drawn");
    }
    CurrentSystem<RenderSystem>::forget(); // in case the set-up asked
}

RenderSystem::~RenderSystem() { CurrentSystem<RenderSystem>::forget(); }

RenderSystem* RenderSystem::current() { return CurrentSystem<RenderSystem>::get(); }

bool RenderSystem::ready() const { return m_impl->ready; }

UiDrawList& RenderSystem::ui() { return m_impl->ui; }

void RenderSystem::drawBillboards(std::span<const Billboard> billboards, const std::shared_ptr<Material>& material) {
    if (billboards.empty() || !material) {
        return;
    }
    auto& sets = m_impl->billboards;
    auto it = std::find_if(sets.begin(), sets.end(), [&](const gl::BillboardSet& s) { return s.material == material; });
    if (it == sets.end()) {
        sets.push_back({{}, material});
        it = sets.end() - 1;
    }
    it->billboards.insert(it->billboards.end(), billboards.begin(), billboards.end());
}

void RenderSystem::captureScreenshot(const std::string& path, int superSize) {
    m_impl->screenshots.push_back({path, std::clamp(superSize, 1, 8)});
}

void RenderSystem::warmUp() {
    if (m_impl->ready) {
        m_impl->scene.warmUp();
        m_impl->finalPass.warmUp();
    }
}

void RenderSystem::drawFrame(unsigned int outFbo, int width, int height, float uiScale, bool allowSmoothing,
                             bool withUi) {
    Impl& d = *m_impl;
    UiDrawList& ui = d.rendering ? d.ui : d.shownUi;
    const auto& billboards = d.rendering ? d.billboards : d.shownBillboards;
    const auto cameras = Camera::allCameras();
    // Idle frames (menus over a still pitch) copy the last picture instead of drawing it again.
    // Only the window's frames: screenshots always draw.
    bool keepPicture = false;
    const bool smooth = allowSmoothing && QualitySettings::smoothEdges();
    std::vector<PartialRedraw::Region> regions;
    bool partial = false;
    if (outFbo == m_outputFbo) {
        const PartialRedraw::Plan plan = d.redraw.plan(cameras, width, height, QualitySettings::shadows());
        const bool still = billboards.empty() && plan.kind == PartialRedraw::Kind::Still;
        if (still && d.stillReady) {
            m_stats.redrawnShare = 0.0f;
            const UiDrawList::Built& built = ui.build();
            if (d.windowIntact && d.shownPicture.sameAs(built)) {
                d.repeated = true; // the window shows this already
                m_stats.drawCalls = 0;
                return;
            }
            copyPicture(d.still.framebuffer(), outFbo, width, height);
            drawUi(ui, width, height, uiScale, 1);
            d.shownPicture.keep(built);
            d.windowIntact = true;
            d.composedReady = false;
            return;
        }
        const bool few = billboards.empty() && plan.kind == PartialRedraw::Kind::Partial;
        partial = few && d.stillReady && d.depthKept;
        regions = plan.regions;
        d.windowIntact = false;
        d.stillReady = false;
        d.depthKept = false;
        d.composedReady = d.composedReady && partial;
        // With edge smoothing the 3D pass draws into its own target: the kept picture needs no depth.
        const bool ownTarget = smooth && d.scene3d.ensure(width, height);
        const bool busy = !still && !few;
        keepPicture = (!busy || d.busyFrames < kBusyFramesBeforeRelease) && d.still.ensure(width, height, !ownTarget);
        if (busy && d.still.framebuffer() != 0 && ++d.busyFrames > kBusyFramesBeforeRelease) {
            d.still = gl::RenderTarget(); // in play: give the memory back
            d.composed = gl::RenderTarget();
        }
        if (!busy) {
            d.busyFrames = 0;
        }
    } else if (smooth) {
        d.depthKept = false; // the smoothing target now holds this picture
    }
    const GLuint picture = keepPicture ? d.still.framebuffer() : outFbo;
    GLuint target = picture;
    if (smooth && d.scene3d.ensure(width, height)) {
        target = d.scene3d.framebuffer();
    } else if (!smooth && d.scene3d.framebuffer() != 0 && outFbo == m_outputFbo) {
        d.scene3d = gl::RenderTarget(); // quality went down: give the memory back
    }
    if (!partial) {
        regions = {{0, 0, width, height}};
    }
    gl::FrameStats stats;
    glBindFramebuffer(GL_FRAMEBUFFER, target);
    glViewport(0, 0, width, height);
    if (cameras.empty()) {
        glClearColor(0.1f, 0.1f, 0.12f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    // Shadows wait for the final pass when it reads one camera's depth; with several cameras
    // each draws its own.
    // A picture drawn for this frame alone, with the UI over it: what the UI covers is not drawn.
    std::vector<PartialRedraw::Region> covered;
    if (withUi && !keepPicture && !partial) {
        covered = coveredByUi(ui.build(), width, height, uiScale);
    }
    d.scene.setCoveredByUi(covered);
    gl::SunShadows sun;
    const bool deferShadows = target != picture && cameras.size() == 1;
    d.scene.keepShadowMap(outFbo == m_outputFbo); // screenshots draw it whole
    for (const Camera* cam : cameras) {
        d.scene.drawCamera(*cam, target, width, height, d.cache, d.sprites, billboards, stats,
                           deferShadows ? &sun : nullptr, partial ? &regions : nullptr);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, picture);
    glViewport(0, 0, width, height);
    if (target != picture) {
        // Covers every pixel drawn again, so the output needs no clear. The UI goes on top,
        // unsmoothed.
        std::vector<PartialRedraw::Region> parts;
        for (const PartialRedraw::Region& r : regions) {
            const auto around = outside(r, covered);
            parts.insert(parts.end(), around.begin(), around.end());
        }
        d.finalPass.draw(d.scene3d.colorTexture(), d.scene3d.depthTexture(), true, sun, parts);
        stats.drawCalls += static_cast<int>(parts.size());
    }
    float redrawn = 0.0f;
    for (const PartialRedraw::Region& r : regions) {
        redrawn += static_cast<float>(r.width) * static_cast<float>(r.height);
    }
    m_stats.redrawnShare = redrawn / (static_cast<float>(width) * static_cast<float>(height));
    m_stats.triangles = stats.triangles;
    m_stats.shadowCasters = stats.shadowCasters;
    if (picture != outFbo) {
        d.stillReady = true;
        d.depthKept = true;
        if (partial && withUi && showPartly(ui, regions, width, height, uiScale, stats.drawCalls)) {
            return;
        }
        copyPicture(picture, outFbo, width, height);
    }
    if (withUi) {
        drawUi(ui, width, height, uiScale, stats.drawCalls);
    }
}

bool RenderSystem::showPartly(UiDrawList& ui, const std::vector<PartialRedraw::Region>& regions, int width,
                              int height, float uiScale, int sceneDrawCalls) {
    // The picture with its UI is kept too: under an unchanged UI only the redrawn parts get the
    // UI again, instead of all of the screen.
    Impl& d = *m_impl;
    const UiDrawList::Built& built = ui.build();
    const bool sameUi = d.composedReady && d.shownPicture.sameAs(built);
    if (!d.composed.ensure(width, height, false)) {
        return false;
    }
    if (sameUi && regions.empty() && d.windowIntact) {
        d.repeated = true; // what moved does not show
        m_stats.drawCalls = 0;
        return true;
    }
    const GLuint composed = d.composed.framebuffer();
    int drawCalls = sceneDrawCalls;
    if (sameUi) {
        // Copied by drawing: a blit would first wait for all that is queued, once per part.
        glBindFramebuffer(GL_FRAMEBUFFER, composed);
        glViewport(0, 0, width, height);
        for (const PartialRedraw::Region& r : regions) {
            glEnable(GL_SCISSOR_TEST);
            glScissor(r.x, r.y, r.width, r.height);
            d.finalPass.draw(d.still.colorTexture(), 0, false, {});
            glDisable(GL_SCISSOR_TEST);
            drawUi(ui, width, height, uiScale, 1, &r);
            drawCalls += m_stats.drawCalls;
        }
    } else {
        copyPicture(d.still.framebuffer(), composed, width, height);
        drawUi(ui, width, height, uiScale, 0);
        drawCalls += m_stats.drawCalls;
        d.shownPicture.keep(built);
        d.composedReady = true;
    }
    copyPicture(composed, m_outputFbo, width, height);
    d.windowIntact = true;
    m_stats.drawCalls = drawCalls;
    return true;
}

void RenderSystem::forgetShownFrame() { m_impl->windowIntact = false; }

bool RenderSystem::frameRepeated() const { return m_impl->repeated; }

void RenderSystem::drawUi(UiDrawList& ui, int width, int height, float uiScale, int sceneDrawCalls,
                          const PartialRedraw::Region* within) {
    Impl& d = *m_impl;
    glViewport(0, 0, width, height);
    d.sprites.resetStats();
    d.sprites.drawUi(ui, d.cache, width, height, uiScale, within);
    m_stats.drawCalls = sceneDrawCalls + d.sprites.drawCalls();
    m_stats.uiQuads = ui.quadCount();
}

Image RenderSystem::renderToImage(int superSize) {
    Impl& d = *m_impl;
    if (!d.ready) {
        log::error("No picture to capture: the renderer is not running");
        return {};
    }
    superSize = std::clamp(superSize, 1, 8);
    const int w = Screen::width() * superSize;
    const int h = Screen::height() * superSize;
    if (!d.shot.ensure(w, h)) {
        return {};
    }
    // Edge smoothing at one times the screen; a larger picture is smooth enough by itself.
    drawFrame(d.shot.framebuffer(), w, h, static_cast<float>(superSize), superSize == 1);
    Image img = gl::RenderTarget::read(d.shot.framebuffer(), w, h);
    if (superSize > 1) {
        d.shot = gl::RenderTarget();
    }
    glBindFramebuffer(GL_FRAMEBUFFER, m_outputFbo);
    return img;
}

Image RenderSystem::renderSceneToImage(int width, int height) {
    Impl& d = *m_impl;
    if (!d.ready) {
        log::error("No picture to capture: the renderer is not running");
        return {};
    }
    width = std::clamp(width, 16, 4096);
    height = std::clamp(height, 16, 4096);
    if (!d.shot.ensure(width, height)) {
        return {};
    }
    // Unsmoothed: the smoothing target stays the window's size instead of flipping between two.
    drawFrame(d.shot.framebuffer(), width, height, 1.0f, false, false);
    Image img = gl::RenderTarget::read(d.shot.framebuffer(), width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, m_outputFbo);
    return img;
}

void RenderSystem::onRender() {
    Impl& d = *m_impl;
    d.repeated = false;
    if (!d.ready || !m_drawing) {
        endFrame();
        return;
    }
    d.rendering = true;
    drawFrame(m_outputFbo, Screen::width(), Screen::height(), 1.0f, true);
    auto requests = std::move(d.screenshots);
    d.screenshots.clear();
    for (const auto& r : requests) {
        Image img = renderToImage(r.superSize);
        if (img.savePng(r.path)) {
            log::info("Screenshot saved: " + r.path + " (" + std::to_string(img.width()) + "x" +
                      std::to_string(img.height()) + ")");
        } else {
            ++m_failedScreenshots;
        }
    }
    endFrame();
}

void RenderSystem::endFrame() {
    Impl& d = *m_impl;
    d.rendering = false;
    std::swap(d.ui, d.shownUi);
    std::swap(d.billboards, d.shownBillboards);
    d.ui.clear();
    d.billboards.clear();
    if (d.cache.takeReleasedBytes() >= kTrimAfterBytes) {
        giveBackFreedHeap();
    }
    if (++d.framesSinceSweep >= 120) {
        d.framesSinceSweep = 0;
        d.cache.sweep();
    }
}

} // namespace engine
