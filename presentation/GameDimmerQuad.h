#pragma once
// A full-screen quad in the palette's see-through background colour that fades in over eight
// seconds when the bus announces a player's death.
#include "util/AnimationCurve.h"

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Color.h"

class ColorPalette;
namespace engine {
class MeshRenderer;
}

class GameDimmerQuad : public engine::Component {
public:
    static constexpr float FADE_IN_SECONDS = 8.0f;

    static GameDimmerQuad* Instance() { return s_instance.get(); }

    AnimationCurve fadeInCurve = AnimationCurve::linear(0.0f, 0.0f, 1.0f, 1.0f);
    engine::Ref<engine::MeshRenderer> myRenderer;
    float fadeInDuration = FADE_IN_SECONDS;
    float maxAlpha = 1.0f;
    bool activeTween = false;
    float tweenStartTime = 0.0f;
    float tweenAmount = 0.0f;
    engine::Color color;

    // Run once after start-up from the scene data: takes the palette's colour and listens for
    // deaths and palette changes.
    void initialize();
    void themeSetup(const ColorPalette& _palette);
    static void startFadeIn();

    void update() override;
    void onDestroy() override;
    void describe(engine::FieldVisitor& f) override;

private:
    void beginFade();
    void applyColor();

    static inline engine::Ref<GameDimmerQuad> s_instance;
};
