/*
 * Collects references to what a replay needs from the running match, and copies their current
 * state into plain frames. gather() does the searching once, and capture() then only reads through
 * the stored references, so it can run for every sample.
 */
#include "presentation/ReplayFrame.h"

#include "match/Player.h"
#include "match/Team.h"
#include "match/Teams.h"
#include "physics/BaseCharacter.h"
#include "physics/PhysicsBall.h"
#include "presentation/CameraFollow.h"

#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

ReplayPlacement placementOf(const engine::Transform& _t) { return {_t.localPosition(), _t.localRotation()}; }

ReplayCast ReplayCast::gather() {
    ReplayCast cast;
    for (const auto& team : Teams::teams) {
        if (!team) {
            continue;
        }
        for (Player* p : team->players()) {
            const int seat = p ? p->playerIndex() : -1;
            BaseCharacter* c = p ? p->character() : nullptr;
            // The seat becomes an array index below, so anything outside 0 to SEATS - 1 is dropped
            // here. If two players share a seat, the later one replaces the earlier.
            if (!c || seat < 0 || seat >= ReplayFrame::SEATS) {
                continue;
            }
            const auto s = static_cast<std::size_t>(seat);
            cast.characters[s] = &c->transform();
            cast.animators[s] = c->gameObject().getComponentInChildren<engine::Animator>();
        }
    }
    cast.ball = PhysicsBall::InstanceTransform();
    if (CameraFollow* follow = engine::findObjectOfType<CameraFollow>()) {
        cast.rig = follow->rig();
        cast.camera = follow->cameraTransform();
    }
    return cast;
}

// Whatever has gone since gather() keeps its default values in the frame, and for characters and
// the ball the shown marks stay unset.
ReplayFrame ReplayCast::capture(float _time) const {
    ReplayFrame f;
    f.time = _time;
    for (std::size_t s = 0; s < characters.size(); ++s) {
        if (const engine::Transform* t = characters[s].get()) {
            // Seat 2 sets bit value 4, so seats 0 and 2 together give 5.
            f.seatsShown = static_cast<std::uint8_t>(f.seatsShown | (1u << s));
            f.characters[s] = placementOf(*t);
            if (const engine::Animator* a = animators[s].get()) {
                f.poses[s] = a->moment();
            }
        }
    }
    if (const engine::Transform* t = ball.get()) {
        f.ballShown = true;
        f.ball = placementOf(*t);
    }
    if (const engine::Transform* t = rig.get()) {
        f.rig = placementOf(*t);
    }
    if (const engine::Transform* t = camera.get()) {
        f.camera = placementOf(*t);
    }
    return f;
}
