#pragma once
// Shows the goal limit, and again whenever it changes.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class UiLabel;
}

class GoalLimitLabel : public engine::Component {
public:
    // The label on this object unless set.
    engine::Ref<engine::UiLabel> label;

    void refresh();

    void start() override;
    void onDestroy() override;
    void describe(engine::FieldVisitor& f) override;
    std::string_view typeName() const override { return "GoalLimitLabel"; }
};
