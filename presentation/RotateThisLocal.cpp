/*
 * Each frame turns the object by its rate times the frame's game time, so 90 degrees per second
 * over a 0.02 s frame gives 1.8 degrees. Unattended runs skip the turn.
 */
#include "presentation/RotateThisLocal.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Unattended.h"

#include <glm/gtc/quaternion.hpp>

BB_REGISTER_COMPONENT(RotateThisLocal)

void RotateThisLocal::describe(engine::FieldVisitor& f) { f.field("rotationSpeed", rotationSpeed); }

void RotateThisLocal::update() {
    if (engine::Unattended::on()) {
        return;
    }
    const glm::vec3 step = glm::radians(rotationSpeed * engine::Time::deltaTime());
    // About the object's own axes: z, then x, then y, like the engine's euler angles.
    const glm::quat turn = glm::angleAxis(step.y, glm::vec3(0, 1, 0)) * glm::angleAxis(step.x, glm::vec3(1, 0, 0)) *
                           glm::angleAxis(step.z, glm::vec3(0, 0, 1));
    // Multiplying on the right makes the turn act in the object's own axes. Normalising keeps
    // rounding errors from building up over many frames.
    transform().setLocalRotation(glm::normalize(transform().localRotation() * turn));
}
