/*
 * Turns the collisions and stun events of one object into onKick, onBump and onStun calls on the
 * simulator. attach sets the seat and the simulator, and the seat then decides how a contact
 * counts: below 0 as a kick, otherwise as a possible bump. Without a simulator the handlers count
 * nothing.
 */
#include "scripted/SimulationProbe.h"

#include "scripted/MatchSimulator.h"
#include "physics/Layers.h"
#include "engine/physics/Rigidbody.h"
#include "physics/CharacterMovement.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"

BB_REGISTER_COMPONENT(SimulationProbe)

SimulationProbe* SimulationProbe::attach(engine::GameObject& _object, int _seat, MatchSimulator& _simulator) {
    SimulationProbe* probe = _object.getComponent<SimulationProbe>();
    if (!probe) {
        probe = _object.addComponent<SimulationProbe>();
    }
    probe->seat = _seat;
    probe->simulator = &_simulator;
    // Uses the seat just set: a probe attached again with a negative seat also stops listening for
    // stuns.
    probe->watchStuns(_seat >= 0);
    return probe;
}

void SimulationProbe::watchStuns(bool _watch) {
    if (CharacterMovement* movement = gameObject().getComponentInChildren<CharacterMovement>(true)) {
        if (_watch) {
            movement->stunnedEvent.add(this, &SimulationProbe::onStunned);
        } else {
            movement->stunnedEvent.remove(this, &SimulationProbe::onStunned);
        }
    }
}

void SimulationProbe::onStunned() {
    if (MatchSimulator* s = simulator.get()) {
        s->onStun();
    }
}

// Takes the listener off the movement component, which would otherwise still hold a pointer to
// this probe.
void SimulationProbe::onDestroy() { watchStuns(false); }

void SimulationProbe::onCollisionEnter(const engine::Collision& _collision) {
    MatchSimulator* s = simulator.get();
    if (!s || _collision.layer != Layers::Tenors) {
        return;
    }
    if (seat < 0) {
        s->onKick(); // a character touched the ball
        return;
    }
    // Both characters hear of the same contact: the lower seat counts it.
    const SimulationProbe* other = _collision.rigidbody ? _collision.rigidbody->gameObject().getComponent<SimulationProbe>() : nullptr;
    // When seats 1 and 3 meet, seat 1's probe sees the higher seat and counts, while seat 3's sees
    // the lower one and does not. A character without a probe counts for nothing.
    if (other && other->seat > seat) {
        s->onBump();
    }
}
