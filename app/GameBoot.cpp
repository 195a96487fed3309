#include "app/GameBoot.h"

#include "app/InitSceneLoader.h"

engine::SceneLoad bootGame() {
    return engine::SceneManager::loadScene(InitSceneLoader::BUILD_SETTINGS_SCENE_INIT, engine::LoadMode::Single);
}
