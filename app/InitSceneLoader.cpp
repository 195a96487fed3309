/*
 * Runs the boot as two routines on an object that outlives the scene change. loadScenes prepares
 * rendering and requests the menu and game scenes; the end of initialization then calls
 * hideSplash, whose routine waits out the minimum time, merges the scenes and destroys this
 * object. The two scene-load handles and timeStarted carry the state from the first routine to the
 * second.
 */
#include "app/InitSceneLoader.h"

#include "app/GameInitialization.h"
#include "app/StartupPlaceholders.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Find.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

BB_REGISTER_COMPONENT(InitSceneLoader)

void InitSceneLoader::start() {
    startRoutine(loadScenes());
}

engine::Routine InitSceneLoader::loadScenes() {
    // The splash stays on screen while the scenes change under it.
    gameObject().markDontDestroyOnLoad();
    co_await engine::wait::nextFrame();

    co_await engine::wait::frames(4);

    startup::applyStoredQualityLevel();
    if (engine::GameObject* shaders = shadersToWarmup.get()) {
        startup::warmUpShaders(shaders);
    }
    co_await engine::wait::nextFrame();

    // Subscribed before the loads are requested, so a completion raised by the new scenes cannot
    // be missed; removing first avoids a double subscription.
    GameInitialization::initializationCompleteEvent.remove(this, &InitSceneLoader::hideSplash);
    GameInitialization::initializationCompleteEvent.add(this, &InitSceneLoader::hideSplash);
    // The Single load has to come first: it replaces the loaded scenes, while the Additive one
    // keeps the menu beside the game.
    m_menuLoad = engine::SceneManager::loadScene(BUILD_SETTINGS_SCENE_MENU, engine::LoadMode::Single);
    m_gameLoad = engine::SceneManager::loadScene(BUILD_SETTINGS_SCENE_GAME, engine::LoadMode::Additive);
    timeStarted = engine::Time::time();
}

void InitSceneLoader::hideSplash() {
    startRoutine(removeSplash());
}

engine::Routine InitSceneLoader::removeSplash() {
    co_await engine::wait::nextFrame();

    float displayedTime = engine::Time::time() - timeStarted;
    // If initialization ends 1.2 s after the load request, this waits about 1.8 s more; from 3 s
    // on it does not wait at all.
    while (displayedTime < MIN_DISPLAY_TIME) {
        displayedTime += engine::Time::deltaTime();
        co_await engine::wait::nextFrame();
    }

    // Falls back to a lookup by build index when the load handle holds no scene.
    engine::Scene* menu = m_menuLoad.scene() ? m_menuLoad.scene()
                                             : engine::SceneManager::sceneByBuildIndex(BUILD_SETTINGS_SCENE_MENU);
    engine::Scene* game = m_gameLoad.scene() ? m_gameLoad.scene()
                                             : engine::SceneManager::sceneByBuildIndex(BUILD_SETTINGS_SCENE_GAME);
    if (menu && game && menu != game) {
        engine::SceneManager::mergeScenes(*game, *menu);
    } else {
        engine::log::warning("splash: the menu and game scenes are not both loaded; nothing merged");
    }
    co_await engine::wait::nextFrame();

    engine::destroy(&gameObject());
    // Cleared before the event, so listeners already see isSplashShown() as false. Both are static
    // and do not depend on the object just destroyed.
    s_isSplashShown = false;
    splashRemovedEvent.raise();
}

void InitSceneLoader::onDestroy() {
    // The event is static and can outlive this component, so the subscription must not stay
    // behind.
    GameInitialization::initializationCompleteEvent.remove(this, &InitSceneLoader::hideSplash);
}

void InitSceneLoader::describe(engine::FieldVisitor& f) {
    f.field("shadersToWarmup", shadersToWarmup);
}

void InitSceneLoader::resetForNewRun() {
    s_isSplashShown = true;
    splashRemovedEvent.clear();
}
