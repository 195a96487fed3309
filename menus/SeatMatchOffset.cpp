/*
 * Moves the widget on this object by matchOffset when gameplay is entered and by the opposite
 * amount when the menus are. The state groups are followed only once GameInitialization reports
 * that start-up is done, and m_moved keeps a repeated notification from shifting the widget twice.
 */
#include "menus/SeatMatchOffset.h"

#include "app/GameInitialization.h"
#include "menus/SeatHooks.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/ui/UiWidget.h"

BB_REGISTER_COMPONENT(SeatMatchOffset)

void SeatMatchOffset::start() { GameInitialization::initializeWhenDone(this, &SeatMatchOffset::hookStates); }

void SeatMatchOffset::hookStates() { follow(true); }

void SeatMatchOffset::onDestroy() {
    // The wait may still be pending here, so it is cancelled before the state groups are let go.
    GameInitialization::removeListenerFromInitialization(this, &SeatMatchOffset::hookStates);
    follow(false);
}

void SeatMatchOffset::follow(bool _on) {
    seathooks::followStateGroups(this, &SeatMatchOffset::onEnterGameplay, &SeatMatchOffset::onEnterMenus, _on);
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

// Adds the same amount to opposite anchors, so the widget moves without being resized: (30, -10)
// adds 30 to left and right and -10 to bottom and top.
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
