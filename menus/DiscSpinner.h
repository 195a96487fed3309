#pragma once
// Turns the play disc: a quick appearing spin that settles to a steady turn, on real time so it
// keeps turning while the game is paused.
#include "util/AnimationCurve.h"

#include "engine/core/Component.h"

class DiscSpinner : public engine::Component {
public:
    // The appearing spin's speed, as a factor of baseSpeed over its first seconds.
    AnimationCurve spinSpeedCurve;
    float currentSpeed = 10.0f; // degrees per second
    float baseSpeed = 20.0f;
    float initialSpinDuration = 3.0f;
    float startTimeUnscaled = 0.0f;

    void onEnable() override;
    void onDisable() override;
    void update() override;
    void describe(engine::FieldVisitor& f) override;
    std::string_view typeName() const override { return "DiscSpinner"; }

private:
    bool m_appearing = false;
};
