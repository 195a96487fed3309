/*
 * Tells the AIs where the ball is and whether a point lies in the area they may aim at. awake
 * publishes this object through s_instance and takes the body of a ball already there; the ball
 * events then keep ballbody current until onDestroy. Area checks go through worldBox, which keeps
 * one computed box per shape.
 */
#include "ai/SharedAISensor.h"

#include "physics/PhysicsBall.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"

BB_REGISTER_COMPONENT(SharedAISensor)

glm::vec3 SharedAISensor::getBallPosition() {
    if (const engine::Rigidbody* body = ballbody.get()) {
        return body->position();
    }
    return glm::vec3(0.0f);
}

bool SharedAISensor::isInsideAITargetableBounds(const glm::vec3& _potentialTargetPosition) {
    const SharedAISensor* sensor = s_instance.get();
    if (!sensor) {
        return false;
    }
    // Last to first: the shapes laid last in the scene answer first.
    for (std::size_t i = sensor->aiBoundsShapes.size(); i-- > 0;) {
        // A shape that no longer exists reads as null and adds nothing to the area.
        if (const engine::MeshRenderer* shape = sensor->aiBoundsShapes[i].get()) {
            if (sensor->worldBox(i, *shape).contains(_potentialTargetPosition)) {
                return true;
            }
        }
    }
    return false;
}

// The reference points into m_boxes, so use it at once: it does not outlast a resize. The index
// must be below aiBoundsShapes.size().
const engine::Bounds& SharedAISensor::worldBox(std::size_t index, const engine::MeshRenderer& shape) const {
    if (m_boxes.size() < aiBoundsShapes.size()) {
        m_boxes.resize(aiBoundsShapes.size());
    }
    ShapeBox& cached = m_boxes[index];
    const engine::Mesh* mesh = shape.mesh().get();
    const glm::mat4& placement = shape.transform().localToWorld();
    // A new slot holds a null shape, so its first use always builds the box. Comparing the world
    // placement also catches a move of a parent object.
    if (cached.shape != &shape || cached.mesh != mesh || cached.placement != placement) {
        cached = {&shape, mesh, placement, shape.bounds()};
    }
    return cached.box;
}

void SharedAISensor::cacheBall() { ballbody = PhysicsBall::InstanceBody(); }

void SharedAISensor::removeBall() { ballbody.reset(); }

void SharedAISensor::awake() {
    s_instance = this;
    // The created event cannot report a ball made before this sensor subscribed, so its body is
    // fetched directly.
    ballbody = PhysicsBall::InstanceBody();
    PhysicsBall::ballCreatedEvent.add(this, &SharedAISensor::cacheBall);
    PhysicsBall::ballDestroyedEvent.add(this, &SharedAISensor::removeBall);
}

void SharedAISensor::start() {
    if (aiBoundsShapes.empty()) {
        engine::log::warning("SharedAISensor on " + gameObject().name() +
                             " has no aiBoundsShapes: every AI circling target will be mirrored");
    }
}

void SharedAISensor::onDestroy() {
    PhysicsBall::ballCreatedEvent.remove(this, &SharedAISensor::cacheBall);
    PhysicsBall::ballDestroyedEvent.remove(this, &SharedAISensor::removeBall);
    // Another sensor may have taken over s_instance since; clearing it then would leave the AIs
    // without one.
    if (s_instance.get() == this) {
        s_instance.reset();
    }
}

void SharedAISensor::describe(engine::FieldVisitor& f) { f.field("aiBoundsShapes", aiBoundsShapes); }
