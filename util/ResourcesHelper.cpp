/*
 * Makes scene copies of templates loaded by path and holds the untyped helpers behind the header's
 * typed loaders. A path without a template gives nullptr from the single-copy functions and an
 * empty list from LoadAndInstantiateMany.
 */
#include "util/ResourcesHelper.h"

#include "engine/core/ComponentRegistry.h"

// Prefers the registered component name; an unregistered type falls back to its type_info name,
// whose spelling depends on the compiler.
std::string ResourcesHelper::componentTypeLabel(const std::type_info& _type) {
    if (const engine::ComponentRegistry::Entry* entry = engine::ComponentRegistry::find(_type)) {
        return entry->name;
    }
    return _type.name();
}

// Compares counts only: four components from five templates warn, while equal counts, including
// zero of zero, stay quiet.
void ResourcesHelper::warnMissingComponents(std::size_t _found, std::size_t _loaded) {
    if (_found < _loaded) {
        engine::log::warning("Loaded more objects than found components; check the folder you are loading "
                             "from. You may be parsing all Resources/ folders and subfolders.");
    }
}

engine::GameObject* ResourcesHelper::LoadAndInstantiate(std::string_view _assetPath, const glm::vec3& _position,
                                                        const glm::quat& _rotation) {
    engine::Template* tpl = engine::Resources::load(_assetPath);
    return tpl ? engine::instantiate(*tpl, _position, _rotation) : nullptr;
}

engine::GameObject* ResourcesHelper::LoadAndInstantiate(std::string_view _assetPath) {
    engine::Template* tpl = engine::Resources::load(_assetPath);
    return tpl ? engine::instantiate(*tpl) : nullptr;
}

std::vector<engine::GameObject*> ResourcesHelper::LoadAndInstantiateMany(std::string_view _assetPath, int _count) {
    std::vector<engine::GameObject*> copies;
    engine::Template* tpl = engine::Resources::load(_assetPath);
    // A negative count must stop here, since the cast to size_t below would turn it into a huge
    // reservation.
    if (!tpl || _count <= 0) {
        return copies;
    }
    copies.reserve(static_cast<std::size_t>(_count));
    for (int i = 0; i < _count; ++i) {
        copies.push_back(engine::instantiate(*tpl));
    }
    return copies;
}

engine::GameObject* ResourcesHelper::InstantiateAndParent(const engine::Template* _template,
                                                          engine::Transform* _parent) {
    if (!_template) {
        return nullptr;
    }
    engine::GameObject* copy = engine::instantiate(*_template);
    // The copy is made without a parent first; passing true then keeps the world placement it
    // already has. With no parent given it stays where instantiate put it.
    if (copy && _parent) {
        copy->transform().setParent(_parent, true);
    }
    return copy;
}

std::vector<engine::GameObject*> ResourcesHelper::LoadAndInstantiateAll(std::string_view _resourcePath) {
    std::vector<engine::GameObject*> copies;
    for (engine::Template* tpl : engine::Resources::loadAll(_resourcePath)) {
        // A null template is stored as nullptr and not skipped, which keeps the copies' indices in
        // step with the loaded list.
        copies.push_back(tpl ? engine::instantiate(*tpl) : nullptr);
    }
    return copies;
}
