#pragma once
// A lit test scene for checking the picture: a pitch with walls and goals, four round characters
// in team colours, a ball, a sun, and a camera framing it all. The window shows it while the game
// has no scenes of its own (or with --demo); the render benchmark draws it too.
#include "engine/render/Color.h"

#include <vector>

namespace engine {
class Camera;
class GameObject;
} // namespace engine

namespace engine::platform {

struct DemoScene {
    Camera* camera = nullptr;
    std::vector<GameObject*> characters;
    GameObject* ball = nullptr;

    static DemoScene build();
};

// The demo's HUD for one frame: score panel, seat buttons and a few labels.
void drawDemoHud(int labels = 3, int quads = 12);

} // namespace engine::platform
