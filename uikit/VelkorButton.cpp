/*
 * Takes a press through a cooldown, then to the button's own callback and the event bus, and
 * manages the label, icon, background and press area that make up the button. awake fills in
 * missing references and subscribes to the press area. The cooldown is one static timer shared by
 * all buttons, so an accepted press on one also holds back the others.
 */
#include "uikit/VelkorButton.h"

#include "app/EventManager.h"
#include "uikit/VelkorIcon.h"
#include "uikit/VelkorLabel.h"
#include "uikit/VelkorUIBackground.h"
#include "util/Timer.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/UiMethods.h"
#include "engine/ui/UiPressArea.h"
#include "engine/ui/UiWidget.h"

BB_REGISTER_COMPONENT(VelkorButton)
BB_REGISTER_UI_METHOD(VelkorButton, UI_simpleSignal)

Timer* VelkorButton::cooldown() {
    Timer* timer = m_cooldown.get();
    // The timer is made on first use, and made again if the last one is gone or marked for
    // destruction, so callers always get a usable one.
    if (!timer || timer->isDestroyPending()) {
        timer = Timer::create();
        timer->gameObject().setName("ButtonCooldown");
        // With scaled time, a pause at time scale zero would keep the cooldown from ending and
        // block every button.
        timer->ignoreTimeScale = true;
        m_cooldown = timer;
    }
    return timer;
}

bool VelkorButton::isCoolingDown() { return cooldown()->isRunning(); }

// Nothing has to happen when the time is up, hence the empty callback; isCoolingDown asks the
// timer instead.
void VelkorButton::armCooldown() { cooldown()->setTimer(GLOBAL_COOLDOWN, std::function<void()>{}, false); }

void VelkorButton::UI_simpleSignal() {
    if (isCoolingDown()) {
        return;
    }
    // The button's own callback comes before the bus event, so listeners on the bus find its
    // effects already in place.
    callback.invoke();
    EventManager::TriggerEvent(velkorEvent);
    // The flag only keeps this button from starting a cooldown; one started by another button
    // still blocks it above.
    if (!ignoreCooldown) {
        armCooldown();
    }
}

namespace {
// Shows one of the button's two faces (label or icon) and hides the other.
void showOnly(engine::Component* _shown, engine::Component* _hidden) {
    if (_shown) {
        _shown->gameObject().setActive(true);
    }
    if (_hidden) {
        _hidden->gameObject().setActive(false);
    }
}
} // namespace

void VelkorButton::setText(const std::string& _text) {
    VelkorLabel* l = label.get();
    // An empty string keeps the present text but still brings the label to the front in place of
    // the icon.
    if (l && !_text.empty()) {
        l->setText(_text);
    }
    showOnly(l, icon.get());
}

void VelkorButton::setIcon(const std::string& _spriteName) {
    VelkorIcon* i = icon.get();
    // As with setText, an empty name keeps the present sprite and only switches the face.
    if (i && !_spriteName.empty()) {
        i->setSprite(_spriteName);
    }
    showOnly(i, label.get());
}

void VelkorButton::disable() {
    if (VelkorUIBackground* bg = background.get()) {
        bg->setState(SpriteDisplayState::Disabled);
    }
}

void VelkorButton::enable() {
    if (VelkorUIBackground* bg = background.get()) {
        bg->setState(SpriteDisplayState::Enabled);
    }
}

bool VelkorButton::scaleCollider() {
    engine::UiPressArea* area = cachedCollider.get();
    if (!area) {
        engine::log::error("VelkorButton " + gameObject().name() + " has no press area (box collider) to size");
        return false;
    }
    const engine::UiWidget* widget = container.get();
    if (!widget) {
        engine::log::warning("VelkorButton " + gameObject().name() + " has no container widget to size its press area from");
        return false;
    }
    // A container of 200 by 80 with a scale of 1.5 gives a press area of 300 by 120. Automatic
    // resizing is turned off because it could replace this size.
    area->size = widget->size() * colliderScale;
    area->autoResize = false;
    return true;
}

void VelkorButton::setupDepth(int _startDepth) {
    int depth = _startDepth;
    // Each widget gets a depth of its own, in the order the search returns them: starting at 10,
    // three widgets get 10, 11 and 12.
    for (engine::UiWidget* w : gameObject().getComponentsInChildren<engine::UiWidget>(true)) {
        w->depth = depth++;
    }
}

void VelkorButton::defaultSetup() {
    // Searches this object only, while cacheComponents also looks through the children, so
    // eventTrigger and cachedCollider can be different press areas.
    if (!eventTrigger) {
        eventTrigger = gameObject().getComponent<engine::UiPressArea>();
    }
    if (engine::UiPressArea* trigger = eventTrigger.get()) {
        trigger->onPress.add(this, &VelkorButton::UI_simpleSignal); // once, however often set up
    }
}

void VelkorButton::cacheComponents() {
    if (!cachedCollider) {
        cachedCollider = gameObject().getComponentInChildren<engine::UiPressArea>(true);
    }
    if (!container) {
        container = gameObject().getComponentInChildren<engine::UiWidget>(true);
    }
}

// Dropping the reference is enough, as cooldown makes a new timer when next asked.
void VelkorButton::resetForNewRun() { m_cooldown.reset(); }

void VelkorButton::awake() {
    cacheComponents();
    defaultSetup();
}

void VelkorButton::onDestroy() {
    // The trigger may sit on another object and outlive this button, so the handler has to be
    // taken off it.
    if (engine::UiPressArea* trigger = eventTrigger.get()) {
        trigger->onPress.remove(this, &VelkorButton::UI_simpleSignal);
    }
}

void VelkorButton::describe(engine::FieldVisitor& f) {
    f.field("eventTrigger", eventTrigger);
    f.field("velkorEvent", velkorEvent);
    callback.describe(f, "callback");
    f.field("container", container);
    f.field("cachedCollider", cachedCollider);
    f.field("background", background);
    f.field("label", label);
    f.field("icon", icon);
    f.field("ignoreCooldown", ignoreCooldown);
    f.field("colliderScale", colliderScale);
}
