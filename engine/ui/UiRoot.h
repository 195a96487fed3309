#pragma once
// The top of a UI tree. Its space is `activeHeight` virtual pixels high and as wide as the
// screen's aspect makes it, centred on the screen; its camera maps that space to screen pixels.
// The root is itself a widget of that size, so widgets below can anchor to the screen's edges.
//
// Each frame: update() notices a new screen size (resize, full screen) and re-anchors the whole
// tree, lays the tree out and routes input to its press areas; lateUpdate() builds the draw list
// into the renderer's UI pass (none when headless).
#include "engine/core/Event.h"
#include "engine/ui/UiCamera.h"
#include "engine/ui/UiFrame.h"
#include "engine/ui/UiInputRouter.h"
#include "engine/ui/UiWidget.h"

#include <vector>

namespace engine {

class UiDrawList;

class UiRoot : public UiWidget {
public:
    int activeHeight = 720;
    bool keyNavigation = true; // arrows and Enter walk and press the focus
    bool padNavigation = true; // the d-pad and A do the same
    bool hover = true;         // the mouse without a button hovers
    Color focusColor = colors::fromHex(0xFFD23F);

    // After the screen size changed and the tree was re-anchored.
    Event<> onScreenResized;

    // The first enabled root, or nullptr.
    static UiRoot* main();
    static const std::vector<UiRoot*>& all();
    // Unattended runs (engine::Unattended) skip the UI's layout, input and drawing; the widgets
    // catch up on the first frame after somebody watches again.

    const UiCamera& camera() const { return m_camera; }
    glm::vec2 virtualSize() const { return m_camera.virtualSize; }
    float pixelScale() const { return m_camera.pixelScale; }

    // Reads the screen size now; re-anchors every widget if it changed (or `force`).
    void refreshScreen(bool force = false);
    // Layout and hit list without drawing.
    void layout();
    // Layout plus this frame's drawing (and the focus ring) into `list`.
    void buildDrawList(UiDrawList& list);

    const UiFrame& frame() const { return m_frame; }
    UiInputRouter& input() { return m_input; }
    UiPressArea* focused() const { return m_input.focused(); }

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void update() override;
    void lateUpdate() override;
    void describe(FieldVisitor& f) override;

private:
    void reanchorAll();
    void drawFocus(UiDrawList& list);

    UiCamera m_camera;
    UiFrame m_frame;
    UiInputRouter m_input;
    glm::vec2 m_screen{0.0f};
    int m_height = 0;
};

} // namespace engine
