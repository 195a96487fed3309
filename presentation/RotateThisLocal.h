#pragma once
// Spins its object at a steady rate about its own axes, on game time: a paused match stops it.
#include "engine/core/Component.h"

#include <glm/vec3.hpp>

class RotateThisLocal : public engine::Component {
public:
    // Degrees per second about the local x, y and z axes.
    glm::vec3 rotationSpeed{0.0f};

    void update() override;
    void describe(engine::FieldVisitor& f) override;
};
