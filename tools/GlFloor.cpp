// gl-floor [bare|shaders|renderer] [SECONDS] [low]: the memory no game-side change can reach.
// Opens the game's window and GL context (1280 x 720) and shows cleared frames at 60 a second for
// SECONDS (default 10); "shaders" also starts the game's renderer and compiles every shader
// variant it has; "renderer" then lets the renderer draw its frames of an empty scene, at high
// quality unless "low" is given. Measure the peak resident memory from outside (/usr/bin/time).
#include "engine/core/Engine.h"
#include "engine/platform/Window.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"

#include <SDL2/SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "bare";
    const int seconds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 10;
    const bool low = argc > 3 && std::string(argv[3]) == "low";
    if (mode != "bare" && mode != "shaders" && mode != "renderer") {
        std::cerr << "usage: gl-floor [bare|shaders|renderer] [SECONDS] [low]\n";
        return 2;
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        std::cerr << "gl-floor: no video: " << SDL_GetError() << "\n";
        return 1;
    }
    int code = 1;
    {
        constexpr int kWidth = 1280;
        constexpr int kHeight = 720;
        auto window = engine::platform::Window::create({"Bumpball gl-floor", kWidth, kHeight});
        if (window) {
            engine::Engine eng(engine::Engine::Config{});
            engine::Screen::setSize(kWidth, kHeight, kWidth, kHeight);
            engine::QualitySettings::setQualityLevel(low ? engine::QualitySettings::kLow : engine::QualitySettings::kHigh);
            engine::RenderSystem* renderer = nullptr;
            if (mode != "bare") {
                renderer = eng.addSystem(std::make_unique<engine::RenderSystem>());
                renderer->warmUp();
            }
            const Uint64 end = SDL_GetTicks64() + static_cast<Uint64>(seconds) * 1000;
            while (SDL_GetTicks64() < end) {
                SDL_Event event;
                while (SDL_PollEvent(&event) != 0) {
                }
                if (mode == "renderer") {
                    eng.runFrame();
                } else {
                    glClearColor(0.2f, 0.3f, 0.5f, 1.0f);
                    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
                }
                window->swap();
                SDL_Delay(16);
            }
            code = renderer && !renderer->ready() ? 1 : 0;
        }
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return code;
}
