#pragma once
// Pops the pressed element: it jumps to enlargedScale and bounces back to its size over 0.2 s of
// real time, with the press and release clicks.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <glm/vec3.hpp>

namespace engine {
class UiPressArea;
}

class VelkorButtonEffect : public engine::Component {
public:
    static constexpr float EFFECT_DURATION = 0.2f;

    engine::Ref<engine::GameObject> target;
    glm::vec3 enlargedScale{1.07f, 1.07f, 1.07f};

    static void showEffect(engine::GameObject* _object, const glm::vec3& _enlargedScale);
    void UI_OnPress();
    void UI_OnRelease();

    void awake() override;
    void onDestroy() override;
    void describe(engine::FieldVisitor& f) override;
    std::string_view typeName() const override { return "VelkorButtonEffect"; }

private:
    engine::Ref<engine::UiPressArea> m_area;
};
