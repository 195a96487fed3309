/*
 * Walks the tree under a UI root, laying out widgets, drawing them when a draw list is given and
 * recording what a pointer could hit. visit() goes depth first, handing transform, alpha, panel
 * depth and clip down in a Walk and the highest key back up. collect() then sorts the hits topmost
 * first, and targetAt() relies on that order. The hits hold plain pointers to components, so they
 * describe the tree as it was at the last collect().
 */
#include "engine/ui/UiFrame.h"

#include "engine/core/GameObject.h"
#include "engine/render/UiDrawList.h"
#include "engine/ui/UiInputBlocker.h"
#include "engine/ui/UiPanel.h"
#include "engine/ui/UiPressArea.h"
#include "engine/ui/UiRoot.h"
#include "engine/ui/UiScrollView.h"
#include "engine/ui/UiSpace.h"

#include <algorithm>

namespace engine {

bool UiHit::contains(glm::vec2 rootPoint) const {
    // A blocker covers every point, so its empty rect and its missing clip are not consulted.
    if (kind == Kind::Blocker) {
        return true;
    }
    if (clip && !clip->contains(rootPoint)) {
        return false;
    }
    if (!uispace::invertible(toRoot)) {
        return false; // scaled to nothing
    }
    const glm::vec2 local = uispace::apply(glm::inverse(toRoot), rootPoint);
    return rect.contains(local);
}

glm::vec2 UiHit::center() const { return uispace::apply(toRoot, rect.center()); }

Rect UiHit::bounds() const { return uispace::bounds(toRoot, rect); }

void UiFrame::collect(UiRoot& root, const UiCamera& camera, UiDrawList* list, float time) {
    m_list = list;
    m_camera = camera;
    m_cameraToScreen = camera.toScreen();
    m_time = time;
    m_hits.clear();
    m_widgets.clear();
    m_order = 0;
    m_blockerKey = INT_MIN;
    m_widgetCount = 0;
    visit(root.transform(), Walk{}, true);
    // With keys 20005 (order 3), 20005 (order 7) and 10900, order 7 comes first, then order 3,
    // then 10900.
    std::stable_sort(m_hits.begin(), m_hits.end(), [](const UiHit& a, const UiHit& b) {
        return a.key != b.key ? a.key > b.key : a.order > b.order;
    });
    for (const UiHit& h : m_hits) {
        if (h.kind == UiHit::Kind::Blocker) {
            m_blockerKey = h.key;
            break;
        }
    }
    m_list = nullptr;
}

int UiFrame::visit(Transform& t, const Walk& parent, bool isRoot) {
    GameObject& object = t.gameObject();
    if (!object.activeInHierarchy()) {
        return INT_MIN;
    }
    Walk here = parent;
    if (!isRoot) {
        here.toRoot = parent.toRoot * uispace::localMatrix(t);
    }

    // The node's widgets are sorted out once; the layout and drawing below reuse the list.
    const std::size_t widgetsFrom = m_widgets.size();
    UiPressArea* area = nullptr;
    UiInputBlocker* blocker = nullptr;
    UiScrollView* scroll = nullptr;
    UiPanel* panel = nullptr;
    for (const auto& c : object.components()) {
        Component* comp = c.get();
        if (auto* w = dynamic_cast<UiWidget*>(comp)) {
            m_widgets.push_back(w);
            if (auto* p = dynamic_cast<UiPanel*>(w); p != nullptr && panel == nullptr) {
                panel = p;
            }
        } else if (auto* a = dynamic_cast<UiPressArea*>(comp)) {
            area = a;
        } else if (auto* b = dynamic_cast<UiInputBlocker*>(comp)) {
            blocker = b;
        } else if (auto* s = dynamic_cast<UiScrollView*>(comp)) {
            scroll = s;
        }
    }

    // An enabled panel replaces the inherited depth instead of adding to it: a panel of depth 1
    // nested in one of depth 5 has base 10000, not 60000.
    if (panel != nullptr && panel->enabled()) {
        here.panelDepth = panel->depth;
    }
    const int base = here.panelDepth * kPanelStep;
    int top = INT_MIN;
    int ownKey = INT_MIN;

    // This object's widgets: layout, then drawing.
    const UiWidget* const ownWidget = m_widgets.size() > widgetsFrom ? m_widgets[widgetsFrom] : nullptr;
    if (m_widgets.size() > widgetsFrom) {
        UiWidget* const first = m_widgets[widgetsFrom];
        for (std::size_t i = widgetsFrom; i < m_widgets.size(); ++i) {
            UiWidget* const w = m_widgets[i];
            if (!w->enabled()) {
                continue;
            }
            ++m_widgetCount;
            if (w->anchored && (w->anchorUpdate == UiWidget::AnchorUpdate::OnUpdate || w->anchorsPending())) {
                w->applyAnchors();
                // applyAnchors() can move the transform, so the matrix is built again; otherwise
                // this widget and the children would use the old place.
                here.toRoot = isRoot ? here.toRoot : parent.toRoot * uispace::localMatrix(t);
            }
            w->refreshLayout();
            const int key = w == panel ? base : base + w->depth;
            ownKey = std::max(ownKey, key);
            if (m_list != nullptr && w != panel) {
                // Uses the parent's alpha, not here.alpha, so several widgets on one object do not
                // fade each other.
                UiDrawContext ctx{*m_list, m_cameraToScreen * here.toRoot, parent.alpha * w->color.a,
                                  m_camera.pixelScale, m_time};
                m_list->setDepth(key);
                w->draw(ctx);
            }
        }
        // Children fade with the object's first widget, even a disabled one: a parent alpha of 0.5
        // and a widget alpha of 0.5 give them 0.25.
        here.alpha = parent.alpha * first->color.a;
        // Empties this node's part of the scratch list before the children append to it. ownWidget
        // stays usable because it is a copy of the pointer, not a reference into the list.
        m_widgets.resize(widgetsFrom);
    }
    top = ownKey;

    const std::size_t areaIndex = m_hits.size();
    const bool ownArea = area != nullptr && area->enabled() && area->filter != UiPressArea::Filter::Ignore;
    if (ownArea) {
        // Pushed before the children, so on an equal key their higher order puts them above this
        // area. The clip is still the ancestors' one; this panel's own clipping is added further
        // down.
        m_hits.push_back({UiHit::Kind::Area, area, here.toRoot, area->hitRect(ownWidget), here.clip, ownKey, m_order++});
    }
    if (blocker != nullptr && blocker->enabled()) {
        // The higher of the two wins: with base 20000, a blocker depth of 5 and a widget key of
        // 20012, the blocker sits at 20012.
        const int key = std::max(ownKey, base + blocker->depth);
        m_hits.push_back({UiHit::Kind::Blocker, blocker, here.toRoot, Rect{}, std::nullopt, key, m_order++});
    }

    const bool clips = panel != nullptr && panel->enabled() && panel->clipping;
    if (clips) {
        const Rect r = uispace::bounds(here.toRoot, panel->clipRect());
        here.clip = here.clip ? here.clip->intersect(r) : r;
        if (m_list != nullptr) {
            m_list->pushClip(uispace::bounds(m_cameraToScreen, *here.clip));
        }
    }
    if (scroll != nullptr && scroll->enabled() && panel != nullptr) {
        // Half a panel step down puts the scroll view behind its panel's ordinary widgets yet
        // above the usual depths of the panel below: panel depth 2 gives 15000.
        m_hits.push_back({UiHit::Kind::Scroll, scroll, here.toRoot, panel->clipRect(), here.clip,
                          base - kPanelStep / 2, m_order++});
    }

    for (Transform* child : t.children()) {
        top = std::max(top, visit(*child, here, false));
    }
    if (clips && m_list != nullptr) {
        m_list->popClip();
    }
    // An area without a widget of its own is as high as what it holds. Only this node's own area:
    // the first hit under a bare grouping node is its first child's and keeps its own height.
    if (ownArea && ownKey == INT_MIN) {
        // Reached by index because the children may have made m_hits reallocate. Sharing the
        // highest child's key still leaves that child on top, since its order is higher.
        m_hits[areaIndex].key = top == INT_MIN ? base : top;
    }
    return top;
}

UiPointerTarget UiFrame::targetAt(glm::vec2 rootPoint) const {
    UiPointerTarget out;
    for (const UiHit& h : m_hits) {
        if (!h.contains(rootPoint)) {
            continue;
        }
        if (h.kind == UiHit::Kind::Blocker) {
            out.blocked = true;
            break;
        }
        if (h.kind == UiHit::Kind::Scroll) {
            // A scroll view counts here only if no area was met above it; otherwise the topmost
            // area decides, through its parents, after the loop.
            if (out.scroll == nullptr && out.areas.empty()) {
                out.scroll = static_cast<UiScrollView*>(h.target);
            }
            continue;
        }
        auto* area = static_cast<UiPressArea*>(h.target);
        if (!area->isActiveAndEnabled()) {
            continue; // switched off by an earlier event this frame
        }
        out.areas.push_back(area);
        // Areas with another filter let the search go on, so one press can reach several stacked
        // areas.
        if (area->filter == UiPressArea::Filter::Stop) {
            break;
        }
    }
    if (!out.areas.empty() && out.scroll == nullptr) {
        out.scroll = out.areas.front()->gameObject().getComponentInParent<UiScrollView>();
    }
    return out;
}

const UiHit* UiFrame::find(const Component* target) const {
    for (const UiHit& h : m_hits) {
        if (h.target == target) {
            return &h;
        }
    }
    return nullptr;
}

} // namespace engine
