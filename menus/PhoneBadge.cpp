/*
 * Switches the container on or off by asking PhoneSeats about one seat, once in start and then on
 * each seatsChangedEvent until onDestroy.
 */
#include "menus/PhoneBadge.h"

#include "input/PhoneSeats.h"
#include "menus/PlayerSelectScript.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"

BB_REGISTER_COMPONENT(PhoneBadge)

void PhoneBadge::awake() {
    if (const PlayerSelectScript* seat = gameObject().getComponentInParent<PlayerSelectScript>(true)) {
        playerIndex = seat->index;
    }
}

void PhoneBadge::start() {
    // Remove then add leaves one subscription however often start runs; the direct call covers
    // phones seated earlier.
    PhoneSeats::seatsChangedEvent.remove(this, &PhoneBadge::updateBadge);
    PhoneSeats::seatsChangedEvent.add(this, &PhoneBadge::updateBadge);
    updateBadge();
}

void PhoneBadge::onDestroy() { PhoneSeats::seatsChangedEvent.remove(this, &PhoneBadge::updateBadge); }

void PhoneBadge::updateBadge() {
    // A container that is this component's own object is left alone, so only a separate object is
    // hidden.
    if (engine::GameObject* shown = container.get(); shown && shown != &gameObject()) {
        shown->setActive(PhoneSeats::hasPhone(playerIndex));
    }
}

void PhoneBadge::describe(engine::FieldVisitor& f) {
    f.field("container", container);
    f.field("playerIndex", playerIndex);
}
