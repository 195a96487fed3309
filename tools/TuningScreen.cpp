// Renders the physics tuning screen off-screen and saves it as a PNG:
//     tuning-screen OUT.png [rows|input|error|apply|list]
// "rows" is the screen as it opens; "input" has the moveForce row's number dialog open with 2.5
// typed, "error" the note for text that is no number, "apply" the note of applying with no
// settings file yet, "list" the list of settings files after saving "my" (into a scratch data
// folder beside OUT.png).
#include "app/BackStack.h"
#include "app/DevOptionsState.h"
#include "app/EventManager.h"
#include "physics/DevOptionsUI.h"
#include "physics/PhysOptionWidget.h"
#include "physics/PhysicsSettingsValue.h"
#include "uikit/VelkorDialogInput.h"
#include "uikit/VelkorDialogUIRoot.h"

#include "engine/core/DataFolder.h"
#include "engine/core/Engine.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Template.h"
#include "engine/platform/Window.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/ui/UiRoot.h"
#include "engine/ui/UiTextField.h"

#include <SDL2/SDL.h>

#include <filesystem>
#include <iostream>
#include <memory>
#include <string>

using namespace engine;

namespace {

PhysOptionWidget* rowOf(GameObject& _screen, PhysicsSettingsValue::Key _key) {
    for (PhysOptionWidget* w : _screen.getComponentsInChildren<PhysOptionWidget>()) {
        if (w->mapping && w->mapping->propertyKey == _key) {
            return w;
        }
    }
    return nullptr;
}

void typeInto(VelkorDialogInput* _dialog, const std::string& _text) {
    if (_dialog && _dialog->isOpen()) {
        _dialog->dialogUI->inputField->setValue(_text);
        _dialog->positiveInputHandler();
    }
}

void showKind(GameObject& _screen, const std::string& _kind) {
    auto* ui = _screen.getComponent<DevOptionsUI>();
    PhysOptionWidget* move = rowOf(_screen, PhysicsSettingsValue::Key::moveForce);
    if (_kind == "input" && move) {
        move->UI_onPress();
        move->inputDialog()->dialogUI->inputField->setValue("2.5");
    } else if (_kind == "error" && move) {
        move->UI_onPress();
        typeInto(move->inputDialog(), "abc");
    } else if (_kind == "apply" && ui) {
        ui->UI_loadSettingsFromFile();
    } else if (_kind == "list" && ui) {
        ui->UI_saveFile();
        typeInto(ui->inputDialog(), "my");
        ui->UI_list();
    }
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::cerr << "usage: tuning-screen OUT.png [rows|input|error|apply|list]\n";
        return 2;
    }
    const std::string out = argv[1];
    const std::string kind = argc >= 3 ? argv[2] : "rows";
    const std::filesystem::path scratch = std::filesystem::absolute(out).parent_path() / "tuning-screen-data";
    std::filesystem::remove_all(scratch);
    app::setPersistentDataPath(scratch);
    if (const auto problem = app::checkPersistentDataPath()) {
        std::cerr << "tuning-screen: " << *problem << "\n";
        return 1;
    }
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        std::cerr << "tuning-screen: no offscreen video: " << SDL_GetError() << "\n";
        return 1;
    }
    int code = 1;
    {
        auto window = platform::Window::create({"Bumpball tuning", 1280, 720, true});
        if (window) {
            Engine::Config config;
            config.assetsRoot = BUMPBALL_ASSETS_DIR;
            Engine eng(config);
            Screen::setSize(1280, 720, 1280, 720);
            RenderSystem* renderer = eng.addSystem(std::make_unique<RenderSystem>());
            createObject("EventManager")->addComponent<EventManager>();
            createObject("BackStack")->addComponent<BackStack>();
            GameObject* rootObject = createObject("UI Root");
            rootObject->addComponent<UiRoot>();
            const Template* tpl = Resources::load(DevOptionsState::SCREEN_TEMPLATE);
            GameObject* screen = tpl ? instantiate(*tpl, &rootObject->transform()) : nullptr;
            createObject("Dialogs", &rootObject->transform())->addComponent<VelkorDialogUIRoot>();
            eng.runFrame();
            if (screen) {
                showKind(*screen, kind);
            }
            for (int i = 0; i < 30; ++i) {
                eng.runFrame();
            }
            if (screen && renderer->ready() && renderer->renderToImage(1).savePng(out)) {
                std::cout << "tuning-screen: saved " << out << "\n";
                code = 0;
            }
        }
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    std::filesystem::remove_all(scratch);
    return code;
}
