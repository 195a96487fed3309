#pragma once
// A loaded scene: a named set of root objects.
#include <string>
#include <vector>

namespace engine {

class GameObject;

class Scene {
public:
    Scene(std::string name, int buildIndex) : m_name(std::move(name)), m_buildIndex(buildIndex) {}
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return m_name; }
    // Position in the build list, -1 for scenes made in code.
    int buildIndex() const { return m_buildIndex; }
    bool isLoaded() const { return m_loaded; }
    // Objects without a parent, in creation order.
    std::vector<GameObject*> rootObjects() const;
    int rootCount() const { return static_cast<int>(rootObjects().size()); }

private:
    std::string m_name;
    int m_buildIndex;
    bool m_loaded = true;
    friend class SceneManager;
    friend class Engine;
};

} // namespace engine
