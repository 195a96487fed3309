#pragma once
// Conveniences on scene objects: materials and textures of their renderer, name clean-up,
// component look-ups.
#include "engine/core/GameObject.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class Material;
class Shader;
class Texture;
} // namespace engine

class SceneObjectExtensions {
public:
    SceneObjectExtensions() = delete;

    // Textures fetched ahead of use; only grows.
    static std::vector<std::shared_ptr<engine::Texture>>& prefetched();

    // The material resource of that name (nullptr if there is none), then setMaterial.
    static void setMaterial(engine::GameObject& _object, const std::string& _materialName);
    // The renderer's material; an error and no change without a renderer or a material.
    static void setMaterial(engine::GameObject& _object, std::shared_ptr<engine::Material> _material);
    // Loads the texture into `prefetched` and returns its index; -1 ("could not found texture")
    // if it cannot be loaded.
    static int PreFetchTexture(engine::GameObject& _object, const std::string& _textureName);
    // Applies prefetched()[_index]; "invealid index" and no change outside the list.
    static void setPrefetchedTexture(engine::GameObject& _object, int _index);
    // The main texture of the renderer's material; an error and no change when something is missing.
    static void setTexture(engine::GameObject& _object, std::shared_ptr<engine::Texture> _texture);
    // Prefers the last prefetched texture of that name, else loads it.
    static void setTexture(engine::GameObject& _object, const std::string& _texture);
    // "Player(Clone)" -> "Player".
    static void stripCloneFromName(engine::GameObject& _object);

    // The first T on the component's object or below it (inactive ones too when asked).
    template <class T>
    static T* GetComponentsInChildrenFirstSingleFound(const engine::Component& _component, bool _includeInactive) {
        return _component.gameObject().getComponentInChildren<T>(_includeInactive);
    }
};

class TransformExtension {
public:
    TransformExtension() = delete;
    // Under the parent at its origin, unit scale, with the parent's own local rotation.
    static void parentAndReset(engine::Transform& _transform, engine::Transform* _parent);
};

class MaterialExtensions {
public:
    MaterialExtensions() = delete;
    // Assigns the shader only when it differs; returns the material.
    static engine::Material& setShader(engine::Material& _material, const engine::Shader& _shader);
};

class ObjectExtension {
public:
    ObjectExtension() = delete;
    // The run-time class name ("PhysicsBall").
    static std::string getClassName(const engine::Component& _object);
    static std::string getClassName(const engine::GameObject& _object);
};
