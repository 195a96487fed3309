/*
 * Chooses the ball template at start-up and manages the single live ball through static
 * references. createBall instantiates the template, or builds a bare ball, fills the references
 * and then raises ballCreatedEvent; destroyBall clears them without waiting for the object's
 * destruction. The ball itself listens for the pre-round event to return to its origin, and
 * registers as a camera target for as long as it exists. The template has to be prepared before
 * createBall for the tuned values to reach the new ball.
 */
#include "physics/PhysicsBall.h"

#include "app/StartupPlaceholders.h"
#include "match/GameController.h"
#include "match/GoalTracker.h"
#include "physics/Layers.h"
#include "physics/OptionSwitches.h"
#include "physics/PhysicsSettings.h"
#include "presentation/CameraFollow.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

BB_REGISTER_COMPONENT(PhysicsBall)

namespace {

// Shared by the template, the bare ball and setup(), so all three get the same tuned values.
void applyBallValues(engine::Rigidbody& _body) {
    _body.setMaxAngularVelocity(PhysicsSettings::ballMaxAngularVelocity);
    _body.setMass(PhysicsSettings::ballMass);
    _body.setAngularDrag(PhysicsSettings::ballAngularDrag);
    _body.setDrag(PhysicsSettings::ballDrag);
}

} // namespace

void PhysicsBall::describe(engine::FieldVisitor& f) { f.field("body", body); }

PhysicsBall* PhysicsBall::Instance() { return s_instance.get(); }
engine::Transform* PhysicsBall::InstanceTransform() { return s_transform.get(); }
engine::Rigidbody* PhysicsBall::InstanceBody() { return s_body.get(); }
engine::GameObject* PhysicsBall::objectInstance() { return s_object.get(); }

engine::Template* PhysicsBall::ballTemplate() { return engine::Resources::load(s_templatePath); }

void PhysicsBall::cacheBallTemplate() {
    if (PhysicsSettings::useLowQualityBall == BooleanAsEnum::True) {
        // The low-detail ball carries its own body values.
        s_templatePath = LOW_QUALITY_BALL_PATH;
        // The result is dropped on purpose: the call loads the template now instead of when the
        // match starts.
        ballTemplate();
        return;
    }
    s_templatePath = BALL_PATH;
    engine::Template* tpl = ballTemplate();
    if (!tpl) {
        return;
    }
    // The values are written into the template itself, so balls instantiated later start with
    // them. The search includes inactive objects.
    if (engine::Rigidbody* b = tpl->root()->getComponentInChildren<engine::Rigidbody>(true)) {
        applyBallValues(*b);
    } else {
        engine::log::warning(std::string("ball template \"") + BALL_PATH + "\" has no rigid body");
    }
}

engine::GameObject* PhysicsBall::makeBareBall(const glm::vec3& _position) {
    engine::GameObject* ball = engine::createObject("Ball");
    ball->setLayer(Layers::Ball);
    // The position and the body are in place before PhysicsBall is added, because its awake()
    // reads the position as the origin and looks for a body.
    ball->transform().setPosition(_position);
    applyBallValues(*ball->addComponent<engine::Rigidbody>());
    ball->addComponent<engine::SphereCollider>();
    ball->addComponent<GoalTracker>();
    ball->addComponent<PhysicsBall>();
    return ball;
}

void PhysicsBall::createBall() {
    const glm::vec3 spot = glm::vec3(0.0f) + glm::vec3(0.0f, 1.0f, 0.0f) * 0.5f;
    engine::GameObject* ball = nullptr;
    if (engine::Template* tpl = ballTemplate()) {
        // glm takes w first, so (1, 0, 0, 0) is the identity rotation.
        ball = engine::instantiate(*tpl, spot, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    } else {
        // A bare ball still lets the match run and score.
        engine::log::warning("no ball template \"" + s_templatePath + "\"; playing with a bare ball");
        ball = makeBareBall(spot);
    }
    // Stored before the check below, so destroyBall can still remove a ball that turns out to have
    // no PhysicsBall.
    s_object = ball;
    PhysicsBall* instance = ball->getComponentInChildren<PhysicsBall>(true);
    if (!instance) {
        engine::log::error("ball template \"" + s_templatePath + "\" has no PhysicsBall");
    }
    s_instance = instance;
    s_transform = instance ? &instance->transform() : nullptr;
    s_body = instance ? instance->body.get() : nullptr;
    // Raised last, so listeners that ask for Instance() or InstanceBody() already see the new
    // ball. It is raised even when no PhysicsBall was found, so they must accept nullptr.
    ballCreatedEvent.raise();
}

void PhysicsBall::destroyBall() {
    engine::GameObject* ball = s_object.get();
    if (!ball) {
        return;
    }
    engine::destroy(ball);
    s_object.reset();
    s_instance.reset();
    s_transform.reset();
    s_body.reset();
}

void PhysicsBall::awake() {
    m_transform = &transform();
    // The origin is wherever the ball stands at this moment; moving it later does not change the
    // spot it returns to.
    origin = transform().position();
    if (!body) {
        body = gameObject().getComponentInChildren<engine::Rigidbody>(true);
    }
    GameController::preRoundEvent.add(this, &PhysicsBall::onPrepare);
    CameraFollow::addTarget(&transform());
}

void PhysicsBall::onDestroy() {
    CameraFollow::removeTarget(&transform());
    GameController::preRoundEvent.remove(this, &PhysicsBall::onPrepare);
    ballDestroyedEvent.raise();
}

void PhysicsBall::onPrepare() {
    // Without clearing both velocities the ball would leave its spot again with the motion of the
    // last round.
    if (engine::Rigidbody* b = body.get()) {
        b->setVelocity(glm::vec3(0.0f));
        b->setAngularVelocity(glm::vec3(0.0f));
    }
    transform().setPosition(origin);
}

void PhysicsBall::setup() {
    engine::Rigidbody* b = body.get();
    if (!b) {
        return;
    }
    // The body is kinematic only while the values change, and ends up non-kinematic whatever it
    // was before.
    b->setKinematic(true);
    applyBallValues(*b);
    b->setKinematic(false);
}

namespace {
// The stored option switches say which ball the template is, so they come in first.
void applyOptionsAndCacheBallTemplate() {
    OptionSwitches::applyStored();
    PhysicsBall::cacheBallTemplate();
}
} // namespace

const startup::Provided ballTemplateAtStartUp{startup::Step::ballTemplate, &applyOptionsAndCacheBallTemplate};
