/*
 * Adds a size to the collider base; setSize stores it and raises the dirty flag, as the base does
 * for its centre and trigger.
 */
#pragma once
// A box collider.
#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
public:
    const glm::vec3& size() const { return m_size; }
    void setSize(const glm::vec3& s) {
        m_size = s;
        markDirty();
    }
    void describe(FieldVisitor& f) override;
    std::string_view typeName() const override { return "BoxCollider"; }

protected:
    ShapeDesc localShape(const glm::vec3& scale) const override;

private:
    glm::vec3 m_size{1.0f};
};

} // namespace engine
