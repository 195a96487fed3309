#include "engine/physics/CapsuleCollider.h"

#include "engine/core/ComponentRegistry.h"

#include <algorithm>

namespace engine {

BB_REGISTER_COMPONENT(CapsuleCollider)

ShapeDesc CapsuleCollider::localShape(const glm::vec3& scale) const {
    const int axis = std::clamp(m_direction, 0, 2);
    // The radius follows the larger of the two cross axes, the height the capsule's own axis.
    float across = 0.0f;
    for (int i = 0; i < 3; ++i) {
        if (i != axis) {
            across = std::max(across, scale[i]);
        }
    }
    const float radius = m_radius * across;
    return ShapeDesc::capsule(radius, std::max(m_height * scale[axis], 2.0f * radius), axis);
}

void CapsuleCollider::describe(FieldVisitor& f) {
    Collider::describe(f);
    f.field("radius", m_radius);
    f.field("height", m_height);
    f.field("direction", m_direction);
}

} // namespace engine
