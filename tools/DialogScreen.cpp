// Renders one of the kit's dialogs off-screen over a plain backdrop and saves it as a PNG:
//     dialog-screen OUT.png [two|note|input|key|three|wait]
// For looking at the window templates under "VelkorDialog/" while authoring them.
#include "uikit/VelkorDialog.h"
#include "uikit/VelkorDialogInput.h"
#include "uikit/VelkorDialogNote.h"
#include "uikit/VelkorDialogUIRoot.h"
#include "uikit/VelkorDialogWait.h"
#include "uikit/VelkorKeyInputDialog.h"
#include "uikit/VelkorThreeButtonDialog.h"

#include "engine/core/Engine.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Window.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/ui/UiRoot.h"
#include "engine/ui/UiSprite.h"

#include <SDL2/SDL.h>

#include <iostream>
#include <memory>
#include <string>

using namespace engine;

namespace {

// Shows the kind and keeps its front end alive until the picture is taken.
std::shared_ptr<void> showKind(const std::string& _kind) {
    if (_kind == "note") {
        auto d = std::make_shared<VelkorDialogNote>(VelkorDialogNote::DEFAULT_BUTTON_TEXT);
        d->show("Saved", "The settings file was saved");
        return d;
    }
    if (_kind == "input") {
        auto d = std::make_shared<VelkorDialogInput>("OK", "Cancel");
        d->show("Save as", "Name of the settings file");
        return d;
    }
    if (_kind == "key") {
        auto d = std::make_shared<VelkorKeyInputDialog>("UI-Icon-Check", "CANCEL");
        d->show("Seat 1", "Press the new key for this seat");
        return d;
    }
    if (_kind == "three") {
        auto d = std::make_shared<VelkorThreeButtonDialog>("UI-Icon-Check", "NO", "UI-Icon-Menu");
        d->show("Unsaved changes", "Save them before leaving?");
        return d;
    }
    if (_kind == "wait") {
        auto d = std::make_shared<VelkorDialogWait>("CANCEL", true);
        d->show("Loading", "Please wait");
        return d;
    }
    auto d = std::make_shared<VelkorDialog>("UI-Icon-Check", "UI-Icon-Cross");
    d->show("Exit game", "Are you leaving?");
    return d;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::cerr << "usage: dialog-screen OUT.png [two|note|input|key|three|wait]\n";
        return 2;
    }
    const std::string out = argv[1];
    const std::string kind = argc >= 3 ? argv[2] : "two";
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        std::cerr << "dialog-screen: no offscreen video: " << SDL_GetError() << "\n";
        return 1;
    }
    int code = 1;
    {
        auto window = platform::Window::create({"Bumpball dialog", 1280, 720, true});
        if (window) {
            Engine::Config config;
            config.assetsRoot = BUMPBALL_ASSETS_DIR;
            Engine eng(config);
            Screen::setSize(1280, 720, 1280, 720);
            RenderSystem* renderer = eng.addSystem(std::make_unique<RenderSystem>());
            GameObject* rootObject = createObject("UI Root");
            rootObject->addComponent<UiRoot>();
            auto* backdrop = createObject("Backdrop", &rootObject->transform())->addComponent<UiSprite>();
            backdrop->spriteName = "UI-White";
            backdrop->setSize(1280, 720);
            backdrop->color = Color(0.25f, 0.5f, 0.3f, 1.0f);
            createObject("Dialogs", &rootObject->transform())->addComponent<VelkorDialogUIRoot>();
            eng.runFrame();
            const std::shared_ptr<void> shown = showKind(kind);
            for (int i = 0; i < 30; ++i) {
                eng.runFrame();
            }
            if (renderer->ready() && renderer->renderToImage(1).savePng(out)) {
                std::cout << "dialog-screen: saved " << out << "\n";
                code = 0;
            }
        }
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return code;
}
