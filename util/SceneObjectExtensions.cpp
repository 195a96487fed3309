/*
 * Looks up an object's mesh renderer and changes its material or that material's main texture,
 * with small helpers for names, transforms and class names beside it. Overloads taking a name turn
 * it into a resource and hand it to the overload taking a pointer, which does the checking and
 * logs what is missing. Fetched textures sit in one shared list, filled by PreFetchTexture and
 * read by index or by name.
 */
#include "util/SceneObjectExtensions.h"

#include "engine/core/Log.h"
#include "engine/render/AssetFolder.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"

#include <filesystem>

// Entries are reached by index, so taking one out would shift the indices handed out earlier.
std::vector<std::shared_ptr<engine::Texture>>& SceneObjectExtensions::prefetched() {
    static std::vector<std::shared_ptr<engine::Texture>> textures;
    return textures;
}

void SceneObjectExtensions::setMaterial(engine::GameObject& _object, const std::string& _materialName) {
    std::shared_ptr<engine::Material> material;
    std::error_code error;
    // With the error_code overload a failed file query counts as "not there" instead of throwing;
    // the null material then goes on to the overload below, which logs it.
    if (std::filesystem::exists(engine::render::assetPath("materials/" + _materialName + ".json"), error)) {
        material = engine::Material::load(_materialName);
    }
    setMaterial(_object, std::move(material));
}

void SceneObjectExtensions::setMaterial(engine::GameObject& _object, std::shared_ptr<engine::Material> _material) {
    auto* renderer = _object.getComponent<engine::MeshRenderer>();
    if (!renderer) {
        engine::log::error("setMaterial: " + _object.name() + " has no renderer");
        return;
    }
    if (!_material) {
        engine::log::error("setMaterial: no material for " + _object.name());
        return;
    }
    renderer->setSharedMaterial(std::move(_material));
}

int SceneObjectExtensions::PreFetchTexture(engine::GameObject&, const std::string& _textureName) {
    std::shared_ptr<engine::Texture> texture = engine::Texture::load(_textureName);
    if (!texture) {
        engine::log::error("could not found texture");
        return -1;
    }
    prefetched().push_back(std::move(texture));
    // The new entry is last, so the third fetch returns 2; fetching a name twice adds two entries.
    return static_cast<int>(prefetched().size()) - 1;
}

void SceneObjectExtensions::setPrefetchedTexture(engine::GameObject& _object, int _index) {
    // The sign is tested before the cast to size_t, and a -1 from a failed fetch ends here.
    if (_index < 0 || _index >= static_cast<int>(prefetched().size())) {
        engine::log::error("invealid index");
        return;
    }
    setTexture(_object, prefetched()[static_cast<std::size_t>(_index)]);
}

void SceneObjectExtensions::setTexture(engine::GameObject& _object, std::shared_ptr<engine::Texture> _texture) {
    auto* renderer = _object.getComponent<engine::MeshRenderer>();
    if (!renderer) {
        engine::log::error("setTexture: " + _object.name() + " has no renderer");
        return;
    }
    engine::Material* material = renderer->material(0);
    if (!material) {
        engine::log::error("setTexture: " + _object.name() + " has no material");
        return;
    }
    if (!_texture) {
        engine::log::error("setTexture: no texture for " + _object.name());
        return;
    }
    material->setMainTexture(std::move(_texture));
}

void SceneObjectExtensions::setTexture(engine::GameObject& _object, const std::string& _texture) {
    const auto& list = prefetched();
    // Searching from the back makes the newest of several equal names win.
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        if (*it && (*it)->name() == _texture) {
            setTexture(_object, *it);
            return;
        }
    }
    // A texture loaded here is not added to the list, and a null result is reported by the
    // overload above.
    setTexture(_object, engine::Texture::load(_texture));
}

void SceneObjectExtensions::stripCloneFromName(engine::GameObject& _object) {
    static constexpr std::string_view marker = "(Clone)";
    std::string name = _object.name();
    // Each search resumes at the cut, so "Ball(Clone)(Clone)" loses both markers: each is found at
    // 4 and erased.
    for (std::size_t at = name.find(marker); at != std::string::npos; at = name.find(marker, at)) {
        name.erase(at, marker.size());
    }
    _object.setName(std::move(name));
}

void TransformExtension::parentAndReset(engine::Transform& _transform, engine::Transform* _parent) {
    _transform.setParent(_parent, false);
    _transform.setLocalPosition(glm::vec3(0.0f));
    _transform.setLocalScale(glm::vec3(1.0f));
    // glm::quat takes w first, so (1, 0, 0, 0) is no rotation, used when there is no parent.
    _transform.setLocalRotation(_parent ? _parent->localRotation() : glm::quat(1, 0, 0, 0));
}

engine::Material& MaterialExtensions::setShader(engine::Material& _material, const engine::Shader& _shader) {
    _material.setShader(_shader);
    return _material;
}

std::string ObjectExtension::getClassName(const engine::Component& _object) {
    return std::string(_object.typeName());
}

std::string ObjectExtension::getClassName(const engine::GameObject&) {
    return "GameObject";
}
