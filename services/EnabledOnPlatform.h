#pragma once
// Switches its targets off on every platform not in allowedPlatforms (with either list empty it
// does nothing).
#include "engine/core/Application.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <vector>

namespace engine {
class GameObject;
}

class EnabledOnPlatform : public engine::Component {
public:
    std::vector<engine::Ref<engine::GameObject>> targets;
    std::vector<engine::PlatformKind> allowedPlatforms;

    void awake() override;
    void describe(engine::FieldVisitor& f) override;
};
