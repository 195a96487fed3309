#pragma once
// Places its object between two local positions by the screen's aspect ratio, every frame:
// `max` at 4:3 or narrower, `min` at 16:9 or wider.
//
// Scene data: { "type": "CameraAdjust", "min": [0, 30, -20], "max": [0, 34, -23] }
#include "engine/core/Component.h"

#include <glm/vec3.hpp>

class CameraAdjust : public engine::Component {
public:
    glm::vec3 max{0.0f};
    glm::vec3 min{0.0f};
    float aspectMin = 4.0f / 3.0f;
    float aspectMax = 16.0f / 9.0f;
    float maxDiff = 0.0f;
    float aspect = 0.0f;
    float lerpValue = 0.0f;

    void awake() override;
    void update() override;
    void describe(engine::FieldVisitor& f) override;
    std::string_view typeName() const override { return "CameraAdjust"; }
};
