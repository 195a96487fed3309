#pragma once
// The states of a state switch, in scene order, and which one is shown.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <vector>

class ToggleState;

class ToggleStateHolder : public engine::Component {
public:
    std::vector<engine::Ref<ToggleState>> states;
    int currentIndex = 0;
    int maxIndex = -1;

    // Shows the state the setting is in now: the first, in scene order, that says it is current.
    void initialize();
    ToggleState* getCurrentState() const;
    // Hides the current state, shows the next (wrapping) and applies it.
    void nextState();

    void describe(engine::FieldVisitor& f) override;
    std::string_view typeName() const override { return "ToggleStateHolder"; }

private:
    void collectStates();
};
