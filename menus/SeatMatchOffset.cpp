#include "menus/SeatMatchOffset.h"

#include "app/AllStates.h"
#include "app/AnyGameState.h"
#include "app/AnyMenuState.h"
#include "app/GameInitialization.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/ui/UiWidget.h"

BB_REGISTER_COMPONENT(SeatMatchOffset)

void SeatMatchOffset::start() { GameInitialization::initializeWhenDone(this, &SeatMatchOffset::hookStates); }

void SeatMatchOffset::hookStates() { follow(true); }

void SeatMatchOffset::onDestroy() {
    GameInitialization::removeListenerFromInitialization(this, &SeatMatchOffset::hookStates);
    follow(false);
}

void SeatMatchOffset::follow(bool _on) {
    if (!AllStates::gameStateGroup || !AllStates::menuStateGroup) {
        return;
    }
    engine::Event<>& toGame = AllStates::gameStateGroup->enterStateEvent;
    engine::Event<>& toMenus = AllStates::menuStateGroup->enterStateEvent;
    toGame.remove(this, &SeatMatchOffset::onEnterGameplay);
    toMenus.remove(this, &SeatMatchOffset::onEnterMenus);
    if (_on) {
        toGame.add(this, &SeatMatchOffset::onEnterGameplay);
        toMenus.add(this, &SeatMatchOffset::onEnterMenus);
    }
}

void SeatMatchOffset::onEnterGameplay() {
    if (!m_moved) {
        m_moved = true;
        shift(matchOffset);
    }
}

void SeatMatchOffset::onEnterMenus() {
    if (m_moved) {
        m_moved = false;
        shift(-matchOffset);
    }
}

void SeatMatchOffset::shift(glm::vec2 _by) {
    engine::UiWidget* w = gameObject().getComponent<engine::UiWidget>();
    if (!w || !w->isAnchored()) {
        return;
    }
    w->leftAnchor.y += _by.x;
    w->rightAnchor.y += _by.x;
    w->bottomAnchor.y += _by.y;
    w->topAnchor.y += _by.y;
    w->updateAnchors();
}

void SeatMatchOffset::describe(engine::FieldVisitor& f) { f.field("matchOffset", matchOffset); }
