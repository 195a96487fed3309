#pragma once
// Marks the bottom-left share of the screen (relativeX by relativeY of it) with a labelled box,
// to see where a debug override area lies.
#include "engine/core/Component.h"
#include "engine/render/Rect.h"

class DebugScreenArea : public engine::Component {
public:
    static constexpr const char* CAPTION = "override area";

    float relativeX = 0.25f;
    float relativeY = 0.25f;
    // Screen pixels, origin at the bottom-left like touches.
    engine::Rect viewRect;

    void updateViewRect();

    void onEnable() override;
    void lateUpdate() override;
    void describe(engine::FieldVisitor& f) override;
    std::string_view typeName() const override { return "DebugScreenArea"; }
};
