#pragma once
// The tutorial screen in the menus: dims the game, brings in the tutorial scene with its
// demonstrations, lets the players on after the minimum showing time (the continue button, the
// back key, or every team's "OK"), then takes the scene away again and starts the match, or
// goes back to the seat screen when the tutorial was asked for there.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Color.h"

#include <functional>
#include <string>
#include <vector>

class SipmleTutorialTextTween;
class TutorialReadyButton;
namespace engine {
class UiPressArea;
class UiSprite;
} // namespace engine

class TutorialUI : public engine::Component {
public:
    static constexpr const char* TUTORIAL_SCENE = "Tutorial";
    static constexpr float FADE_IN_SECONDS = 0.5f;
    static constexpr float FADE_OUT_SECONDS = 0.2f;

    // The scene with the demonstrations, loaded beside the menus while the tutorial shows.
    std::string tutorialScene = TUTORIAL_SCENE;
    engine::Color dimmed{0.0f, 0.0f, 0.0f, 0.7f};
    engine::Color nonDimmed{0.0f, 0.0f, 0.0f, 0.0f};
    engine::Ref<engine::UiPressArea> buttonCollider;
    engine::Ref<engine::GameObject> dimmerGo;
    std::vector<engine::Ref<engine::GameObject>> readyLabels;
    std::vector<engine::Ref<SipmleTutorialTextTween>> textTweens;
    std::vector<engine::Ref<TutorialReadyButton>> readyButtons;
    engine::Ref<engine::UiSprite> dimmer;
    std::function<void()> postFadeAction;

    // The seat screen's "how to play": afterwards back to the seats, not into a match.
    void Ui_clickToShow();
    // The continue button.
    void Ui_ready();

    bool isClosing() const { return m_closing; }

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void update() override;
    void onDestroy() override;
    void describe(engine::FieldVisitor& f) override;
    std::string_view typeName() const override { return "TutorialUI"; }

private:
    void onTutorialReady();
    void minimumTimeElapsed();
    void onBackPressed();
    void onTeamReady();
    void fadeInCompleted();
    void closingCompleted();
    void dimmFade(engine::Color _from, engine::Color _to, float _duration);
    void setDimmer(const engine::Color& _color, bool _shown);
    void showReadyLabels(bool _shown);
    void setContinueEnabled(bool _enabled);
    void unloadTutorialScene();
    void releaseBackKey();

    bool m_fading = false;
    engine::Color m_fadeFrom{0.0f};
    engine::Color m_fadeTo{0.0f};
    float m_fadeDuration = 0.0f;
    float m_fadeElapsed = 0.0f;
    bool m_backPushed = false;
    bool m_closing = false;
    // The scene was asked for and is not known to be gone.
    bool m_sceneWanted = false;
    engine::SceneLoad m_load;
};
