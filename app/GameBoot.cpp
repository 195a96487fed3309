/*
 * Checks that the authored files can be loaded, then starts the game by requesting its first
 * scene. The two functions are independent: bootGame does not run the check, so the caller must do
 * so first and stop if the returned list is not empty.
 */
#include "app/GameBoot.h"

#include "app/InitSceneLoader.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "match/CharacterSelection.h"
#include "match/PitchLoader.h"
#include "match/Players.h"
#include "persistence/RecordFile.h"
#include "physics/PhysicsBall.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string_view>

namespace {

void checkJson(const std::string& file, std::vector<std::string>& missing) {
    if (!engine::Resources::loadJson(file)) {
        missing.push_back(file);
    }
}

} // namespace

std::vector<std::string> missingGameFiles() {
    std::vector<std::string> missing;
    const std::vector<std::string>& scenes = engine::SceneManager::buildList();
    // An empty build list is reported as its own file, since the loop below would then check
    // nothing and the result would look complete.
    if (scenes.empty()) {
        missing.emplace_back("scenes/build.json");
    }
    for (const std::string& scene : scenes) {
        checkJson("scenes/" + scene + ".json", missing);
    }
    for (std::string_view name : {std::string_view(Players::path), std::string_view(PhysicsBall::BALL_PATH),
                                  std::string_view(PhysicsBall::LOW_QUALITY_BALL_PATH),
                                  std::string_view(PitchLoader::DEFAULT_PITCH),
                                  std::string_view(CharacterSelection::currentCharacter)}) {
        // Resources are loaded by bare name but reported as files, so "Game/Ball" becomes
        // "resources/Game/Ball.json".
        if (!engine::Resources::load(name)) {
            missing.push_back("resources/" + std::string(name) + ".json");
        }
    }
    // Logged after all checks, so one attempt shows every gap.
    for (const std::string& file : missing) {
        engine::log::error("cannot start the game: " + file + " is missing or unreadable in " +
                           engine::Resources::root().string());
    }
    return missing;
}

engine::SceneLoad bootGame() {
    // Leftovers are swept before the first scene is requested, ahead of the start-up sequence that
    // opens the saved records.
    record_file::sweepLeftovers();
    return engine::SceneManager::loadScene(InitSceneLoader::BUILD_SETTINGS_SCENE_INIT, engine::LoadMode::Single);
}
