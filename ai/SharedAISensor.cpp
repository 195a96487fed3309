#include "ai/SharedAISensor.h"

#include "physics/PhysicsBall.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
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
    for (auto it = sensor->aiBoundsShapes.rbegin(); it != sensor->aiBoundsShapes.rend(); ++it) {
        if (const engine::MeshRenderer* shape = it->get()) {
            if (shape->bounds().contains(_potentialTargetPosition)) {
                return true;
            }
        }
    }
    return false;
}

void SharedAISensor::cacheBall() { ballbody = PhysicsBall::InstanceBody(); }

void SharedAISensor::removeBall() { ballbody.reset(); }

void SharedAISensor::awake() {
    s_instance = this;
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
    if (s_instance.get() == this) {
        s_instance.reset();
    }
}

void SharedAISensor::describe(engine::FieldVisitor& f) { f.field("aiBoundsShapes", aiBoundsShapes); }
