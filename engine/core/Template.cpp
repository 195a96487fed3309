/*
 * Builds a prototype object tree from JSON and makes copies of it or of live objects. The
 * constructor runs a TreeBuilder in order: build the tree, load its fields, take ownership of the
 * objects. The instantiate() overloads all forward to TreeBuilder::instantiate(), with null
 * standing for a position and rotation that were not given.
 */
#include "engine/core/Template.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TreeBuilder.h"

namespace engine {

Template::Template(const nlohmann::json& description, std::string source) : m_source(std::move(source)) {
    // Uses m_source because the source parameter has already been moved from.
    detail::TreeBuilder builder(m_source);
    m_root = builder.build(description);
    builder.loadFields(false);
    m_objects = builder.take();
}

// Defined here because destroying the unique_ptrs needs the full GameObject type, which the header
// only declares.
Template::~Template() = default;

GameObject* instantiate(const Template& original, Transform* parent) {
    if (!original.root()) {
        log::error("cannot instantiate the empty template " + original.source());
        return nullptr;
    }
    return detail::TreeBuilder::instantiate(*original.root(), parent, nullptr, nullptr);
}

GameObject* instantiate(const Template& original, const glm::vec3& position, const glm::quat& rotation,
                        Transform* parent) {
    if (!original.root()) {
        log::error("cannot instantiate the empty template " + original.source());
        return nullptr;
    }
    return detail::TreeBuilder::instantiate(*original.root(), parent, &position, &rotation);
}

GameObject* instantiate(GameObject& original, Transform* parent) {
    return detail::TreeBuilder::instantiate(original, parent, nullptr, nullptr);
}

GameObject* instantiate(GameObject& original, const glm::vec3& position, const glm::quat& rotation,
                        Transform* parent) {
    return detail::TreeBuilder::instantiate(original, parent, &position, &rotation);
}

} // namespace engine
