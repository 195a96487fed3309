/*
 * Turns JSON descriptions into object trees, and copies existing trees, in two passes each: first
 * the objects and bare components are made, then fields are loaded, so a reference can point at
 * something that comes later. build() fills m_objects, m_roots and m_pending; loadFields() must
 * follow the last build(), as it resolves paths through m_roots while it works through m_pending.
 * clone() does the same for live objects, with a resolver that names targets by position instead
 * of by path. instantiate() wraps clone() with naming, placing and entry into the world.
 */
#include "engine/core/TreeBuilder.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/EngineImpl.h"
#include "engine/core/GameObject.h"
#include "engine/core/JsonFields.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <unordered_map>

namespace engine::detail {

using nlohmann::json;

namespace {

// Must list each key that buildObject() reads, or a valid key would be reported as unknown.
const std::vector<std::string> kObjectKeys = {"name", "layer", "active", "position", "rotation", "scale",
                                              "components", "children"};
// Keys that addComponents() has already used; loadFields() passes them on so they are not reported
// as unused fields.
const std::vector<std::string> kComponentKeys = {"type", "enabled"};

// Counts the components of the same type that stand before this one. For a list Rigidbody,
// Collider, Rigidbody the last one gets 1.
int componentOrdinal(const GameObject& object, const Component& component) {
    int n = 0;
    for (const auto& c : object.components()) {
        if (c.get() == &component) {
            return n;
        }
        if (c->typeName() == component.typeName()) {
            ++n;
        }
    }
    return 0;
}

// Reverse of componentOrdinal(). The count drops only on a type match, so with ordinal 1 the first
// match is passed over and the second returned; too few matches give nullptr.
Component* componentByName(const GameObject& object, std::string_view typeName, int ordinal) {
    for (const auto& c : object.components()) {
        if (c->typeName() == typeName && ordinal-- == 0) {
            return c.get();
        }
    }
    return nullptr;
}

// {"ref": "Child/GrandChild", "component": "Rigidbody", "index": 0}
class PathResolver : public RefResolver {
public:
    PathResolver(const std::vector<GameObject*>& roots, bool startAtRootName)
        : m_roots(roots), m_startAtRootName(startAtRootName) {}

    // Walks from the object up to a root and puts each name in front of the path. For a Bolt under
    // Wheel under the root Car this gives "Wheel/Bolt", or "Car/Wheel/Bolt" when paths start at
    // the root's name.
    json name(GameObject* object, Component* component) override {
        std::string path;
        for (const Transform* t = &object->transform(); t; t = t->parent()) {
            const bool isRoot = std::find(m_roots.begin(), m_roots.end(), &t->gameObject()) != m_roots.end();
            if (isRoot && !m_startAtRootName) {
                break;
            }
            path = path.empty() ? t->gameObject().name() : t->gameObject().name() + "/" + path;
            if (isRoot) {
                break;
            }
        }
        json j{{"ref", path}};
        if (component) {
            j["component"] = std::string(component->typeName());
            // The index is left out for the first of its type, because resolve() takes a missing
            // index as 0.
            if (int ordinal = componentOrdinal(*object, *component); ordinal > 0) {
                j["index"] = ordinal;
            }
        }
        return j;
    }

    bool resolve(const json& ref, GameObject*& object, Component*& component) override {
        if (!ref.is_object() || !ref.contains("ref") || !ref["ref"].is_string()) {
            return false;
        }
        object = find(ref["ref"].get<std::string>());
        if (!object) {
            return false;
        }
        // A reference without "component" means the object itself, so the component stays null and
        // the result is still true. Once a component is named, not finding it fails the whole
        // reference.
        component = nullptr;
        if (auto it = ref.find("component"); it != ref.end()) {
            if (!it->is_string()) {
                return false;
            }
            const int ordinal = ref.value("index", 0);
            component = componentByName(*object, it->get<std::string>(), ordinal);
            return component != nullptr;
        }
        return true;
    }

private:
    GameObject* find(const std::string& path) const {
        if (!m_startAtRootName) {
            if (m_roots.empty()) {
                return nullptr;
            }
            // In this mode name() writes the root itself as an empty path, so an empty path has to
            // lead back to the root.
            return path.empty() || path == "." ? m_roots.front() : m_roots.front()->findChild(path);
        }
        const auto slash = path.find('/');
        // Without a slash, substr(0, npos) is the whole path, so a lone root name works too.
        const std::string head = path.substr(0, slash);
        // The first root with the name decides: a later root of the same name is not tried, even
        // if the rest of the path is not found below the first.
        for (GameObject* root : m_roots) {
            if (root->name() == head) {
                return slash == std::string::npos ? root : root->findChild(path.substr(slash + 1));
            }
        }
        return nullptr;
    }

