#pragma once
// The movement component every playable character carries: turns the one-button model into
// forces on the character's body (a spin while the button is up, a straight drive while it is
// held) and settles contacts: a kick on the ball by where it was hit and how fast the character
// moved, and a bump between two characters in which the stronger one shoves and the weaker one
// may be stunned. "Tenor" is the game's word for a character.
//
// Tuning values are copied from PhysicsSettings when the character is made; each character has
// its own copies of its two collider materials.
#include "physics/CharacterMovement.h"
#include "physics/PhysicsSettings.h"

#include "engine/core/Collision.h"
#include "engine/core/Ref.h"

#include <glm/vec3.hpp>

namespace engine {
class Collider;
class Rigidbody;
class Transform;
} // namespace engine

class PhysicsCharacter : public CharacterMovement {
public:
    // A shove on another character is never longer than this.
    static constexpr float MAX_TENOR_IMPULSE = 1500.0f;
    // While stunned the floor collider slides on this share of its friction.
    static constexpr float STUNNED_FRICTION_FACTOR = 0.8f;

    // Template references.
    engine::Ref<engine::Rigidbody> m_body;
    float moveForce = 0.0f;
    float rotateForce = 0.0f;
    engine::Ref<engine::Collider> tenorFloor;
    engine::Ref<engine::Collider> tenorWall;
    // The spin limit now in force, radians per second.
    float currentRotationSpeed = 0.0f;
    float bumpMaxForce = 0.0f;
    float bumpMinForce = 0.0f;
    float velocityForceMultiplierBall = 0.0f;
    float maxStunForce = 0.0f;
    float minStunForce = 0.0f;
    float bumpMaxForceTenor = 0.0f;
    float bumpMinForceTenor = 0.0f;
    float rotationSlowDown = 0.0f;
    float velocityForceMultiplierTenor = 0.0f;
    // Writes the bump evaluation to the log (template data).
    bool debug = false;
    float stunRotateSpeedLimit = 0.0f;
    float minRotateSpeedLimit = 0.0f;
    float maxRotateSpeedLimit = 0.0f;
    // The velocity part of this character's own bump at the last character contact.
    glm::vec3 myForce{0.0f};
    float targetRotationSpeed = 0.0f;
    // Between round start and round end; contacts are ignored otherwise.
    bool roundActive = false;
    PhysicsSettings::AddForceMode ballMode = PhysicsSettings::DEFAULT_BALL_BUMP_FORCE;
    PhysicsSettings::AddForceMode tenorMode = PhysicsSettings::DEFAULT_TENOR_BUMP_FORCE;
    // Rendered frame of the last ball kick: one kick per frame.
    int lastContactFrame = -1;

    // The body's velocity as read at the end of the last physics-step handler, before that
    // step's forces acted.
    const glm::vec3& lastFrameVelocity() const { return m_lastFrameVelocity; }

    void runSetup();
    static void setColliderMaterial(engine::Collider* _collider, float _dynFrict, float _staticFrict,
                                    float _bounciness);
    void onRoundStart();
    void onRoundEnd();
    void onStunned();
    void onStunEnd();
    // Sets the spin limit at once (current, target and the body's limit).
    void setRotateSpeed(float _t);
    void move();
    void rotate();
    static glm::vec3 getForceNeededToTarget(const glm::vec3& _current, const glm::vec3& _target) {
        return _target - _current;
    }

    void handleCollision(const engine::Collision& _c, float _bumpMin, float _bumpMax, float _velocityForceMultiplier);
    // A kick on the ball whose body is _ballBody.
    void handleContact(const engine::ContactPoint& _contactPoint, engine::Rigidbody* _ballBody, float _bumpMin,
                       float _bumpMax, float _velocityForceMultiplier);
    // A contact with another character through its collider _other.
    void handleContactToTenor(const engine::ContactPoint& _contactPoint, engine::Collider& _other);
    // Bump strength of the character at _player towards the contact, with this character's tuning.
    float getForce(engine::Transform& _player, const engine::ContactPoint& _contactPoint);

    void resetMovement() override;
    void buttonPressed() override;
    void buttonReleased() override;

    void awake() override;
    void onDestroy() override;
    void update() override;
    void fixedUpdate() override;
    void onDisable() override;
    void onCollisionEnter(const engine::Collision& _c) override;
    void describe(engine::FieldVisitor& f) override;
    std::string_view typeName() const override { return "PhysicsCharacter"; }

private:
    glm::vec3 m_lastFrameVelocity{0.0f};
};
