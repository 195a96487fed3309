#pragma once
// Object templates: a prototype object tree loaded from JSON, copied by instantiate().
//
// {"name": "Ball", "layer": 9, "active": true, "position": [0, 0.5, 0],
//  "rotation": [0, 0, 0] (euler degrees) or {"quat": [w, x, y, z]}, "scale": [1, 1, 1],
//  "components": [{"type": "Rigidbody", "enabled": true, "mass": 25}],
//  "children": [...]}
// References: {"ref": "Child/GrandChild"} (path from the root; "" is the root itself) and
// {"ref": "Child", "component": "Rigidbody"}.
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;
class Transform;

class Template {
public:
    // Builds the prototype from JSON; problems are logged and skipped. `source` names it in logs.
    Template(const nlohmann::json& description, std::string source);
    ~Template();
    Template(const Template&) = delete;
    Template& operator=(const Template&) = delete;

    // The prototype: inactive for the world, outside every scene, never gets lifecycle calls.
    // Changes made to it reach every later copy.
    GameObject* root() const { return m_root; }
    const std::string& source() const { return m_source; }

private:
    std::vector<std::unique_ptr<GameObject>> m_objects;
    GameObject* m_root = nullptr;
    std::string m_source;
};

// Copies of a template or of a live object (named "<name>(Clone)"). References inside the copied
// tree point into the copy; references to outside objects are kept. With only a parent, the
// copy keeps its local placement under that parent; with a position and rotation, those are world.
GameObject* instantiate(const Template& original, Transform* parent = nullptr);
GameObject* instantiate(const Template& original, const glm::vec3& position, const glm::quat& rotation,
                        Transform* parent = nullptr);
GameObject* instantiate(GameObject& original, Transform* parent = nullptr);
GameObject* instantiate(GameObject& original, const glm::vec3& position, const glm::quat& rotation,
                        Transform* parent = nullptr);

} // namespace engine
