/*
 * Builds the box shape from the absolute size times the given scale and lists the size among the
 * fields.
 */
#include "engine/physics/BoxCollider.h"

#include "engine/core/ComponentRegistry.h"

namespace engine {

BB_REGISTER_COMPONENT(BoxCollider)

ShapeDesc BoxCollider::localShape(const glm::vec3& scale) const { return ShapeDesc::box(glm::abs(m_size) * scale); }

void BoxCollider::describe(FieldVisitor& f) {
    Collider::describe(f);
    f.field("size", m_size);
}

} // namespace engine
