#pragma once
// The see-through dimming background: the palette's transparent-background colour, and a slow
// fade-in (8 s along its curve) when the bus raises PlayerDeath after initialize().
#include "uikit/VelkorUIBackground.h"
#include "util/AnimationCurve.h"

#include <nlohmann/json.hpp>

#include <optional>

class VelkorTransparentBackground : public VelkorUIBackground {
public:
    static constexpr float FADE_IN_SECONDS = 8.0f;

    static VelkorTransparentBackground* Instance() { return s_instance.get(); }

    // Authored keys; linear 0..1 when none.
    nlohmann::json fadeInCurve;
    float fadeInDuration = FADE_IN_SECONDS;
    float maxAlpha = 1.0f;
    float tweenStartTime = 0.0f;
    float tweenAmount = 0.0f;

    void initialize();
    static void startFadeIn();
    // The fade's progress 0..1 for a duration, from the start time to now (game time).
    float tweenAmountFromTime(float _duration) const;
    bool isFading() const { return m_activeTween.isRunning(); }

    // The transparent-background colour, whatever ignoreThemeColor says; its alpha becomes maxAlpha.
    void themeSetup(const ColorPalette& _palette) override;

    static void resetForNewRun();

    void onDestroy() override;
    void describe(engine::FieldVisitor& f) override;
    std::string_view typeName() const override { return "VelkorTransparentBackground"; }

private:
    engine::Routine fade();
    float curveAt(float _t);

    engine::RoutineHandle m_activeTween;
    std::optional<AnimationCurve> m_curve;
    static inline engine::Ref<VelkorTransparentBackground> s_instance;
};
