/*
 * Moves a character with physics forces and settles its collisions. fixedUpdate drives it along
 * its facing while the button is held and turns it otherwise, under a spin limit that update eases
 * towards a target; round, stun and button events reset that limit. On impact, the velocity stored
 * in the last physics step feeds both the ball kick and the comparison of two characters, where
 * the weaker side may be stunned and the stronger one pushes. runSetup has to run first, since it
 * copies the tuning values those steps read.
 */
#include "physics/PhysicsCharacter.h"

#include "audio/AudioManager.h"
#include "input/PhoneSeats.h"
#include "input/PlayerInput.h"
#include "physics/BaseCharacter.h"
#include "match/GameController.h"
#include "match/GoalTracker.h"
#include "physics/Layers.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include <cmath>
#include <string>

BB_REGISTER_COMPONENT(PhysicsCharacter)

namespace {

// The clamp matters because callers pass a t below 0 for side hits: (0.8, 1, -1.5) gives 0.8, not
// 0.5.
float lerpClamped01(float a, float b, float t) { return a + (b - a) * glm::clamp(t, 0.0f, 1.0f); }

} // namespace

void PhysicsCharacter::describe(engine::FieldVisitor& f) {
    CharacterMovement::describe(f);
    f.field("body", m_body);
    f.field("tenorFloor", tenorFloor);
    f.field("tenorWall", tenorWall);
    f.field("debug", debug);
}

void PhysicsCharacter::awake() {
    stunnedEvent.add(this, &PhysicsCharacter::onStunned);
    stunEndEvent.add(this, &PhysicsCharacter::onStunEnd);
    GameController::roundStartedEvent.add(this, &PhysicsCharacter::onRoundStart);
    GameController::roundEndedEvent.add(this, &PhysicsCharacter::onRoundEnd);
    if (!m_body) {
        // The body may sit on a parent object. It has to be found before runSetup(), which writes
        // the mass and drag to it.
        m_body = gameObject().getComponentInParent<engine::Rigidbody>(true);
        if (!m_body) {
            engine::log::error("character " + gameObject().name() + " has no rigid body; it cannot move");
        }
    }
    runSetup();
    CharacterMovement::awake();
}

void PhysicsCharacter::onDestroy() {
    GameController::roundStartedEvent.remove(this, &PhysicsCharacter::onRoundStart);
    GameController::roundEndedEvent.remove(this, &PhysicsCharacter::onRoundEnd);
    CharacterMovement::onDestroy();
}

// Copies the tuning table into this character. A later change to a value copied here reaches the
// character only when this runs again.
void PhysicsCharacter::runSetup() {
    minStunForce = PhysicsSettings::minStunForce;
    maxStunForce = PhysicsSettings::maxStunForce;
    stunRotateSpeedLimit = PhysicsSettings::stunRotateSpeedLimit;
    minRotateSpeedLimit = PhysicsSettings::minRotateSpeedLimit;
    maxRotateSpeedLimit = PhysicsSettings::maxRotateSpeedLimit;
    rotationSlowDown = PhysicsSettings::rotationSlowDown;
    setColliderMaterial(tenorFloor.get(), PhysicsSettings::tenorFloorDynamiceFriction,
                        PhysicsSettings::tenorFloorStaticFriction, PhysicsSettings::tenorFloorBounciness);
    setColliderMaterial(tenorWall.get(), PhysicsSettings::tenorDynamiceFriction, PhysicsSettings::tenorStaticFriction,
                        PhysicsSettings::tenorBounciness);
    bumpMinForce = PhysicsSettings::bumpMinForce;
    bumpMaxForce = PhysicsSettings::bumpMaxForce;
    bumpMaxForceTenor = PhysicsSettings::bumpMaxForceTenor;
    bumpMinForceTenor = PhysicsSettings::bumpMinForceTenor;
    moveForce = PhysicsSettings::moveForce;
    rotateForce = PhysicsSettings::rotateForce;
    velocityForceMultiplierTenor = PhysicsSettings::velocityForceMultiplierTenor;
    velocityForceMultiplierBall = PhysicsSettings::velocityForceMultiplierBall;
    ballMode = PhysicsSettings::ballForceMode;
    tenorMode = PhysicsSettings::tenorForceMode;
    if (engine::Rigidbody* body = m_body.get()) {
        body->setMass(PhysicsSettings::tenorMass);
        body->setDrag(PhysicsSettings::tenorDrag);
        body->setAngularDrag(PhysicsSettings::tenorAngularDrag);
    }
}

void PhysicsCharacter::setColliderMaterial(engine::Collider* _collider, float _dynFrict, float _staticFrict,
                                           float _bounciness) {
    if (!_collider) {
        return;
    }
    engine::PhysicMaterial& m = _collider->material();
    m.dynamicFriction = _dynFrict;
    m.staticFriction = _staticFrict;
    m.bounciness = _bounciness;
}

