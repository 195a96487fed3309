#pragma once
// Calls its bound targets once, when it starts: scene data uses it to set a decoration going.
#include "engine/core/Component.h"
#include "util/SceneActions.h"

class StartActions : public engine::Component {
public:
    SceneActionList targets;

    void start() override;
    void describe(engine::FieldVisitor& f) override;
};
