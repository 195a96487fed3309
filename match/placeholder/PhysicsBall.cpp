// STAND-IN until the ball lands; see PhysicsBall.h.
#include "match/placeholder/PhysicsBall.h"

#include "match/GameController.h"
#include "match/GoalTracker.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Find.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Template.h"
#include "engine/physics/Rigidbody.h"

BB_REGISTER_COMPONENT(PhysicsBall)

engine::Transform* PhysicsBall::InstanceTransform() {
    PhysicsBall* ball = s_instance.get();
    return ball ? &ball->transform() : nullptr;
}

// Null without a live ball, and also for a ball that has no Rigidbody.
engine::Rigidbody* PhysicsBall::InstanceBody() {
    PhysicsBall* ball = s_instance.get();
    return ball ? ball->body.get() : nullptr;
}

// The result is not needed: the template stays in Resources, where createBall gets it by the same
// path.
void PhysicsBall::cacheBallTemplate() { engine::Resources::load(BALL_PATH); }

void PhysicsBall::createBall() {
    // Resources keeps loaded templates for the engine's life; no pointer of our own to go stale.
    engine::Template* ballTemplate = engine::Resources::load(BALL_PATH);
    // The origin plus half the up vector: (0, 0.5, 0).
    const glm::vec3 spot = glm::vec3(0.0f) + glm::vec3(0.0f, 1.0f, 0.0f) * 0.5f;
    engine::GameObject* ball = nullptr;
    if (ballTemplate) {
        ball = engine::instantiate(*ballTemplate, spot, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    } else {
        // No template: a bare ball still lets the match run and score.
        engine::log::warning(std::string("no ball template \"") + BALL_PATH + "\"; using a bare ball");
        ball = engine::createObject("Ball");
        // awake records the current position as the origin, so the ball is placed before
        // PhysicsBall is added.
        ball->transform().setPosition(spot);
        ball->addComponent<GoalTracker>();
        ball->addComponent<PhysicsBall>();
    }
    // Both references are set before the event, so a listener can already reach the ball through
    // them.
    s_object = ball;
    s_instance = ball->getComponent<PhysicsBall>();
    ballCreatedEvent.raise();
}

void PhysicsBall::destroyBall() {
    if (engine::GameObject* ball = s_object.get()) {
        engine::destroy(ball);
    }
    // Cleared at once, so Instance() gives null without waiting for the object to be removed.
    s_object.reset();
    s_instance.reset();
}

void PhysicsBall::awake() {
    // May stay null, as on the bare ball; onPrepare then just moves the object.
    body = gameObject().getComponentInChildren<engine::Rigidbody>(true);
    origin = transform().position();
    GameController::preRoundEvent.add(this, &PhysicsBall::onPrepare);
}

void PhysicsBall::onDestroy() {
    GameController::preRoundEvent.remove(this, &PhysicsBall::onPrepare);
    ballDestroyedEvent.raise();
}

// Runs before a round: stops the ball and puts it back at its origin, so motion from the last
// round does not carry over.
void PhysicsBall::onPrepare() {
    if (engine::Rigidbody* b = body.get()) {
        b->setVelocity(glm::vec3(0.0f));
        b->setAngularVelocity(glm::vec3(0.0f));
    }
    transform().setPosition(origin);
}
