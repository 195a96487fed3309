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

#include "tools/OffscreenUiPicture.h"

#include "engine/core/DataFolder.h"
#include "engine/core/Resources.h"
#include "engine/core/Template.h"
#include "engine/ui/UiTextField.h"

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
    const int code = drawOffscreenUi("tuning-screen", out, [&](Engine& _eng, GameObject& _root) {
        createObject("EventManager")->addComponent<EventManager>();
        createObject("BackStack")->addComponent<BackStack>();
        const Template* tpl = Resources::load(DevOptionsState::SCREEN_TEMPLATE);
        GameObject* screen = tpl ? instantiate(*tpl, &_root.transform()) : nullptr;
        createObject("Dialogs", &_root.transform())->addComponent<VelkorDialogUIRoot>();
        _eng.runFrame();
        if (screen) {
            showKind(*screen, kind);
        }
        return screen != nullptr;
    });
    std::filesystem::remove_all(scratch);
    return code;
}
