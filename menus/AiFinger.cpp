/*
 * Animates a finger that hovers over a computer-played seat and dips when the computer presses.
 * The seat's change event decides whether the finger joins or leaves, and the joined player's
 * button events switch it between hovering and pressing. These handlers only set a target position
 * and scale; update() moves towards them frame by frame. m_joinedPlayer records whose button is
 * being followed, so that the listeners can be taken off again.
 */
#include "menus/AiFinger.h"

#include "input/PlayerInput.h"
#include "match/Player.h"
#include "menus/PlayerSelectScript.h"
#include "menus/SeatHooks.h"
#include "uikit/DisplaySize.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/Unattended.h"

#include <glm/geometric.hpp>

BB_REGISTER_COMPONENT(AiFinger)

namespace {

// Lands exactly on the target instead of overshooting: from 0 to 10 in steps of 4 gives 4, 8, 10.
// A zero distance returns early, as dividing by it would give NaN.
glm::vec3 moveTowards(glm::vec3 _from, glm::vec3 _to, float _maxStep) {
    const glm::vec3 d = _to - _from;
    const float length = glm::length(d);
    return length <= _maxStep || length <= 0.0f ? _to : _from + d / length * _maxStep;
}

} // namespace

void AiFinger::awake() {
    if (!m_playerSelect) {
        m_playerSelect = gameObject().getComponentInParent<PlayerSelectScript>(true);
    }
    if (!moveTransform) {
        moveTransform = &gameObject();
    }
    // Comes after moveTransform is settled, because the default is its first child. Without
    // children the same object is both moved and scaled.
    if (!spriteTransform) {
        engine::Transform& t = moveTransform->transform();
        spriteTransform = t.childCount() > 0 ? &t.child(0)->gameObject() : moveTransform.get();
    }
}

void AiFinger::start() {
    if (PlayerSelectScript* seat = m_playerSelect.get()) {
        seat->playerChangedEvent.remove(this, &AiFinger::updateByPlayerState);
        seat->playerChangedEvent.add(this, &AiFinger::updateByPlayerState);
    }
    // Off screen from the first frame; it only ever moves in from there.
    if (engine::GameObject* out = outPosition.get(); out && moveTransform) {
        moveTransform->transform().setPosition(out->transform().position());
    }
    // The seat may have been given to the computer before this listener was added, so the present
    // state is read once by hand.
    updateByPlayerState();
}

void AiFinger::onDestroy() {
    if (PlayerSelectScript* seat = m_playerSelect.get()) {
        seat->playerChangedEvent.remove(this, &AiFinger::updateByPlayerState);
    }
    follow(m_joinedPlayer.get(), false);
}

void AiFinger::updateByPlayerState() {
    PlayerSelectScript* seat = m_playerSelect.get();
    // An empty seat and one played by a person are treated alike: the finger leaves.
    Player* p = seat ? seat->player() : nullptr;
    if (p && p->aiControlled()) {
        join(*p);
    } else {
        leave();
    }
}

void AiFinger::follow(Player* _player, bool _on) {
    seathooks::followButton(_player ? _player->input.get() : nullptr, this, &AiFinger::onPress, &AiFinger::onRelease,
                            _on);
}

void AiFinger::join(Player& _player) {
    if (m_joinedPlayer.get() != &_player) {
        // The old player's button has to be released before m_joinedPlayer is overwritten, or its
        // presses would go on moving this finger.
        follow(m_joinedPlayer.get(), false);
    }
    follow(&_player, true); // never doubled
    m_joinedPlayer = &_player;
    aimAt(inPositionPulledBack, SCALE_HOVERING);
}

void AiFinger::leave() {
    follow(m_joinedPlayer.get(), false);
    m_joinedPlayer.reset();
    aimAt(outPosition, SCALE_HOVERING);
}

void AiFinger::onPress() { aimAt(inPosition, SCALE_PRESSED); }

void AiFinger::onRelease() { aimAt(inPositionPulledBack, SCALE_HOVERING); }

void AiFinger::aimAt(const engine::Ref<engine::GameObject>& _marker, glm::vec3 _scale) {
    targetScale = _scale;
    // The marker's position is read once, here; a marker that moves later is not followed until
    // the next call. With no marker the old target position stays while the scale still changes.
    if (const engine::GameObject* marker = _marker.get()) {
        targetPosition = marker->transform().position();
    }
}

void AiFinger::update() {
    if (engine::Unattended::on()) {
        return; // nobody sees it move
    }
    const float dt = engine::Time::deltaTime();
    if (engine::GameObject* sprite = spriteTransform.get()) {
        engine::Transform& t = sprite->transform();
        t.setLocalScale(moveTowards(t.localScale(), targetScale, MOVE_SPEED * dt));
    }
    if (engine::GameObject* moving = moveTransform.get()) {
        engine::Transform& t = moving->transform();
        // Scales the speed with the display: at a height of 600 it is 6 * 300 = 1800 units a
        // second, or 30 per frame at 60 frames a second.
        const float halfHeight = 0.5f * static_cast<float>(DisplaySize::instance().heightInt);
        t.setPosition(moveTowards(t.position(), targetPosition, MOVE_SPEED * halfHeight * dt));
    }
}

void AiFinger::describe(engine::FieldVisitor& f) {
    f.field("m_playerSelect", m_playerSelect);
    f.field("moveTransform", moveTransform);
    f.field("spriteTransform", spriteTransform);
    f.field("inPosition", inPosition);
    f.field("outPosition", outPosition);
    f.field("inPositionPulledBack", inPositionPulledBack);
}