void PhysicsCharacter::onRoundStart() {
    setRotateSpeed(maxRotateSpeedLimit);
    // setRotateSpeed put both speeds at the maximum. Lowering only the target afterwards lets
    // update() slow the turn gradually; in the opposite order the target would be overwritten.
    targetRotationSpeed = minRotateSpeedLimit;
    roundActive = true;
}

void PhysicsCharacter::onRoundEnd() {
    setRotateSpeed(0.0f);
    roundActive = false;
}

void PhysicsCharacter::onStunned() {
    if (engine::Collider* floor = tenorFloor.get()) {
        // A stunned character slides further.
        floor->material().dynamicFriction = PhysicsSettings::tenorFloorDynamiceFriction * STUNNED_FRICTION_FACTOR;
    }
    // Target and current speed become equal here, so update() leaves the limit alone during the
    // stun.
    setRotateSpeed(stunRotateSpeedLimit);
}

void PhysicsCharacter::onStunEnd() {
    if (engine::Collider* floor = tenorFloor.get()) {
        floor->material().dynamicFriction = PhysicsSettings::tenorFloorDynamiceFriction;
    }
    setRotateSpeed(maxRotateSpeedLimit);
    targetRotationSpeed = minRotateSpeedLimit;
    // Carry on turning the way the hit left the character spinning.
    if (const engine::Rigidbody* body = m_body.get()) {
        // With no spin about y at all, the previous turning direction stays.
        const float spin = body->angularVelocity().y;
        if (spin > 0.0f) {
            setTurningClockwise(true);
        } else if (spin < 0.0f) {
            setTurningClockwise(false);
        }
    }
}

// Sets the speed without easing, on the body as well. update() changes only currentRotationSpeed,
// which reaches the body the next time rotate() runs.
void PhysicsCharacter::setRotateSpeed(float _t) {
    targetRotationSpeed = _t;
    currentRotationSpeed = _t;
    if (engine::Rigidbody* body = m_body.get()) {
        body->setMaxAngularVelocity(_t);
    }
}

void PhysicsCharacter::resetMovement() {
    CharacterMovement::resetMovement();
    if (engine::Rigidbody* body = m_body.get()) {
        body->setVelocity(glm::vec3(0.0f));
        body->setAngularVelocity(glm::vec3(0.0f));
    }
    // The body's own limit keeps what onStunEnd set during the reset.
    currentRotationSpeed = minRotateSpeedLimit;
    targetRotationSpeed = minRotateSpeedLimit;
}

void PhysicsCharacter::buttonPressed() {
    // While the button is down fixedUpdate does not call rotate(), so the body keeps this limit
    // instead of the eased one.
    setRotateSpeed(stunRotateSpeedLimit);
    CharacterMovement::buttonPressed();
}

void PhysicsCharacter::buttonReleased() {
    if (enabled()) {
        setRotateSpeed(maxRotateSpeedLimit);
        targetRotationSpeed = minRotateSpeedLimit;
    } else {
        // A disabled character gets a limit of 0, so releasing the button cannot set it turning
        // again.
        setRotateSpeed(0.0f);
    }
    CharacterMovement::buttonReleased();
}

void PhysicsCharacter::onDisable() {
    // A pause keeps the spin limit.
    if (!GameController::paused()) {
        setRotateSpeed(0.0f);
    }
    CharacterMovement::onDisable();
}

void PhysicsCharacter::update() {
    // The step is scaled by frame time: with a slow-down of 10 and a frame of 0.02 s, the speed
    // moves by 0.2 and stops exactly at the target.
    currentRotationSpeed =
        engine::moveTowards(currentRotationSpeed, targetRotationSpeed, rotationSlowDown * engine::Time::deltaTime());
    CharacterMovement::update();
}

void PhysicsCharacter::fixedUpdate() {
    if (buttonDown) {
        move();
    } else {
        rotate();
    }
    // Collision handling uses this stored velocity, because the body's own may already have been
    // changed by the impact.
    if (const engine::Rigidbody* body = m_body.get()) {
        m_lastFrameVelocity = body->velocity();
    }
}

void PhysicsCharacter::move() {
    engine::Rigidbody* body = m_body.get();
    if (isStunned() || !body) {
        return;
    }
    // Stops any spin at once, then drives along the facing.
    body->addTorque(getForceNeededToTarget(body->angularVelocity(), glm::vec3(0.0f)), engine::ForceMode::VelocityChange);
    // Acceleration mode ignores mass, so changing the tuned mass does not change how fast a
    // character picks up speed.
    body->addForce(transform().forward() * moveForce, engine::ForceMode::Acceleration);
}

