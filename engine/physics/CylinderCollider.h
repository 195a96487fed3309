#pragma once
// An upright drum (or one along another local axis): flat ends, round sides.
#include "engine/physics/Collider.h"

namespace engine {

class CylinderCollider : public Collider {
public:
    float radius() const { return m_radius; }
    void setRadius(float r) {
        m_radius = r;
        markDirty();
    }
    // End to end.
    float height() const { return m_height; }
    void setHeight(float h) {
        m_height = h;
        markDirty();
    }
    // Axis: 0 x, 1 y, 2 z.
    int direction() const { return m_direction; }
    void setDirection(int axis) {
        m_direction = axis;
        markDirty();
    }
    void describe(FieldVisitor& f) override;
    std::string_view typeName() const override { return "CylinderCollider"; }

protected:
    ShapeDesc localShape(const glm::vec3& scale) const override;

private:
    float m_radius = 0.5f;
    float m_height = 2.0f;
    int m_direction = 1;
};

} // namespace engine
