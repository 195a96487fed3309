#pragma once
// A rectangle of the UI: size, pivot, colour (its alpha fades everything below it), a depth that
// orders drawing and touches, and optional anchors that tie its edges to another widget.
//
// Anchors: each edge is (relative, absolute): relative 0..1 picks a point between the target's
// left and right (or bottom and top) edges, absolute adds UI pixels. With `anchored` on, the
// target is `anchorTarget`, or the nearest widget above (the UI root at the top). Anchors are
// recomputed when the widget is enabled (activating a subtree refreshes it), when the screen
// size changes, on updateAnchors() ("update now"), and every frame with AnchorUpdate::OnUpdate.
#include "engine/core/Component.h"
#include "engine/render/Color.h"
#include "engine/render/Rect.h"

#include <glm/mat3x3.hpp>
#include <glm/vec2.hpp>

namespace engine {

class UiDrawList;

// What a widget needs to draw itself this frame.
struct UiDrawContext {
    UiDrawList& list;
    glm::mat3 toScreen{1.0f}; // widget local units to screen pixels
    float alpha = 1.0f;       // the widget's colour alpha times every widget above
    float pixelScale = 1.0f;  // screen pixels per UI pixel (the root's scale)
    float time = 0.0f;        // real time, for blinking carets and the like
};

class UiWidget : public Component {
public:
    enum class AnchorUpdate { OnEnable = 0, OnUpdate = 1, OnStart = 2 };

    int depth = 0;
    float width = 100.0f;
    float height = 100.0f;
    glm::vec2 pivot{0.5f, 0.5f}; // 0,0 bottom-left .. 1,1 top-right
    Color color = colors::white;

    bool anchored = false;
    Ref<GameObject> anchorTarget;
    glm::vec2 leftAnchor{0.0f, 0.0f};
    glm::vec2 bottomAnchor{0.0f, 0.0f};
    glm::vec2 rightAnchor{1.0f, 0.0f};
    glm::vec2 topAnchor{1.0f, 0.0f};
    AnchorUpdate anchorUpdate = AnchorUpdate::OnEnable;

    float alpha() const { return color.a; }
    void setAlpha(float a) { color.a = a; }
    glm::vec2 size() const { return {width, height}; }
    void setSize(float w, float h);
    // The rectangle in the widget's own units, placed by the pivot around its position.
    Rect localRect() const;
    // Where the anchors of others see this widget (a clipping panel answers with its clip area).
    virtual Rect anchorRect() const { return localRect(); }

    bool isAnchored() const { return anchored; }
    // All four edges: relative 0/1 of the target with pixel offsets (left, bottom, right, top).
    void setAnchor(GameObject* target, float left, float bottom, float right, float top);
    // Sets every edge's relative and absolute parts.
    void setAnchor(GameObject* target, glm::vec2 left, glm::vec2 bottom, glm::vec2 right, glm::vec2 top);
    // Frees the widget from its anchors (it keeps its present place and size).
    void resetAnchors() { anchored = false; }
    // Recomputes this widget's anchors, then those of every anchored widget below it.
    void updateAnchors();
    // This widget only.
    void applyAnchors();
    // The last applyAnchors() could not place it (something above was scaled to 0); the
    // layout pass tries again each frame until it can.
    bool anchorsPending() const { return m_anchorsPending; }

    // The widget's rectangle as UI root space corners / bounds.
    Rect rootBounds() const;

    // Draw step: called by the root for every enabled widget of an active object.
    virtual void draw(UiDrawContext&) {}
    // Layout step before drawing (labels resize to their text here).
    virtual void refreshLayout() {}

    void onEnable() override;
    void start() override;
    void describe(FieldVisitor& f) override;

private:
    GameObject* resolveAnchorTarget() const;
    bool m_anchorsPending = false;
};

} // namespace engine
