#pragma once
// The subscriptions the seat controls' parts share: entering the match states and the menus,
// and a player's button going down and up. Each removes the listener first, so a repeated
// set-up never subscribes twice; `_on` false only removes.
#include "app/AllStates.h"
#include "app/AnyGameState.h"
#include "app/AnyMenuState.h"
#include "app/KeybindState.h"
#include "input/PlayerInput.h"

namespace seathooks {

template <class T>
void followStateGroups(T* _self, void (T::*_onGameplay)(), void (T::*_onMenus)(), bool _on) {
    if (!AllStates::gameStateGroup || !AllStates::menuStateGroup) {
        return;
    }
    engine::Event<>& toGame = AllStates::gameStateGroup->enterStateEvent;
    engine::Event<>& toMenus = AllStates::menuStateGroup->enterStateEvent;
    toGame.remove(_self, _onGameplay);
    toMenus.remove(_self, _onMenus);
    if (_on) {
        toGame.add(_self, _onGameplay);
        toMenus.add(_self, _onMenus);
    }
}

template <class T>
void followKeybindScreen(T* _self, void (T::*_onEnter)(), void (T::*_onExit)(), bool _on) {
    if (!AllStates::keybindState) {
        return;
    }
    engine::Event<>& entered = AllStates::keybindState->enterStateEvent;
    engine::Event<>& left = AllStates::keybindState->exitStateEvent;
    entered.remove(_self, _onEnter);
    left.remove(_self, _onExit);
    if (_on) {
        entered.add(_self, _onEnter);
        left.add(_self, _onExit);
    }
}

template <class T>
void followButton(PlayerInput* _input, T* _self, void (T::*_onPress)(), void (T::*_onRelease)(), bool _on) {
    if (!_input) {
        return;
    }
    _input->pressedEvent.remove(_self, _onPress);
    _input->releasedEvent.remove(_self, _onRelease);
    if (_on) {
        _input->pressedEvent.add(_self, _onPress);
        _input->releasedEvent.add(_self, _onRelease);
    }
}

} // namespace seathooks
