#pragma once
// The renderer as an engine system. Made by the platform once its GL context is current (tests
// make their own off-screen context). Each frame's onRender draws every enabled camera (lowest
// depth first), then the UI draw list on top, into the window or an off-screen target, and saves
// any screenshots asked for.
//
// Without a GL context (headless runs) there is no RenderSystem: code that draws asks current()
// and does nothing when it is nullptr.
#include "engine/core/EngineSystem.h"
#include "engine/render/Billboard.h"
#include "engine/render/Image.h"
#include "engine/render/Material.h"
#include "engine/render/PartialRedraw.h"
#include "engine/render/UiDrawList.h"

#include <memory>
#include <span>
#include <string>

namespace engine {

class RenderSystem : public EngineSystem {
public:
    // Needs a current GL 3.3 core (or GLES 3.0) context; check ready().
    RenderSystem();
    ~RenderSystem() override;
    RenderSystem(const RenderSystem&) = delete;
    RenderSystem& operator=(const RenderSystem&) = delete;

    // The renderer of the current engine, or nullptr.
    static RenderSystem* current();
    bool ready() const;

    // This frame's 2D pass (cleared after each render).
    UiDrawList& ui();
    // Camera-facing quads for this frame, drawn with `material` (its shader's blend mode,
    // "_MainTex" and "_Color" tint). Call during update/lateUpdate.
    void drawBillboards(std::span<const Billboard> billboards, const std::shared_ptr<Material>& material);

    // Saves this frame as a PNG at the end of its render, at `superSize` times the screen size.
    void captureScreenshot(const std::string& path, int superSize = 1);
    // How many requested screenshots could not be saved.
    int failedScreenshots() const { return m_failedScreenshots; }
    // Draws the scene and UI into a picture at `superSize` times the screen size: during a render
    // this frame's, otherwise the last frame shown, drawn again.
    Image renderToImage(int superSize = 1);
    // The same at any size (clamped to 16..4096 a side), the UI left out: frames of a clip.
    Image renderSceneToImage(int width, int height);
    // Compiles every shader variant now (the start-up warm-up).
    void warmUp();

    // Off: frames are not drawn (their UI and billboards still become the shown ones), so a run
    // that wants the odd picture pays only for renderToImage. On by default.
    void setDrawing(bool on) { m_drawing = on; }
    bool drawing() const { return m_drawing; }

    // The framebuffer the frame ends in (0 = the window).
    void setOutputFramebuffer(unsigned int fbo) {
        m_outputFbo = fbo;
        forgetShownFrame();
    }

    // True when this frame's picture is the one the window already shows: nothing was drawn,
    // and the platform need not show it again.
    bool frameRepeated() const;
    // The window lost what it showed (uncovered, resized): the next frame draws in full.
    void forgetShownFrame();

    struct Stats {
        int drawCalls = 0;
        std::size_t triangles = 0;
        std::size_t uiQuads = 0;
        int shadowCasters = 0;
        // Share of the screen whose 3D picture was drawn again (0 on an idle frame).
        float redrawnShare = 1.0f;
    };
    const Stats& lastFrameStats() const { return m_stats; }

    void onRender() override;

private:
    struct Impl;
    void drawFrame(unsigned int outFbo, int width, int height, float uiScale, bool allowSmoothing, bool withUi = true);
    void drawUi(UiDrawList& ui, int width, int height, float uiScale, int sceneDrawCalls,
                const PartialRedraw::Region* within = nullptr);
    // Shows a partly drawn frame with its UI; false when it cannot, and the caller shows it whole.
    bool showPartly(UiDrawList& ui, const std::vector<PartialRedraw::Region>& regions, int width, int height,
                    float uiScale, int sceneDrawCalls);
    static constexpr int kBusyFramesBeforeRelease = 120;
    void endFrame();

    std::unique_ptr<Impl> m_impl;
    unsigned int m_outputFbo = 0;
    bool m_drawing = true;
    Stats m_stats;
    int m_failedScreenshots = 0;
};

} // namespace engine
