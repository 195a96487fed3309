#pragma once
// Loading, merging and unloading scenes from assets/scenes/<Name>.json.
// The build list assets/scenes/build.json (["Splash", "Menu", "Game"]) gives the build numbers.
#include "engine/core/Event.h"
#include "engine/core/Scene.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LoadMode { Single, Additive };

// Follows a requested load; done once its objects exist (at the end of a later frame).
class SceneLoad {
public:
    SceneLoad() = default;
    bool isDone() const { return m_state && m_state->done; }
    bool failed() const { return m_state && m_state->failed; }
    // The new scene once done, else nullptr.
    Scene* scene() const { return m_state ? m_state->scene : nullptr; }

    struct State {
        bool done = false;
        bool failed = false;
        Scene* scene = nullptr;
    };
    explicit SceneLoad(std::shared_ptr<State> state) : m_state(std::move(state)) {}

private:
    std::shared_ptr<State> m_state;
};

class SceneManager {
public:
    static SceneLoad loadScene(int buildIndex, LoadMode mode = LoadMode::Single);
    static SceneLoad loadScene(std::string_view name, LoadMode mode = LoadMode::Single);
    // Moves every object of src into dst; src is unloaded (its objects live on in dst).
    static void mergeScenes(Scene& src, Scene& dst);
    // Destroys the scene's objects (at the end of the frame) and removes it.
    static void unloadScene(Scene& scene);
    static bool unloadScene(std::string_view name);
    // A scene made in code.
    static Scene& createScene(std::string name);

    static Scene* activeScene();
    static bool setActiveScene(Scene& scene);
    static int sceneCount();
    static Scene* sceneAt(int index);
    static Scene* sceneByName(std::string_view name);
    static Scene* sceneByBuildIndex(int buildIndex);
    // The build list, read from assets/scenes/build.json.
    static const std::vector<std::string>& buildList();
    static int buildIndexOf(std::string_view name);

    // Raised when a load has finished, with the new scene.
    static inline Event<Scene&> sceneLoaded;
    static inline Event<Scene&> sceneUnloaded;
};

} // namespace engine
