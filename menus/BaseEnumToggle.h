#pragma once
// A tap-to-cycle switch over the values of an enumeration. Scene callbacks run first on every
// change, then code listeners.
#include "util/SceneActions.h"

#include "engine/core/Component.h"
#include "engine/core/Event.h"

#include <string>

class BaseEnumToggle : public engine::Component {
public:
    SceneActionList valueChangedSceneEvent;
    engine::Event<> valueChangedEvent;

    // The value's name as declared.
    virtual std::string getCurrentAsString() { return {}; }
    // The value in the words the options screen shows a player ("ON", "FOLLOW").
    virtual std::string getCurrentAsText() { return getCurrentAsString(); }
    void triggerChangeEvents();

    // Once every object of the scene exists, listeners learn the starting value.
    void start() override;
    void describe(engine::FieldVisitor& f) override;
};
