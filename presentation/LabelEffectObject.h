#pragma once
// Sits on a score label and bursts sparks in its team's colour just below it.
#include "engine/core/Component.h"

#include <glm/vec3.hpp>

class LabelEffectObject : public engine::Component {
public:
    static constexpr float EFFECT_OFFSET = -0.05f;

    glm::vec3 effectPosition{0.0f};
    bool red = false;

    void createEffect();

    void onEnable() override;
    void describe(engine::FieldVisitor& f) override;
    std::string_view typeName() const override { return "LabelEffectObject"; }
};
