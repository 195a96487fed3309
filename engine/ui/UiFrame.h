#pragma once
// One walk over a UI root's tree: anchors that update every frame, widget layout, the list of
// things touches can hit (topmost first), and, when given a draw list, the drawing.
//
// Draw and hit order: a widget's key is its panel's depth x 10000 plus its own depth; equal keys
// go by tree order, later on top.
#include "engine/render/Rect.h"
#include "engine/ui/UiCamera.h"

#include <glm/mat3x3.hpp>

#include <climits>
#include <optional>
#include <vector>

namespace engine {

class Component;
class Transform;
class UiDrawList;
class UiPressArea;
class UiRoot;
class UiScrollView;
class UiWidget;

struct UiHit {
    enum class Kind { Area, Blocker, Scroll };
    Kind kind = Kind::Area;
    Component* target = nullptr;
    glm::mat3 toRoot{1.0f};
    Rect rect;                  // in the target's own units
    std::optional<Rect> clip;   // in root space
    int key = 0;
    int order = 0;

    bool contains(glm::vec2 rootPoint) const;
    glm::vec2 center() const;   // root space
    Rect bounds() const;        // root space
};

// What a pointer going down at a point reaches.
struct UiPointerTarget {
    std::vector<UiPressArea*> areas; // topmost first
    UiScrollView* scroll = nullptr;
    bool blocked = false;            // an input blocker took it
};

class UiFrame {
public:
    static constexpr int kPanelStep = 10000;

    // `list` null: layout and hits only.
    void collect(UiRoot& root, const UiCamera& camera, UiDrawList* list, float time);

    const std::vector<UiHit>& hits() const { return m_hits; }
    UiPointerTarget targetAt(glm::vec2 rootPoint) const;
    const UiHit* find(const Component* target) const;
    // Key of the topmost active input blocker (INT_MIN without one).
    int blockerKey() const { return m_blockerKey; }
    int widgetCount() const { return m_widgetCount; }

private:
    struct Walk {
        glm::mat3 toRoot{1.0f};
        float alpha = 1.0f;
        int panelDepth = 0;
        std::optional<Rect> clip;
    };
    // Returns the highest key drawn in the subtree (INT_MIN if none).
    int visit(Transform& t, const Walk& parent, bool isRoot);

    UiDrawList* m_list = nullptr;
    UiCamera m_camera;
    glm::mat3 m_cameraToScreen{1.0f};
    float m_time = 0.0f;
    std::vector<UiHit> m_hits;
    std::vector<UiWidget*> m_widgets; // scratch for the node being visited
    int m_order = 0;
    int m_blockerKey = INT_MIN;
    int m_widgetCount = 0;
};

} // namespace engine
