#pragma once
// A lit test scene for checking the picture: a pitch with walls and goals, four round characters
// in team colours, a ball, a sun, and a camera framing it all. `bumpball --demo` shows it (so does
// a run without the game's scenes); the render benchmark draws it too.
#include "engine/render/Color.h"

#include <vector>

namespace engine {
class Camera;
class GameObject;
} // namespace engine

struct DemoScene {
    engine::Camera* camera = nullptr;
    std::vector<engine::GameObject*> characters;
    engine::GameObject* ball = nullptr;

    static DemoScene build();
};

// The demo's HUD for one frame: score panel, seat buttons and a few labels.
void drawDemoHud(int labels = 3, int quads = 12);
