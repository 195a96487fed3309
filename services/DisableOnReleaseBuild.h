#pragma once
// Developer-only objects: every build the game ships is a release build, so the targets are
// switched off when this component is created.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <vector>

namespace engine {
class GameObject;
}

class DisableOnReleaseBuild : public engine::Component {
public:
    std::vector<engine::Ref<engine::GameObject>> targets;

    void awake() override;
    void describe(engine::FieldVisitor& f) override;
};
