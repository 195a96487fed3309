#pragma once
// Shared by the components that blend a local vector between two values by the screen's
// aspect ratio: `max` at 4:3 or narrower, `min` at 16:9 or wider.
#include "engine/core/Component.h"

#include <glm/vec3.hpp>

class AspectBlend : public engine::Component {
public:
    glm::vec3 max;
    glm::vec3 min;
    float aspectMin = 4.0f / 3.0f;
    float aspectMax = 16.0f / 9.0f;
    float maxDiff = 0.0f;
    float aspect = 0.0f;
    float lerpValue = 0.0f;

    void awake() override;
    void describe(engine::FieldVisitor& f) override;

protected:
    explicit AspectBlend(glm::vec3 _rest) : max(_rest), min(_rest) {}
    // Reads the screen, updates `aspect` and `lerpValue` and returns the blended vector.
    glm::vec3 blendForScreen();
};
