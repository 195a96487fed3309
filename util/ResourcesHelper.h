#pragma once
// Loading object templates by resource path ("Game/Player") and making live copies of them.
// "Template" is the loaded prototype; "instantiate" puts a copy in the scene.
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Template.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

class ResourcesHelper {
public:
    ResourcesHelper() = delete;

    // The template at the path (T = engine::Template), or the component T on its root object
    // (T a component type), without instantiating. nullptr if missing.
    template <class T>
    static T* Load(std::string_view _resourcePath) {
        return convert<T>(engine::Resources::load(_resourcePath));
    }

    // Every resource under the path that converts to T, walked from last to first (so in
    // reverse load order). Warns when some did not convert.
    template <class T>
    static std::vector<T*> LoadAllAssetsOfType(std::string_view _resourcePath) {
        const std::vector<engine::Template*> loaded = engine::Resources::loadAll(_resourcePath);
        std::vector<T*> found = convertAllReversed<T>(loaded);
        if (found.size() < loaded.size()) {
            engine::log::warning("Loaded more objects than were able to be converted into: " + typeLabel<T>());
        }
        return found;
    }

    // The component T of the template's root, without instantiating; nullptr if no template.
    template <class T>
    static T* LoadTemplateComponent(std::string_view _resourcePath) {
        engine::Template* tpl = engine::Resources::load(_resourcePath);
        return tpl ? tpl->root()->getComponent<T>() : nullptr;
    }

    // Instantiates the template and returns the copy's component T; nullptr if no template.
    template <class T>
    static T* InstantiateGetComponent(std::string_view _resourcePath) {
        return InstantiateGetComponent<T>(engine::Resources::load(_resourcePath));
    }
    template <class T>
    static T* InstantiateGetComponent(const engine::Template* _template) {
        if (!_template) {
            return nullptr;
        }
        engine::GameObject* copy = engine::instantiate(*_template);
        return copy ? copy->getComponent<T>() : nullptr;
    }

    // The components T of every template under the path (reverse load order), not instantiated.
    template <class T>
    static std::vector<T*> LoadAllTemplateComponents(std::string_view _resourcePath) {
        const std::vector<engine::Template*> loaded = engine::Resources::loadAll(_resourcePath);
        std::vector<T*> found;
        for (auto it = loaded.rbegin(); it != loaded.rend(); ++it) {
            if (T* hit = *it ? (*it)->root()->getComponent<T>() : nullptr) {
                found.push_back(hit);
            }
        }
        warnMissingComponents(found.size(), loaded.size());
        return found;
    }

    // Instantiates every template under the path and returns the copies' components T (reverse
    // load order; copies without one are left in the scene as they are).
    template <class T>
    static std::vector<T*> LoadAndInstantiateAllTemplateComponents(std::string_view _resourcePath) {
        const std::vector<engine::Template*> loaded = engine::Resources::loadAll(_resourcePath);
        std::vector<T*> found;
        for (auto it = loaded.rbegin(); it != loaded.rend(); ++it) {
            if (!*it) {
                continue;
            }
            engine::GameObject* copy = engine::instantiate(**it);
            if (T* hit = copy ? copy->getComponent<T>() : nullptr) {
                found.push_back(hit);
            }
        }
        warnMissingComponents(found.size(), loaded.size());
        return found;
    }

    // A copy at a world position and rotation; nullptr (error logged) if the path names no template.
    static engine::GameObject* LoadAndInstantiate(std::string_view _assetPath, const glm::vec3& _position,
                                                  const glm::quat& _rotation);
    static engine::GameObject* LoadAndInstantiate(std::string_view _assetPath);
    // Loads once and makes `count` copies; empty if the path names no template.
    static std::vector<engine::GameObject*> LoadAndInstantiateMany(std::string_view _assetPath, int _count);
    // A copy under the parent, keeping its world placement.
    static engine::GameObject* InstantiateAndParent(const engine::Template* _template, engine::Transform* _parent);
    // One copy of every template under the path; element i is the copy of loaded element i.
    static std::vector<engine::GameObject*> LoadAndInstantiateAll(std::string_view _resourcePath);

private:
    template <class T>
    static T* convert(engine::Template* _tpl) {
        if constexpr (std::is_same_v<T, engine::Template>) {
            return _tpl;
        } else if constexpr (std::is_same_v<T, engine::GameObject>) {
            return _tpl ? _tpl->root() : nullptr;
        } else {
            static_assert(std::is_base_of_v<engine::Component, T>, "templates convert to components");
            return _tpl ? _tpl->root()->getComponent<T>() : nullptr;
        }
    }
    template <class T>
    static std::vector<T*> convertAllReversed(const std::vector<engine::Template*>& _loaded) {
        std::vector<T*> found;
        for (auto it = _loaded.rbegin(); it != _loaded.rend(); ++it) {
            if (T* hit = convert<T>(*it)) {
                found.push_back(hit);
            }
        }
        return found;
    }
    template <class T>
    static std::string typeLabel() {
        if constexpr (std::is_same_v<T, engine::Template>) {
            return "Template";
        } else if constexpr (std::is_same_v<T, engine::GameObject>) {
            return "GameObject";
        } else {
            return componentTypeLabel(typeid(T));
        }
    }
    static std::string componentTypeLabel(const std::type_info& _type);
    static void warnMissingComponents(std::size_t _found, std::size_t _loaded);
};
