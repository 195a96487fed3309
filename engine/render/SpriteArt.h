#pragma once
// The game's UI and effect sprites, drawn in code from distance fields: white shapes with soft
// anti-aliased edges, tinted when drawn. Names: "UI-White", "UI-Rounded", "UI-RoundedSmall",
// "UI-RoundedOutline", "UI-Pill", "UI-Circle", "UI-Ring", "UI-Glow", "UI-Shadow", "UI-Icon-Check",
// "UI-Icon-Cross", "UI-Icon-Menu", "UI-Icon-Play", "UI-Icon-Pause", "UI-Icon-Back", "UI-Icon-Replay",
// "UI-Icon-Sound", "UI-Icon-SoundOff", "UI-Icon-Music", "UI-Icon-Settings", "UI-Icon-Star",
// "UI-Icon-Trophy", "UI-Icon-Person", "UI-Icon-Robot", "UI-Icon-Plus", "UI-Icon-Minus", "UI-Icon-Hand",
// and for particles "FX-Soft", "FX-Star", "FX-Spark", "FX-Ring", "FX-Puff".
#include "engine/render/SpriteAtlas.h"

#include <functional>
#include <vector>

namespace engine::SpriteArt {

std::vector<SpriteAtlas::Entry> uiSprites();

// A size x size white picture whose alpha is the coverage of the shape: `distance` gets a point
// in -1..1 (y up) and returns the signed distance to the shape's edge in the same units.
Image paint(int size, const std::function<float(glm::vec2)>& distance);

} // namespace engine::SpriteArt
