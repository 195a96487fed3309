#pragma once
// One state of a tap-to-cycle option switch: the objects it shows while selected, the text it
// gives the switch's label, and what selecting it does (applyLogic). isCurrentState tells the
// switch, when it loads, which state the setting is in now. The switch itself lives with the menus;
// states live with whatever they switch (sound, quality, a seat's computer control).
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <vector>

class ToggleState : public engine::Component {
public:
    // What shows a selected state's text on the switch (its label text component).
    class Visual : public engine::Component {
    public:
        virtual void applyText() = 0;
    };

    engine::Ref<Visual> visual;
    std::vector<engine::Ref<engine::GameObject>> targets;

    virtual bool isCurrentState();
    virtual void applyLogic();

    // Shows or hides the state and, when selected, applies it.
    void toggleState(bool _isSelected);
    void toggleVisualState(bool _isActiveValueToSet);

    void awake() override;
    void describe(engine::FieldVisitor& f) override;

private:
    Visual* findVisual();
};
