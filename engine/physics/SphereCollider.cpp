#include "engine/physics/SphereCollider.h"

#include "engine/core/ComponentRegistry.h"

#include <algorithm>

namespace engine {

BB_REGISTER_COMPONENT(SphereCollider)

ShapeDesc SphereCollider::localShape(const glm::vec3& scale) const {
    // A ball stays a ball: the largest scale axis sets its size.
    return ShapeDesc::sphere(m_radius * std::max({scale.x, scale.y, scale.z}));
}

void SphereCollider::describe(FieldVisitor& f) {
    Collider::describe(f);
    f.field("radius", m_radius);
}

} // namespace engine
