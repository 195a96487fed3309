/*
 * Shows the collected log in a label and docks its container to the whole screen or to one half.
 * VelkorLog's update event drives updateLog, the Home key and the UI methods drive visibility, and
 * the display methods all go through dock. Two value series remember the open state and the place
 * in the view cycle.
 */
#include "uikit/VelkorLogUI.h"

#include "uikit/VelkorLog.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/input/KeyCodes.h"
#include "engine/ui/UiLabel.h"
#include "engine/ui/UiMethods.h"
#include "engine/ui/UiPanel.h"
#include "engine/ui/UiScrollView.h"
#include "engine/ui/UiWidget.h"

BB_REGISTER_COMPONENT(VelkorLogUI)
BB_REGISTER_UI_METHOD(VelkorLogUI, toggleUI)
BB_REGISTER_UI_METHOD(VelkorLogUI, openUI)
BB_REGISTER_UI_METHOD(VelkorLogUI, closeUI)
BB_REGISTER_UI_METHOD(VelkorLogUI, cycleViews)

namespace {
void updateWidgetsOf(engine::Component* _holder) {
    if (_holder == nullptr) {
        return;
    }
    for (engine::UiWidget* w : _holder->gameObject().getComponentsInChildren<engine::UiWidget>(true)) {
        w->updateAnchors();
    }
}

void updateOne(engine::UiWidget* _widget) {
    if (_widget != nullptr) {
        _widget->updateAnchors();
    }
}
} // namespace

void VelkorLogUI::awake() {
    VelkorLog::followEngineLog();
    // Removing first keeps a single registration even if awake runs more than once.
    VelkorLog::logUpdatedEvent.remove(this, &VelkorLogUI::updateLog);
    VelkorLog::logUpdatedEvent.add(this, &VelkorLogUI::updateLog);
    // Fetches the lines that were logged before this console existed.
    updateLog();
}

void VelkorLogUI::update() {
    if (engine::input::Input::getKeyDown(engine::input::Key::Home)) {
        toggleUI();
    }
}

// The event is static and outlives this component, so the listener must be taken off here.
void VelkorLogUI::onDestroy() { VelkorLog::logUpdatedEvent.remove(this, &VelkorLogUI::updateLog); }

void VelkorLogUI::show(bool _visible) {
    if (engine::GameObject* root = rootPanel.get()) {
        root->setActive(_visible);
    }
}

// getNext both advances the series and returns the new state. openUI and closeUI set the series
// too, so a toggle carries on from what they did.
void VelkorLogUI::toggleUI() { show(uiStates.getNext()); }

void VelkorLogUI::openUI() {
    uiStates.setCurrentValue(true);
    show(true);
}

void VelkorLogUI::closeUI() {
    uiStates.setCurrentValue(false);
    show(false);
}

// The cycle follows the views series, while currentView tells the last docking. Calling a display
// method directly changes the latter but does not move the cycle.
void VelkorLogUI::cycleViews() {
    switch (views.getNext()) {
    case ViewPosition::FullScreen:
        displayFull();
        break;
    case ViewPosition::Left:
        displayLeft();
        break;
    case ViewPosition::Right:
        displayRight();
        break;
    case ViewPosition::Bottom:
        displayBottom();
        break;
    case ViewPosition::Top:
        displayTop();
        break;
    }
}

// The numbers are the left, right, bottom and top edges as fractions of the anchor target, counted
// from its lower left corner. displayTop, for example, spans 0.5 to 1 vertically, which is the
// upper half.
void VelkorLogUI::displayFull() { dock(ViewPosition::FullScreen, 0.0f, 1.0f, 0.0f, 1.0f); }
void VelkorLogUI::displayLeft() { dock(ViewPosition::Left, 0.0f, 0.5f, 0.0f, 1.0f); }
void VelkorLogUI::displayRight() { dock(ViewPosition::Right, 0.5f, 1.0f, 0.0f, 1.0f); }
void VelkorLogUI::displayBottom() { dock(ViewPosition::Bottom, 0.0f, 1.0f, 0.0f, 0.5f); }
void VelkorLogUI::displayTop() { dock(ViewPosition::Top, 0.0f, 1.0f, 0.5f, 1.0f); }

void VelkorLogUI::dock(ViewPosition _position, float _left, float _right, float _bottom, float _top) {
    // Recorded even when there is no container to move.
    m_view = _position;
    engine::UiWidget* box = container.get();
    if (box == nullptr) {
        return;
    }
    // setAnchor takes left, bottom, right, top, unlike dock's own order. The present anchor target
    // is kept.
    box->setAnchor(box->anchorTarget.get(), {_left, 0.0f}, {_bottom, 0.0f}, {_right, 0.0f}, {_top, 0.0f});
    // The container must have its new edges before the widgets inside are laid out against them.
    box->updateAnchors();
    updateAllChildrenAnchors();
}

void VelkorLogUI::updateLog() {
    if (engine::UiLabel* text = label.get()) {
        // Replaces the whole text on each new line; VelkorLog's limit on kept lines bounds the
        // work.
        text->setText(VelkorLog::getFullOutput());
    }
}

// Refreshes the controls, then the text area, and the log label last. Missing references are
// skipped.
void VelkorLogUI::updateAllChildrenAnchors() {
    updateWidgetsOf(debugPanel.get());
    updateWidgetsOf(panelControls.get());
    updateOne(panelControls.get());
    if (engine::UiScrollView* scroll = scrollViewControls.get()) {
        updateOne(scroll->panel());
        // Only the controls' view is reset; the text view's scroll position is not reset here.
        scroll->resetPosition();
    }
    updateWidgetsOf(panelText.get());
    updateOne(panelText.get());
    if (engine::UiScrollView* scroll = scrollViewText.get()) {
        updateOne(scroll->panel());
    }
    updateOne(label.get());
}

void VelkorLogUI::describe(engine::FieldVisitor& f) {
    f.field("rootPanel", rootPanel);
    f.field("container", container);
    f.field("label", label);
    f.field("debugPanel", debugPanel);
    f.field("panelControls", panelControls);
    f.field("panelText", panelText);
    f.field("scrollViewControls", scrollViewControls);
    f.field("scrollViewText", scrollViewText);
}
