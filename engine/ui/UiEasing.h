#pragma once
// The easing curves of the UI tweens (the usual quad/cubic/sine and bounce shapes). Every curve
// maps 0..1 to 0..1 with f(0) = 0 and f(1) = 1; the bounce curves touch 1 several times.
namespace engine {

enum class UiEase {
    Linear = 0,
    EaseIn = 1,
    EaseOut = 2,
    EaseInOut = 3,
    BounceIn = 4,
    BounceOut = 5,
};

class UiEasing {
public:
    // `steeper` swaps the gentle sine shapes for cubic ones; it leaves linear and bounce alone.
    static float apply(UiEase ease, float t, bool steeper = false);
    static float bounceOut(float t);
};

} // namespace engine