    // Borrowed from the builder, so the resolver must not outlive it.
    const std::vector<GameObject*>& m_roots;
    bool m_startAtRootName;
};

// While copying: {"clone": i, "component": j} for targets inside the copied tree (by position),
// {"external": k} for anything outside it.
class CloneResolver : public RefResolver {
public:
    CloneResolver(const std::vector<GameObject*>& originals, const std::vector<GameObject*>& copies,
                  const std::vector<std::vector<Component*>>& copiedComponents)
        : m_copies(copies), m_copiedComponents(copiedComponents) {
        for (std::size_t i = 0; i < originals.size(); ++i) {
            m_index.emplace(originals[i], static_cast<int>(i));
        }
    }

    json name(GameObject* object, Component* component) override {
        auto it = m_index.find(object);
        if (it == m_index.end()) {
            // Targets outside the tree are kept as pointers and named by their slot here. Slots
            // are only ever added, so a number stays good for as long as this resolver lives.
            m_external.push_back({object, component});
            return json{{"external", m_external.size() - 1}};
        }
        json j{{"clone", it->second}};
        if (component) {
            const auto& list = object->components();
            for (std::size_t c = 0; c < list.size(); ++c) {
                if (list[c].get() == component) {
                    // The position in the original's component list, which is also the position in
                    // that object's row of m_copiedComponents.
                    j["component"] = c;
                }
            }
        }
        return j;
    }

