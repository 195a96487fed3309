#pragma once
// The one-button control model of a character: while the button is up the character spins on
// the spot in its turning direction, while it is held it drives ahead, and every release (unless
// stunned) reverses the spin. A stun freezes both for a time that grows with the hit; a push is
// the short stun a character takes after shoving another one.
//
// This class holds the model only; PhysicsCharacter turns it into forces.
#include "engine/core/Component.h"
#include "engine/core/Event.h"

#include <glm/vec3.hpp>

class CharacterMovement : public engine::Component {
public:
    // Direction code of the last stun (0 to 3, see setStunPoint) or -1 after a push; the
    // character animation picks its reaction by it.
    int stunDirection = 0;

    engine::Event<> pushEvent;
    engine::Event<> stunnedEvent;
    engine::Event<> stunEndEvent;

    // The button as far as movement is concerned.
    bool buttonDown = false;
    // Seen from above. dirMultiplier is +1 clockwise, -1 counter-clockwise.
    bool isTurningClockwise = true;
    float dirMultiplier = 1.0f;

    // Stun time still to run, seconds.
    float stunLeft = 0.0f;
    // A push lasts minStunTime; a stun lasts between the two (template data).
    float minStunTime = 0.15f;
    float maxStunTime = 1.0f;

    bool isStunned() const { return m_isStunned; }

    // Pre-round: ends any stun (stunEndEvent fires regardless) and sets the turning direction
    // from the spawn position, so mirrored spawns spin in mirrored senses.
    virtual void resetMovement();
    virtual void buttonPressed();
    // Ignored entirely while the component is disabled.
    virtual void buttonReleased();

    // A stun of minStunTime with code -1; fires pushEvent.
    void push();
    // _duration is the fraction (clamped to 0..1) of the way from minStunTime to maxStunTime.
    // A stun during a stun restarts the countdown with the new length.
    void stun(float _duration);
    // Direction code from a contact point in the character's own frame (x right, z forward).
    void setStunPoint(const glm::vec3& _relativePoint);
    // The code setStunPoint gives for a point (y ignored).
    static int stunDirectionFor(const glm::vec3& _relativePoint);

    void awake() override;
    void onDestroy() override;
    void update() override;
    void onEnable() override;
    // Ends a stun silently: no event fires.
    void onDisable() override;
    void describe(engine::FieldVisitor& f) override;
    std::string_view typeName() const override { return "CharacterMovement"; }

protected:
    void setStunned(bool _stunned) { m_isStunned = _stunned; }
    void setTurningClockwise(bool _clockwise);

private:
    bool m_isStunned = false;
};