void PhysicsCharacter::rotate() {
    engine::Rigidbody* body = m_body.get();
    if (isStunned() || !body) {
        return;
    }
    // The torque below adds spin in every physics step, so this limit is what holds the turn to
    // the eased speed.
    body->setMaxAngularVelocity(currentRotationSpeed);
    // A positive turn about +y is clockwise seen from above.
    body->addTorque(glm::vec3(0.0f, 1.0f, 0.0f) * dirMultiplier * rotateForce, engine::ForceMode::VelocityChange);
}

void PhysicsCharacter::onCollisionEnter(const engine::Collision& _c) {
    // Outside a round, contacts make no sound and cause no kick, stun or push.
    if (!roundActive) {
        return;
    }
    switch (_c.layer) {
    case Layers::Tenors:
        AudioManager::playEffectAt(AudioID::Bump2, transform().position());
        // Only the first contact point counts, so a touch at several points is not added up.
        if (!_c.contacts.empty() && _c.collider) {
            handleContactToTenor(_c.contacts.front(), *_c.collider);
        }
        break;
    case Layers::Ball:
        AudioManager::playEffectAt(AudioID::BallKick, transform().position());
        // Two touches of the ball in one rendered frame kick once.
        if (lastContactFrame != engine::Time::frameCount()) {
            lastContactFrame = engine::Time::frameCount();
            handleCollision(_c, bumpMinForce, bumpMaxForce, velocityForceMultiplierBall);
        }
        break;
    default:
        AudioManager::playEffectAt(AudioID::Bump3, transform().position());
        break;
    }
}

void PhysicsCharacter::handleCollision(const engine::Collision& _c, float _bumpMin, float _bumpMax,
                                       float _velocityForceMultiplier) {
    if (_c.contacts.empty()) {
        return;
    }
    handleContact(_c.contacts.front(), _c.rigidbody, _bumpMin, _bumpMax, _velocityForceMultiplier);
}

void PhysicsCharacter::handleContact(const engine::ContactPoint& _contactPoint, engine::Rigidbody* _ballBody,
                                     float _bumpMin, float _bumpMax, float _velocityForceMultiplier) {
    const engine::Transform& self = transform();
    // In local space +z is the facing, so this unit vector tells where on the character the touch
    // was. A z of 0 or less means beside or behind, and such a touch does not kick.
    const glm::vec3 n = engine::normalizedSafe(self.inverseTransformPoint(_contactPoint.point));
    if (n.z <= 0.0f || isStunned()) {
        return;
    }
    // Only a kick with the button held changes the last kicker; a ball bouncing off a turning
    // character leaves it as it was.
    if (buttonDown) {
        GoalTracker::lastKicked = &transform();
    }
    if (PhoneSeats::anyPhone()) {
        // The kicker's phone feels the kick.
        const BaseCharacter* base = gameObject().getComponentInParent<BaseCharacter>(true);
        if (const PlayerInput* seat = base ? base->input.get() : nullptr) {
            PhoneSeats::buzzKick(seat->playerIndex);
        }
    }
    // A ball met dead ahead gets the full kick (t = 1), one met at the side none; the bump
    // between characters below is weighed differently on purpose.
    const float t = (0.5f - std::abs(n.x)) * 2.0f;
    // For a sideways share n.x of 0, t is 1; for 0.25 it is 0.5. From 0.5 on, t is 0 or less and
    // the clamp leaves the minimum force.
    const glm::vec3 kick = self.forward() * lerpClamped01(_bumpMin, _bumpMax, t);
    // The running speed counts even for an off-centre hit: its share falls from 1 to no less than
    // 0.7.
    const glm::vec3 vel = m_lastFrameVelocity * _velocityForceMultiplier * lerpClamped01(0.7f, 1.0f, t);
    if (!_ballBody) {
        return;
    }
    if (ballMode == PhysicsSettings::AddForceMode::directForce) {
        const glm::vec3 centre = self.position();
        // Both points are put at the same height, so the direction is purely horizontal and the
        // kick is not aimed up or down by where the ball was touched.
        const glm::vec3 d = engine::normalizedSafe(glm::vec3(_contactPoint.point.x, 0.5f, _contactPoint.point.z) -
                                                   glm::vec3(centre.x, 0.5f, centre.z));
        // The part of kick and velocity along d is applied, then the velocity once more. With d =
        // (0, 0, 1), kick 4 and velocity 3 along z, the impulse is 7 + 3 = 10. It acts on the
        // centre of mass and adds no spin, unlike the branch below.
        _ballBody->addForce(d * glm::dot(d, kick + vel) + vel, engine::ForceMode::Impulse);
    } else {
        _ballBody->addForceAtPosition(kick + vel, _contactPoint.point, engine::ForceMode::Impulse);
    }
}

