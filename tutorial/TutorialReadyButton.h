#pragma once
// A team's "OK" button on the tutorial screen. Pressed, it reads "Ready"; a team without a
// human says ready by itself a moment after the button appears.
#include "match/TeamID.h"

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class UiLabel;
class UiPressArea;
} // namespace engine

class TutorialReadyButton : public engine::Component {
public:
    static constexpr float COMPUTER_READY_DELAY = 0.1f;
    static constexpr const char* WAITING_TEXT = "OK";
    static constexpr const char* READY_TEXT = "Ready";

    engine::Event<> readyEvent;
    engine::Ref<engine::UiLabel> _buttonLabel;
    engine::Ref<engine::UiPressArea> buttonCollider;
    TeamID _team = TeamID::red;

    bool isReady() const { return m_isReady; }

    void UI_click();

    void awake() override;
    void onEnable() override;
    void describe(engine::FieldVisitor& f) override;
    std::string_view typeName() const override { return "TutorialReadyButton"; }

private:
    engine::Routine clickSoon();
    void setLabel(const char* _text);

    bool m_isReady = false;
};
