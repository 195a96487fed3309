// The two components that switch scene objects off by platform or build.
#include "services/DisableOnReleaseBuild.h"
#include "services/EnabledOnPlatform.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"

#include <algorithm>

BB_REGISTER_COMPONENT(EnabledOnPlatform)
BB_REGISTER_COMPONENT(DisableOnReleaseBuild)

namespace {
// Last to first, as the scenes expect.
void deactivateAll(std::vector<engine::Ref<engine::GameObject>>& _targets) {
    for (auto it = _targets.rbegin(); it != _targets.rend(); ++it) {
        // A reference that no longer leads to an object is skipped, and the remaining targets are
        // still switched off.
        if (engine::GameObject* target = it->get()) {
            target->setActive(false);
        }
    }
}
} // namespace

void EnabledOnPlatform::awake() {
    // An empty platform list counts as "not set up". Without this test the search below would find
    // no match and switch the targets off everywhere.
    if (allowedPlatforms.empty() || targets.empty()) {
        return;
    }
    if (std::find(allowedPlatforms.begin(), allowedPlatforms.end(), engine::Application::platformKind()) !=
        allowedPlatforms.end()) {
        return;
    }
    // Reached only when the current platform is missing from the list; nothing here switches a
    // target on.
    deactivateAll(targets);
}

void EnabledOnPlatform::describe(engine::FieldVisitor& f) {
    f.field("targets", targets);
    f.field("allowedPlatforms", allowedPlatforms);
}

void DisableOnReleaseBuild::awake() { deactivateAll(targets); }

void DisableOnReleaseBuild::describe(engine::FieldVisitor& f) { f.field("targets", targets); }
