/*
 * Keeps at most one of four icon objects active and remembers the chosen menu icon apart from the
 * one on screen. The setters go through setMenuIcon, which records the choice, and setIcon, which
 * swaps the objects. A match can therefore replace the shown icon without losing the choice, and
 * showMenuIcons brings it back.
 */
#include "menus/PlayerButtonIcon.h"

#include "app/GameInitialization.h"
#include "app/StateBinding.h"
#include "menus/SeatHooks.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"

BB_REGISTER_COMPONENT(PlayerButtonIcon)

namespace {
void deactivate(engine::GameObject* _object) {
    if (_object) {
        _object->setActive(false);
    }
}
} // namespace

void PlayerButtonIcon::awake() {
    engine::GameObject& self = rootObject ? *rootObject.get() : gameObject();
    // Looks under rootObject when that is set, and keeps references that were already filled in.
    auto child = [&self](engine::Ref<engine::GameObject>& _field, std::string_view _name) {
        if (!_field) {
            _field = self.findChild(_name);
        }
    };
    child(objectHuman, "Human");
    child(objectAI, "AI");
    child(objectEmpty, "Empty");
    child(objectForward, "Forward");
    // All four start inactive, because setIcon later switches off only the icon it showed last.
    deactivate(objectHuman.get());
    deactivate(objectAI.get());
    deactivate(objectEmpty.get());
    deactivate(objectForward.get());
    // followStateGroups does nothing while the state groups are null, so subscribing has to wait
    // for start-up to finish.
    GameInitialization::initializeWhenDone(this, &PlayerButtonIcon::initialize);
}

void PlayerButtonIcon::onDestroy() {
    GameInitialization::removeListenerFromInitialization(this, &PlayerButtonIcon::initialize);
    followStates(false);
}

void PlayerButtonIcon::initialize() {
    followStates(true);
    // The current group may have been entered before the subscription, so its icons are applied
    // here by hand.
    GameStateID top{};
    if (currentTopTierStateId(top) && top == GameStateID::AnyGameState) {
        showInGameIcons();
    } else {
        showMenuIcons();
    }
}

void PlayerButtonIcon::followStates(bool _on) {
    seathooks::followStateGroups(this, &PlayerButtonIcon::showInGameIcons, &PlayerButtonIcon::showMenuIcons, _on);
}

void PlayerButtonIcon::setIcon(engine::GameObject* _icon) {
    // Asking for the icon already shown does not switch it off and on again.
    if (engine::GameObject* shown = currentIcon.get(); shown && shown != _icon) {
        shown->setActive(false);
    }
    currentIcon = _icon;
    if (_icon) {
        _icon->setActive(true);
    }
}

void PlayerButtonIcon::setMenuIcon(engine::GameObject* _icon) {
    currentMenuIcon = _icon;
    setIcon(_icon);
}

void PlayerButtonIcon::setHuman() { setMenuIcon(objectHuman.get()); }

void PlayerButtonIcon::setAI() { setMenuIcon(objectAI.get()); }

void PlayerButtonIcon::setEmpty() { setMenuIcon(objectEmpty.get()); }

void PlayerButtonIcon::showMenuIcons() {
    // With no choice made yet, the icon on screen stays as it is.
    if (engine::GameObject* icon = currentMenuIcon.get()) {
        setIcon(icon);
    }
}

void PlayerButtonIcon::showInGameIcons() {
    // Once the forward icon is showing, a repeated call no longer matches and changes nothing.
    // currentMenuIcon still holds the human icon for the way back.
    if (currentIcon && currentIcon.get() == objectHuman.get()) {
        setIcon(objectForward.get());
    }
}

void PlayerButtonIcon::describe(engine::FieldVisitor& f) {
    f.field("rootObject", rootObject);
    f.field("objectHuman", objectHuman);
    f.field("objectEmpty", objectEmpty);
    f.field("objectAI", objectAI);
    f.field("objectForward", objectForward);
}
