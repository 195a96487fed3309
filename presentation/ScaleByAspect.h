#pragma once
// Scales its object between two local scales by the screen's aspect ratio each time it is
// enabled: `max` at 4:3 or narrower, `min` at 16:9 or wider.
//
// Scene data: { "type": "ScaleByAspect", "min": [1, 1, 1], "max": [0.8, 0.8, 1] }
#include "engine/core/Component.h"

#include <glm/vec3.hpp>

class ScaleByAspect : public engine::Component {
public:
    glm::vec3 max{1.0f};
    glm::vec3 min{1.0f};
    float aspectMin = 4.0f / 3.0f;
    float aspectMax = 16.0f / 9.0f;
    float maxDiff = 0.0f;
    float aspect = 0.0f;
    float lerpValue = 0.0f;

    void awake() override;
    void onEnable() override;
    void describe(engine::FieldVisitor& f) override;
    std::string_view typeName() const override { return "ScaleByAspect"; }
};
