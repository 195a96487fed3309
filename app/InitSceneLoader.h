#pragma once
// The first scene's loader: keeps the splash up while the menu and game scenes load and the
// start-up sequence runs, at least MIN_DISPLAY_TIME seconds, then merges the game scene into the
// menu scene and removes the splash.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"

class InitSceneLoader : public engine::Component {
public:
    static constexpr int BUILD_SETTINGS_SCENE_INIT = 0;
    static constexpr int BUILD_SETTINGS_SCENE_MENU = 1;
    static constexpr int BUILD_SETTINGS_SCENE_GAME = 2;
    static constexpr float MIN_DISPLAY_TIME = 3.0f;

    // Raised once, when the splash is gone.
    static inline engine::Event<> splashRemovedEvent;
    // True from start until the splash is removed.
    static bool isSplashShown() { return s_isSplashShown; }

    // Shader variants to compile during the splash; may be none.
    engine::Ref<engine::GameObject> shadersToWarmup;
    // Game time when the scene loads were requested.
    float timeStarted = 0.0f;

    // Starts the splash removal. Subscribed to the end of start-up.
    void hideSplash();

    void start() override;
    void onDestroy() override;
    void describe(engine::FieldVisitor& f) override;

    // Shows the splash flag again (tests; a fresh boot in the same process).
    static void resetForNewRun();

private:
    engine::Routine loadScenes();
    engine::Routine removeSplash();

    engine::SceneLoad m_menuLoad;
    engine::SceneLoad m_gameLoad;

    static inline bool s_isSplashShown = true;
};