// Measures how hard one side of a bump presses towards the contact point. It serves both sides,
// and the bump forces come from this character in either case.
float PhysicsCharacter::getForce(engine::Transform& _player, const engine::ContactPoint& _contactPoint) {
    const bool self = &_player == &transform();
    if (self && isStunned()) {
        return 0.0f;
    }
    // The other side may have no PhysicsCharacter; it then counts as standing still with its
    // button up.
    const PhysicsCharacter* pc = self ? this : _player.gameObject().getComponent<PhysicsCharacter>();
    const glm::vec3 n = engine::normalizedSafe(_player.inverseTransformPoint(_contactPoint.point));
    if (n.z <= 0.0f) {
        return 0.0f;
    }
    // Unlike the ball's kick, a head-on bump only reaches t = 0.5: characters shove each other
    // with at most the midpoint of their bump forces, so a charge never hits as hard as a kick.
    const float t = 0.5f - 2.0f * std::abs(n.x);
    // An n.x of 0 gives t = 0.5 and 0.1 gives 0.3; from 0.25 on only the minimum force is left.
    const glm::vec3 kick = _player.forward() * lerpClamped01(bumpMinForceTenor, bumpMaxForceTenor, t);
    const glm::vec3 velocity = pc ? pc->lastFrameVelocity() : glm::vec3(0.0f);
    const glm::vec3 vel = velocity * velocityForceMultiplierTenor * lerpClamped01(0.8f, 1.0f, t);
    glm::vec3 total = kick + vel;
    if (!pc || !pc->buttonDown) {
        // Without the button held a character presses with a fifth of its strength: 10 becomes 2.
        total *= 0.2f;
    }
    if (self) {
        // Kept for the direct push in handleContactToTenor. The early returns above leave an older
        // value here, but they also return 0, which cancels that push.
        myForce = vel;
    }
    // Only the part aimed at the contact counts, so the result is a signed number that can be
    // compared between the two sides.
    return glm::dot(total, engine::normalizedSafe(_contactPoint.point - _player.position()));
}

void PhysicsCharacter::handleContactToTenor(const engine::ContactPoint& _contactPoint, engine::Collider& _other) {
    const glm::vec3 p = _contactPoint.point;
    // All three components of the position are subtracted.
    const glm::vec3 dir = engine::normalizedSafe(glm::vec3(p.x, 0.0f, p.z) - transform().position());
    // The other character's root: the collider normally sits on it.
    PhysicsCharacter* other = _other.gameObject().getComponentInParent<PhysicsCharacter>(true);
    engine::Transform& otherTransform = other ? other->transform() : _other.transform();
    // Each call settles this character's side only: it is stunned if it is weaker, otherwise it
    // pushes. The other one is never stunned here.
    const float f = getForce(transform(), _contactPoint);
    const float f2 = getForce(otherTransform, _contactPoint);
    if (debug) {
        engine::log::info(std::to_string(f) + "/" + std::to_string(f2));
    }
    if (f < f2 || isStunned()) {
        float rel = f2 - f;
        if (debug) {
            engine::log::info("relative stun" + std::to_string(rel));
        }
        if (isStunned()) {
            // A character already stunned has f = 0, so rel is the full f2; halving it means a
            // further hit of 8 counts as 4.
            rel *= 0.5f;
            if (debug) {
                engine::log::info("reduced relative stun" + std::to_string(rel));
            }
        }
        // Smaller differences end without a stun, and without a push either, because of the return
        // below.
        if (rel > minStunForce) {
            // Set before stun(), so the point of the hit is already known when the stun begins.
            setStunPoint(transform().inverseTransformPoint(p));
            // A difference of 6 with a maximum of 12 gives strength 0.5. Nothing caps it at 1
            // here, and a maximum of 0 gives 1 instead of a division by zero.
            stun(maxStunForce != 0.0f ? rel / maxStunForce : 1.0f);
        }
        return;
    }
    // If the collider reports no body, the body the other character found for itself is used.
    engine::Rigidbody* otherBody = _other.attachedRigidbody();
    if (!otherBody && other) {
        otherBody = other->m_body.get();
    }
    if (otherBody) {
        if (tenorMode == PhysicsSettings::AddForceMode::directForce) {
            // Two directions are added, so a run straight at the contact doubles the push: f = 3
            // gives 6. The height is dropped before the length is limited, so the limit applies to
            // the horizontal push.
            glm::vec3 force = (engine::normalizedSafe(myForce) + dir) * f;
            force.y = 0.0f;
            if (glm::length(force) > MAX_TENOR_IMPULSE) {
                force = glm::normalize(force) * MAX_TENOR_IMPULSE;
            }
            otherBody->addForce(force, engine::ForceMode::Impulse);
        } else {
            otherBody->addForceAtPosition(engine::normalizedSafe(dir) * f, p, engine::ForceMode::Impulse);
        }
    }
    // Reached only when this character was not the weaker side, and also when there was no body to
    // push.
    if (buttonDown) {
        push();
    }
}
