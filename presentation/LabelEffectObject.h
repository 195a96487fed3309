#pragma once
// Sits on a score label and bursts sparks in its team's colour just below it. A label in a UI
// tree lives in the UI's own pixel space, so its sparks go where the match camera shows the
// label's edge towards the middle of the screen, a little way in front of the lens, and spray
// that way (towards the lens they would hide behind the label).
#include "engine/core/Component.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

class LabelEffectObject : public engine::Component {
public:
    static constexpr float EFFECT_OFFSET = -0.05f;
    // How far in front of the match camera a UI label's sparks burst (world units).
    static constexpr float UI_SPARK_DISTANCE = 12.0f;

    glm::vec3 effectPosition{0.0f};
    bool red = false;

    void createEffect();
    struct Burst {
        glm::vec3 position{0.0f};
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f}; // identity: the template's own
    };
    // Where and which way createEffect bursts: at effectPosition, or for a UI label at the world
    // point the match camera shows under it now (anchors may have moved it since it was enabled).
    Burst burst() const;

    void onEnable() override;
    void describe(engine::FieldVisitor& f) override;
    std::string_view typeName() const override { return "LabelEffectObject"; }
};