    // Reads what name() of the same resolver wrote: an external target comes back unchanged, while
    // a position in the original tree is looked up among the copies. That swap is what remaps
    // inner references.
    bool resolve(const json& ref, GameObject*& object, Component*& component) override {
        component = nullptr;
        if (auto ext = ref.find("external"); ext != ref.end()) {
            const auto k = ext->get<std::size_t>();
            if (k >= m_external.size()) {
                return false;
            }
            object = m_external[k].object;
            component = m_external[k].component;
            return true;
        }
        const auto i = ref.at("clone").get<std::size_t>();
        object = m_copies.at(i);
        if (auto c = ref.find("component"); c != ref.end()) {
            const auto& list = m_copiedComponents.at(i);
            const auto k = c->get<std::size_t>();
            // The entry is null if the component could not be copied; the reference then counts as
            // unresolved.
            component = k < list.size() ? list[k] : nullptr;
            return component != nullptr;
        }
        return true;
    }

private:
    struct Target {
        GameObject* object;
        Component* component;
    };
    std::unordered_map<const GameObject*, int> m_index;
    const std::vector<GameObject*>& m_copies;
    const std::vector<std::vector<Component*>>& m_copiedComponents;
    std::vector<Target> m_external;
};

// Lists a parent before its children. clone() relies on this order to find a parent's copy ready
// when it reaches the child.
void collectTree(GameObject& root, std::vector<GameObject*>& out) {
    out.push_back(&root);
    for (Transform* child : root.transform().children()) {
        collectTree(child->gameObject(), out);
    }
}

} // namespace

GameObject* TreeBuilder::build(const json& description) {
    GameObject* root = buildObject(description, nullptr, m_source);
    if (root) {
        // Only a tree that was really made becomes a root, so m_roots holds no null pointers.
        m_roots.push_back(root);
        // Done once from the top, after buildObject() has set the active flags of the whole tree.
        root->refreshActiveInHierarchy(true);
    }
    return root;
}

GameObject* TreeBuilder::buildObject(const json& j, GameObject* parent, const std::string& where) {
    if (!j.is_object()) {
        log::warning(where + ": an object should be a JSON object; skipped");
        return nullptr;
    }
    std::string name = "GameObject";
    if (auto it = j.find("name"); it != j.end()) {
        if (it->is_string()) {
            name = it->get<std::string>();
        } else {
            log::warning(where + ": 'name' should be a string");
        }
    }
    // Warnings carry the path of the object: with the source "level" a Wheel under Car is reported
    // as "level: Car/Wheel".
    const std::string here = parent ? where + "/" + name : where + ": " + name;
    // m_objects owns the object from here on; m_roots, m_pending and the transforms only point to
    // it.
    m_objects.push_back(std::unique_ptr<GameObject>(new GameObject(name)));
    GameObject* object = m_objects.back().get();

    if (auto it = j.find("layer"); it != j.end()) {
        // The range is checked on the wide type before narrowing to int, so a huge number cannot
        // wrap into 0..31. 31 is taken, 32 is refused and the layer stays as it was.
        if (it->is_number_integer() && it->get<long long>() >= 0 && it->get<long long>() < 32) {
            object->setLayer(it->get<int>());
        } else {
            log::warning(here + ": 'layer' should be a whole number 0..31");
        }
    }
    if (auto it = j.find("active"); it != j.end()) {
        if (it->is_boolean()) {
            object->m_activeSelf = it->get<bool>();
        } else {
            log::warning(here + ": 'active' should be true or false");
        }
    }
    Transform& t = object->transform();
    if (auto it = j.find("position"); it != j.end()) {
        glm::vec3 p;
        // The setter runs only if the read succeeded, as the vector has no value of its own before
        // that. Otherwise the transform keeps its default.
        jsonio::read(*it, p) ? t.setLocalPosition(p) : log::warning(here + ": 'position' should be [x, y, z]");
    }
    if (auto it = j.find("rotation"); it != j.end()) {
        glm::quat q;
        jsonio::read(*it, q) ? t.setLocalRotation(q)
                             : log::warning(here + ": 'rotation' should be [x, y, z] or {\"quat\": [w, x, y, z]}");
    }
    if (auto it = j.find("scale"); it != j.end()) {
        glm::vec3 s;
        jsonio::read(*it, s) ? t.setLocalScale(s) : log::warning(here + ": 'scale' should be [x, y, z]");
    }
    // An unknown key only brings a warning; the rest of the object is still built.
    for (const auto& [key, value] : j.items()) {
        if (std::find(kObjectKeys.begin(), kObjectKeys.end(), key) == kObjectKeys.end()) {
            log::warning(here + ": unknown key '" + key + "' skipped");
        }
    }
    if (parent) {
        t.attach(&parent->transform());
    }
    if (auto it = j.find("components"); it != j.end()) {
        addComponents(*object, *it, here);
    }
    if (auto it = j.find("children"); it != j.end()) {
        if (it->is_array()) {
            for (const json& child : *it) {
                // A child that is no JSON object returns nullptr and is left out, and its siblings
                // are still built.
                buildObject(child, object, here);
            }
        } else {
            log::warning(here + ": 'children' should be a list");
        }
    }
    return object;
}

// Makes the components but leaves their fields for loadFields(). A bad entry is skipped on its
// own, so the others keep their order.
void TreeBuilder::addComponents(GameObject& object, const json& list, const std::string& where) {
    if (!list.is_array()) {
        log::warning(where + ": 'components' should be a list");
        return;
    }
    for (const json& c : list) {
        if (!c.is_object() || !c.contains("type") || !c["type"].is_string()) {
            log::warning(where + ": a component needs a \"type\"; skipped");
            continue;
        }
        const std::string type = c["type"].get<std::string>();
        const ComponentRegistry::Entry* entry = ComponentRegistry::find(type);
        if (!entry) {
            log::warning(where + ": unknown component type '" + type + "' skipped");
            continue;
        }
        std::unique_ptr<Component> component = entry->create();
        // Taken before the move below empties the unique_ptr, since the pending entry still needs
        // the address.
        Component* raw = component.get();
        if (auto e = c.find("enabled"); e != c.end() && e->is_boolean()) {
            raw->m_enabled = e->get<bool>();
        }
        object.attach(std::move(component), entry->hooks);
        // The entry points into the caller's JSON rather than copying it, which is why that JSON
        // has to stay alive.
        m_pending.push_back({raw, &c, where + " " + type});
    }
}

// Runs describe() on the components in the order they were made, with a reader that takes values
// from their JSON and asks the resolver for references.
void TreeBuilder::loadFields(bool pathsStartAtRootName) {
    PathResolver resolver(m_roots, pathsStartAtRootName);
    for (const PendingFields& p : m_pending) {
        JsonFieldReader reader(*p.fields, &resolver, p.where);
        p.component->describe(reader);
        for (const std::string& key : reader.unusedKeys(kComponentKeys)) {
            log::warning(p.where + ": unknown field '" + key + "' skipped");
        }
    }
    // Drops the pointers into the JSON and keeps a second call from loading the same fields again.
    m_pending.clear();
}

// Adds the new objects to the end of out, which owns them, and returns the top one. originals,
// copies and copiedComponents share one index: entry i of each belongs to the same object.
GameObject* TreeBuilder::clone(GameObject& original, std::vector<std::unique_ptr<GameObject>>& out) {
    std::vector<GameObject*> originals;
    collectTree(original, originals);

    std::vector<GameObject*> copies;
    std::vector<std::vector<Component*>> copiedComponents;
    copies.reserve(originals.size());
    std::unordered_map<const GameObject*, GameObject*> copyOf;
    for (GameObject* o : originals) {
        out.push_back(std::unique_ptr<GameObject>(new GameObject(o->name())));
        GameObject* c = out.back().get();
        copyOf[o] = c;
        copies.push_back(c);
        c->m_layer = o->m_layer;
        c->m_activeSelf = o->m_activeSelf;
        Transform& t = c->transform();
        t.setLocalPosition(o->transform().localPosition());
        t.setLocalRotation(o->transform().localRotation());
        t.setLocalScale(o->transform().localScale());
        // The top copy stays without a parent, for the caller to place. For the others the parent
        // came earlier in the list, so at() finds its copy.
        if (o != &original) {
            t.attach(&copyOf.at(&o->transform().parent()->gameObject())->transform());
        }
        std::vector<Component*> made;
        for (const auto& owned : o->components()) {
            const Component* component = owned.get();
            // Looked up by the real type of the object, not by its name string.
            const ComponentRegistry::Entry* entry = ComponentRegistry::find(typeid(*component));
            if (!entry) {
                log::warning("cannot copy component " + std::string(component->typeName()) + " of " + o->name() +
                             ": its type is not registered");
                // The null keeps the later components at their old positions. Without it,
                // {"clone": 1, "component": 2} would reach the wrong component of copy 1.
                made.push_back(nullptr);
                continue;
            }
            std::unique_ptr<Component> copy = entry->create();
            made.push_back(copy.get());
            copy->m_enabled = component->m_enabled;
            c->attach(std::move(copy), entry->hooks);
        }
        copiedComponents.push_back(std::move(made));
    }

    CloneResolver resolver(originals, copies, copiedComponents);
    // Fields wait until all copies exist, because a parent may refer to a child that is copied
    // after it.
    for (std::size_t i = 0; i < originals.size(); ++i) {
        const auto& sources = originals[i]->components();
        for (std::size_t k = 0; k < sources.size(); ++k) {
            Component* copy = copiedComponents[i][k];
            // A component that copies its own fields is done here. The rest go through JSON: the
            // original writes itself and the copy reads the result.
            if (!copy || copy->copyFieldsFrom(*sources[k])) {
                continue;
            }
            json fields = json::object();
            JsonFieldWriter writer(fields, &resolver);
            sources[k]->describe(writer);
            // Uses the same resolver as the writer, since the external targets the writer noted
            // are kept in it.
            JsonFieldReader reader(fields, &resolver, "copy of " + originals[i]->name());
            copy->describe(reader);
        }
    }
    // Treats the copy as standing at the top of an active world; instantiate() works this out
    // again for the real parent.
    copies.front()->refreshActiveInHierarchy(true);
    return copies.front();
}

// The caller owns the result; it is in no builder's list and not in the world.
std::unique_ptr<GameObject> TreeBuilder::makeObject(std::string name) {
    return std::unique_ptr<GameObject>(new GameObject(std::move(name)));
}

GameObject* TreeBuilder::instantiate(GameObject& original, Transform* parent, const glm::vec3* position,
                                     const glm::quat* rotation) {
    Engine* e = Engine::current();
    if (!e) {
        log::error("instantiate needs an engine");
        return nullptr;
    }
    if (parent && parent->gameObject().isPrototype()) {
        log::warning("instantiate: cannot place a copy inside a template; placed at the top");
        // The copy is still made, only without the parent that was asked for.
        parent = nullptr;
    }
    if (original.m_freed) {
        return nullptr;
    }
    const glm::vec3 worldPosition = original.transform().position();
    const glm::quat worldRotation = original.transform().rotation();
    std::vector<std::unique_ptr<GameObject>> built;
    GameObject* copy = clone(original, built);
    copy->m_name = original.name() + "(Clone)";
    Transform& t = copy->transform();
    if (parent) {
        t.attach(parent);
    }
    if (position || rotation) {
        // A half that was not given comes from the original's world pose, so passing only a
        // position keeps the rotation it had in the world. This follows attach() because a world
        // pose has to be worked out against the final parent.
        t.setPositionAndRotation(position ? *position : worldPosition, rotation ? *rotation : worldRotation);
    } else if (!parent && original.transform().parent()) {
        // The copied local values were relative to the original's parent, which the copy does not
        // have. With that parent at x 10 and a local x of 2, unrotated and unscaled, the copy
        // belongs at 12 and not at 2.
        t.setPositionAndRotation(worldPosition, worldRotation);
    }
    copy->refreshActiveInHierarchy(!parent || parent->gameObject().activeInHierarchy());
    Engine::Impl& w = e->impl();
    Scene* scene = parent ? parent->gameObject().scene() : &w.ensureActiveScene();
    // Comes last, so that the tree enters the world complete, with its name, pose and active state
    // settled.
    w.addToWorld(built, scene);
    return copy;
}

} // namespace engine::detail
