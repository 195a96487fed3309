#include "presentation/ScreenAspect.h"

#include "engine/render/Screen.h"

namespace ScreenAspect {

float current(float fallback) {
    const int height = engine::Screen::height();
    if (height <= 0) {
        return fallback;
    }
    return static_cast<float>(engine::Screen::width()) / static_cast<float>(height);
}

float lerpValue(float _aspect, float _aspectMax, float _maxDiff) {
    if (_maxDiff == 0.0f) {
        return 0.0f; // a degenerate range: treat every screen as the widest
    }
    return (_aspectMax - _aspect) / _maxDiff;
}

} // namespace ScreenAspect
