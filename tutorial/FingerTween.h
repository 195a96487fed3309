#pragma once
// The demonstration's finger: glides to the button and squashes a little while it holds it,
// lifts off to its resting place when it lets go.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <glm/vec3.hpp>

class FingerTween : public engine::Component {
public:
    engine::Ref<engine::GameObject> pressed;
    engine::Ref<engine::GameObject> released;
    bool isPressed = false;
    float moveSpeed = 4.0f;
    float scaleSpeed = 4.0f;
    glm::vec3 pressedScale{1.0f, 0.7f, 1.0f};
    glm::vec3 releasedScale{1.0f, 1.0f, 1.0f};

    void onEnable() override;
    void update() override;
    void describe(engine::FieldVisitor& f) override;
    std::string_view typeName() const override { return "FingerTween"; }
};
