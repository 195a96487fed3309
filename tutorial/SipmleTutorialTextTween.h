#pragma once
// One caption strip of the tutorial: follows one demonstration and slides its cue in from the
// left ("PRESS TO RUN", "RELEASE TO TURN") while the previous one slides out to the right.
// Its labels take turns, so the leaving and the entering caption are never the same label.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <glm/vec3.hpp>

#include <string>
#include <vector>

class Tutorial;
namespace engine {
class UiLabel;
}

class SipmleTutorialTextTween : public engine::Component {
public:
    static constexpr const char* HOW_TO_PLAY = "HOW TO PLAY";
    static constexpr const char* PRESS_TEXT = "PRESS TO RUN";
    static constexpr const char* RELEASE_TEXT = "RELEASE TO TURN";

    glm::vec3 outPositionRight{0.0f};
    glm::vec3 outPositionLeft{0.0f};
    glm::vec3 middlePosition{0.0f};
    float tweenDuration = 0.5f;
    std::vector<engine::Ref<engine::UiLabel>> tweenLabels;
    int labelIndex = 0;
    engine::Ref<engine::UiLabel> current;
    engine::Ref<Tutorial> m_tutorial;
    int tutorialIndex = 0;

    // Puts a caption in the middle at once.
    void showNow(const std::string& _text);
    // Follows the live tutorial scene's demonstration at tutorialIndex.
    void attachToTutorial();
    // Every label back out to the left.
    void finalizeTweenOut();

    void onStartPress();
    void onRelease();

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;
    void describe(engine::FieldVisitor& f) override;
    std::string_view typeName() const override { return "SipmleTutorialTextTween"; }

private:
    engine::UiLabel* nextLabel();
    void slideIn(const std::string& _text);
    void detach();
};
