#pragma once
// The authoring tools' off-screen picture: an engine (1280 x 720 unless told) with the renderer and
// a "UI Root", set up by the tool, run for some frames and saved as a PNG. Returns the tool's exit code.
#include "engine/core/Engine.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Window.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/ui/UiRoot.h"

#include <SDL2/SDL.h>

#include <cstdlib>
#include <functional>
#include <iostream>
#include <memory>
#include <string>

// _build gets the engine and the UI root; it may run frames itself and returns false to give up.
inline int drawOffscreenUi(const std::string& _tool, const std::string& _out,
                           const std::function<bool(engine::Engine&, engine::GameObject&)>& _build,
                           int _settleFrames = 30, int _width = 1280, int _height = 720) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        std::cerr << _tool << ": no offscreen video: " << SDL_GetError() << "\n";
        return 1;
    }
    int code = 1;
    {
        auto window = engine::platform::Window::create({"Bumpball " + _tool, _width, _height, true});
        if (window) {
            engine::Engine::Config config;
            config.assetsRoot = BUMPBALL_ASSETS_DIR;
            engine::Engine eng(config);
            engine::Screen::setSize(_width, _height, _width, _height);
            engine::RenderSystem* renderer = eng.addSystem(std::make_unique<engine::RenderSystem>());
            engine::GameObject* rootObject = engine::createObject("UI Root");
            rootObject->addComponent<engine::UiRoot>();
            if (_build(eng, *rootObject)) {
                for (int i = 0; i < _settleFrames; ++i) {
                    eng.runFrame();
                }
                if (renderer->ready() && renderer->renderToImage(1).savePng(_out)) {
                    std::cout << _tool << ": saved " << _out << "\n";
                    code = 0;
                }
            }
        }
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return code;
}
