/*
 * Keeps one shared library of effect templates and hands out copies by name. Initialize makes the
 * holder object unless an instance exists; awake publishes the instance and its transform, then
 * fills the name map that getObject searches. Copies are parented under that transform, so
 * getObject needs awake to have run.
 */
#include "presentation/EffectLibrary.h"

#include "app/StartupPlaceholders.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"

#include <cmath>

BB_REGISTER_COMPONENT(EffectLibrary)

namespace {
const startup::Provided effectLibraryAtStartUp{startup::Step::effectLibrary, &EffectLibrary::Initialize};

// The engine's rotation equality: the same rotation up to a tiny tolerance (q and -q included).
bool isIdentity(const glm::quat& _q) { return std::abs(_q.w) > 1.0f - 1e-6f; }
} // namespace

void EffectLibrary::Initialize() {
    if (Instance()) {
        return;
    }
    engine::createObject("EffectLibrary")->addComponent<EffectLibrary>();
}

engine::GameObject* EffectLibrary::getObject(std::string_view _name, const glm::vec3& _position,
                                             const glm::quat& _rotation) {
    EffectLibrary* library = Instance();
    if (!library) {
        engine::log::error("effect " + std::string(_name) + " asked for before the effect library was made");
        return nullptr;
    }
    const auto it = library->effects.find(_name);
    if (it == library->effects.end() || !it->second) {
        engine::log::error("effect library has no effect named " + std::string(_name));
        return nullptr;
    }
    const engine::Template& tpl = *it->second;
    // Identity stands for "no rotation given", so a caller passing one on purpose also gets the
    // template's own. The tolerance on w spans about 0.16 degrees of turn.
    const glm::quat rotation = isIdentity(_rotation) ? tpl.root()->transform().rotation() : _rotation;
    return engine::instantiate(tpl, _position, rotation, effectsRoot());
}

// Forgets the two references only; the library object is not destroyed here.
void EffectLibrary::resetForNewRun() {
    s_instance.reset();
    s_effectsRoot.reset();
}

void EffectLibrary::awake() {
    s_effectsRoot = &transform();
    s_instance = this;
    for (const engine::Template* tpl : engine::Resources::loadAll(effectsPath)) {
        const std::string& name = tpl->root()->name();
        // emplace leaves an existing entry alone, so load order decides which duplicate wins.
        if (!effects.emplace(name, tpl).second) {
            engine::log::warning("effect library: two effects named " + name + " in " + effectsPath +
                                 "; the first is kept");
        }
    }
    if (effects.empty()) {
        engine::log::warning("effect library: no effects found in " + effectsPath);
    }
}

void EffectLibrary::onDestroy() {
    // A newer library may have taken over in awake; destroying the older one must not clear the
    // newer one's references.
    if (s_instance.get() == this) {
        s_instance.reset();
        s_effectsRoot.reset();
    }
}
