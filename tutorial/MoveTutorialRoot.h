#pragma once
// Places the tutorial's view for the screen's shape: `max` on a 16:9 screen or wider, `min` on
// 4:3 or narrower, in between in proportion.
#include "engine/core/Component.h"

#include <glm/vec3.hpp>

class MoveTutorialRoot : public engine::Component {
public:
    static constexpr float ASPECT_MIN = 1.3333334f;
    static constexpr float ASPECT_MAX = 1.7777778f;

    glm::vec3 max{0.0f};
    glm::vec3 min{0.0f};
    float aspectMin = ASPECT_MIN;
    float aspectMax = ASPECT_MAX;
    float maxDiff = 0.0f;
    float aspect = 0.0f;
    float lerpValue = 0.0f;
    bool setOnWake = true;

    void Move();

    void awake() override;
    void describe(engine::FieldVisitor& f) override;
    std::string_view typeName() const override { return "MoveTutorialRoot"; }
};
