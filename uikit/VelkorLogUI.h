#pragma once
// The on-screen console: shows VelkorLog's lines, opens and closes with the Home key (or its own
// buttons) and docks to the full screen or one half of it. A development aid; no game code
// writes to it.
#include "util/ValueSeries.h"

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class UiLabel;
class UiPanel;
class UiScrollView;
class UiWidget;
} // namespace engine

class VelkorLogUI : public engine::Component {
public:
    enum class ViewPosition { FullScreen = 0, Left = 1, Right = 2, Bottom = 3, Top = 4 };

    engine::Ref<engine::GameObject> rootPanel;
    engine::Ref<engine::UiWidget> container;
    engine::Ref<engine::UiLabel> label;
    engine::Ref<engine::UiPanel> debugPanel;
    engine::Ref<engine::UiPanel> panelControls;
    engine::Ref<engine::UiPanel> panelText;
    engine::Ref<engine::UiScrollView> scrollViewControls;
    engine::Ref<engine::UiScrollView> scrollViewText;
    ValueSeries<ViewPosition> views{std::vector<ViewPosition>{ViewPosition::FullScreen, ViewPosition::Left,
                                                              ViewPosition::Right, ViewPosition::Bottom,
                                                              ViewPosition::Top}};
    ValueSeries<bool> uiStates{std::vector<bool>{false, true}};

    void toggleUI();
    void openUI();
    void closeUI();
    void cycleViews();
    void displayFull();
    void displayLeft();
    void displayRight();
    void displayBottom();
    void displayTop();
    void updateLog();
    void updateAllChildrenAnchors();
    // Where the console is docked now.
    ViewPosition currentView() const { return m_view; }

    void awake() override;
    void update() override;
    void onDestroy() override;
    void describe(engine::FieldVisitor& f) override;

private:
    void show(bool _visible);
    void dock(ViewPosition _position, float _left, float _right, float _bottom, float _top);

    ViewPosition m_view = ViewPosition::FullScreen;
};
