#pragma once
// A placing aid: turns myTransform to face target.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class LookAtTool : public engine::Component {
public:
    engine::Ref<engine::Transform> myTransform;
    engine::Ref<engine::Transform> target;

    void lookAtTarget();
    void describe(engine::FieldVisitor& f) override;
};
