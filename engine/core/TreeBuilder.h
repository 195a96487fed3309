#pragma once
// Builds object trees outside the world: from template/scene JSON, or as a copy of an object.
// Internal to engine/core.
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;
class Component;
class Transform;

namespace detail {

class TreeBuilder {
public:
    explicit TreeBuilder(std::string source) : m_source(std::move(source)) {}

    // Builds one tree (parent first, depth-first); nullptr if the description is not an object.
    // The JSON must outlive loadFields().
    GameObject* build(const nlohmann::json& description);
    // Loads component fields once every tree exists. References are paths: from the single
    // root for templates, or starting with a root's name for scenes.
    void loadFields(bool pathsStartAtRootName);
    std::vector<std::unique_ptr<GameObject>> take() { return std::move(m_objects); }
    const std::vector<GameObject*>& roots() const { return m_roots; }

    // Copies original and everything below it, fields included; references inside the tree are
    // remapped to the copy. The copy keeps the original's name and local placement.
    static GameObject* clone(GameObject& original, std::vector<std::unique_ptr<GameObject>>& out);
    // A copy placed in the world: under parent, at a world pose if given. Lifecycle runs.
    static GameObject* instantiate(GameObject& original, Transform* parent, const glm::vec3* position,
                                   const glm::quat* rotation);
    static std::unique_ptr<GameObject> makeObject(std::string name);

private:
    GameObject* buildObject(const nlohmann::json& j, GameObject* parent, const std::string& where);
    void addComponents(GameObject& object, const nlohmann::json& list, const std::string& where);

    struct PendingFields {
        Component* component;
        const nlohmann::json* fields;
        std::string where;
    };
    std::string m_source;
    std::vector<std::unique_ptr<GameObject>> m_objects;
    std::vector<GameObject*> m_roots;
    std::vector<PendingFields> m_pending;
};

} // namespace detail
} // namespace engine
