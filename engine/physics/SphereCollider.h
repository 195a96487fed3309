/*
 * Stores a ball's radius for the collider machinery: setting it marks the collider dirty, and
 * localShape() builds the ball from the radius and the largest scale axis.
 */
#pragma once
// A ball-shaped collider.
#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider : public Collider {
public:
    float radius() const { return m_radius; }
    void setRadius(float r) {
        m_radius = r;
        markDirty();
    }
    void describe(FieldVisitor& f) override;
    std::string_view typeName() const override { return "SphereCollider"; }

protected:
    ShapeDesc localShape(const glm::vec3& scale) const override;

private:
    float m_radius = 0.5f;
};

} // namespace engine
