#pragma once
// The aspect factor the camera and its companions share: 0 at aspectMax (16:9), 1 at aspectMin
// (4:3), beyond that range on wider or narrower screens (callers clamp where they interpolate).
namespace ScreenAspect {

// Width over height of the screen now; `fallback` while the screen has no height.
float current(float fallback);
float lerpValue(float _aspect, float _aspectMax, float _maxDiff);

} // namespace ScreenAspect
