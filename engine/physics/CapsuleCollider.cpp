#include "engine/physics/CapsuleCollider.h"

#include "engine/core/ComponentRegistry.h"

#include <algorithm>

namespace engine {

BB_REGISTER_COMPONENT(CapsuleCollider)

ShapeDesc CapsuleCollider::localShape(const glm::vec3& scale) const {
    const int axis = std::clamp(m_direction, 0, 2);
    const float radius = m_radius * acrossScale(scale, axis);
    return ShapeDesc::capsule(radius, std::max(m_height * scale[axis], 2.0f * radius), axis);
}

void CapsuleCollider::describe(FieldVisitor& f) {
    Collider::describe(f);
    f.field("radius", m_radius);
    f.field("height", m_height);
    f.field("direction", m_direction);
}

} // namespace engine
