/*
 * Turns the radius, height and axis into a scaled cylinder description, with the axis clamped to
 * 0..2 so that a stored direction of 5 acts as z.
 */
#include "engine/physics/CylinderCollider.h"

#include "engine/core/ComponentRegistry.h"

#include <algorithm>

namespace engine {

BB_REGISTER_COMPONENT(CylinderCollider)

ShapeDesc CylinderCollider::localShape(const glm::vec3& scale) const {
    const int axis = std::clamp(m_direction, 0, 2);
    return ShapeDesc::cylinder(m_radius * acrossScale(scale, axis), m_height * scale[axis], axis);
}

void CylinderCollider::describe(FieldVisitor& f) {
    Collider::describe(f);
    f.field("radius", m_radius);
    f.field("height", m_height);
    f.field("direction", m_direction);
}

} // namespace engine
