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

// A pair of events to two of _self's methods.
template <class T>
void followPair(engine::Event<>& _first, engine::Event<>& _second, T* _self, void (T::*_onFirst)(),
                void (T::*_onSecond)(), bool _on) {
    _first.remove(_self, _onFirst);
    _second.remove(_self, _onSecond);
    if (_on) {
        _first.add(_self, _onFirst);
        _second.add(_self, _onSecond);
    }
}

template <class T>
void followStateGroups(T* _self, void (T::*_onGameplay)(), void (T::*_onMenus)(), bool _on) {
    if (AllStates::gameStateGroup && AllStates::menuStateGroup) {
        followPair(AllStates::gameStateGroup->enterStateEvent, AllStates::menuStateGroup->enterStateEvent, _self,
                   _onGameplay, _onMenus, _on);
    }
}

template <class T>
void followKeybindScreen(T* _self, void (T::*_onEnter)(), void (T::*_onExit)(), bool _on) {
    if (AllStates::keybindState) {
        followPair(AllStates::keybindState->enterStateEvent, AllStates::keybindState->exitStateEvent, _self, _onEnter,
                   _onExit, _on);
    }
}

template <class T>
void followButton(PlayerInput* _input, T* _self, void (T::*_onPress)(), void (T::*_onRelease)(), bool _on) {
    if (_input) {
        followPair(_input->pressedEvent, _input->releasedEvent, _self, _onPress, _onRelease, _on);
    }
}

} // namespace seathooks
