#pragma once
// Lays the options screen out once when it starts: no key-rebinding or replay buttons on this
// build, so their rows go and the rest moves down by half a row; the version line sits at its
// anchor.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class UiGrid;
}

class OptionsUILayout : public engine::Component {
public:
    engine::Ref<engine::UiGrid> outermostGrid;
    engine::Ref<engine::UiGrid> innerGrid;
    engine::Ref<engine::GameObject> rebindButtonsContainer;
    engine::Ref<engine::GameObject> replaysButtonContainer1;
    engine::Ref<engine::GameObject> replaysButtonContainer2;
    engine::Ref<engine::Transform> versionLabelTransform;

    void start() override;
    void describe(engine::FieldVisitor& f) override;
    std::string_view typeName() const override { return "OptionsUILayout"; }
};
