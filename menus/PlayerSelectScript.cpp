/*
 * Binds a seat index to a Player and a press area. A press runs Ui_Onclick, which either destroys
 * the seated player or creates one, and both ways end in setPlayer, which moves the
 * computer-control listener and raises playerChangedEvent. awake enters the control in the shared
 * s_seats table that ofSeat reads. Once start-up is done, hookStates subscribes to the state
 * events that switch the control between menu and match behaviour.
 */
#include "menus/PlayerSelectScript.h"

#include "app/GameInitialization.h"
#include "match/Player.h"
#include "match/Players.h"
#include "menus/SeatHooks.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/UiMethods.h"
#include "engine/ui/UiPressArea.h"

#include <string>

BB_REGISTER_COMPONENT(PlayerSelectScript)
BB_REGISTER_UI_METHOD(PlayerSelectScript, Ui_Onclick)

PlayerSelectScript* PlayerSelectScript::ofSeat(int _index) {
    if (_index < 0 || _index >= SEAT_COUNT) {
        return nullptr;
    }
    PlayerSelectScript* seat = s_seats[static_cast<std::size_t>(_index)].get();
    // A control waiting to be destroyed counts as absent, although its reference still resolves.
    return seat && !seat->gameObject().isDestroyPending() ? seat : nullptr;
}

Player* PlayerSelectScript::player() const {
    Player* p = m_player.get();
    // A player on its way out reads as no player, so the seat is free again before the object is
    // gone.
    return p && !p->isDestroyed && !p->gameObject().isDestroyPending() ? p : nullptr;
}

void PlayerSelectScript::setPlayer(Player* _player) {
    // Uses the raw reference rather than player(), so the listener also comes off a player already
    // marked as destroyed.
    if (Player* old = m_player.get(); old && old != _player) {
        old->aiControlUsageChanged.remove(this, &PlayerSelectScript::refreshAIState);
    }
    m_player = _player;
    if (_player) {
        _player->aiControlUsageChanged.add(this, &PlayerSelectScript::refreshAIState); // never doubled
    }
    // Raised even when the same player is set again.
    playerChangedEvent.raise();
}

void PlayerSelectScript::Ui_Onclick() {
    if (Player* p = player()) {
        p->destroy();
        // Goes through setPlayer so that leaving drops the listener and is announced just like
        // joining.
        setPlayer(nullptr);
        engine::log::info("seat " + std::to_string(index + 1) + " left");
        return;
    }
    if (getNewPlayer()) {
        engine::log::info("seat " + std::to_string(index + 1) + " joined");
    }
}

Player* PlayerSelectScript::getNewPlayer() {
    Player* p = Players::createPlayer(index);
    // When no player could be created, the seat stays as it was, no event is raised and the caller
    // gets nullptr.
    if (p) {
        setPlayer(p);
    }
    return p;
}

void PlayerSelectScript::refreshAIState() { playerChangedEvent.raise(); }

void PlayerSelectScript::disableInput() {
    if (engine::UiPressArea* area = m_collider.get()) {
        area->setEnabled(false);
    }
}

void PlayerSelectScript::enableInput() {
    if (engine::UiPressArea* area = m_collider.get()) {
        area->setEnabled(true);
    }
}

void PlayerSelectScript::awake() {
    if (!m_collider) {
        m_collider = gameObject().getComponent<engine::UiPressArea>();
    }
    // Valid seats are 0 to 3; an index of 4 is logged and never enters the table.
    if (index >= 0 && index < SEAT_COUNT) {
        s_seats[static_cast<std::size_t>(index)] = this;
    } else {
        engine::log::error("seat control " + gameObject().name() + " has no seat " + std::to_string(index));
    }
}

void PlayerSelectScript::start() {
    // The state tree is built during start-up, which may still be running.
    GameInitialization::initializeWhenDone(this, &PlayerSelectScript::hookStates);
}

void PlayerSelectScript::hookStates() {
    followKeybinding(true);
    followStates(true);
    // Applies the menu setup at once instead of waiting for the next state change.
    onEnterMenus();
}

void PlayerSelectScript::onDestroy() {
    // Clears the entry only if it is still this control's own; another control that has since
    // registered for the seat keeps it.
    if (index >= 0 && index < SEAT_COUNT && s_seats[static_cast<std::size_t>(index)].get() == this) {
        s_seats[static_cast<std::size_t>(index)].reset();
    }
    GameInitialization::removeListenerFromInitialization(this, &PlayerSelectScript::hookStates);
    followStates(false);
    followKeybinding(false);
    if (Player* p = m_player.get()) {
        p->aiControlUsageChanged.remove(this, &PlayerSelectScript::refreshAIState);
    }
}

void PlayerSelectScript::followKeybinding(bool _on) {
    seathooks::followKeybindScreen(this, &PlayerSelectScript::disableInput, &PlayerSelectScript::enableInput, _on);
}

void PlayerSelectScript::followStates(bool _on) {
    seathooks::followStateGroups(this, &PlayerSelectScript::onEnterGameplay, &PlayerSelectScript::onEnterMenus, _on);
}

void PlayerSelectScript::onEnterMenus() {
    // onEnterGameplay may have deactivated the object. The subscriptions last until onDestroy, so
    // a hidden seat still gets this call.
    gameObject().setActive(true);
    enableInput();
    // The match took the characters with it; the seated players stand on the pitch again.
    if (Player* p = player()) {
        p->createCharacter();
    }
}

void PlayerSelectScript::onEnterGameplay() {
    disableInput();
    // A free seat disappears for the match, while a taken one stays visible but ignores presses.
    gameObject().setActive(player() != nullptr);
}

void PlayerSelectScript::describe(engine::FieldVisitor& f) {
    f.field("index", index);
    f.field("m_collider", m_collider);
}
