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

#include "tools/OffscreenUiPicture.h"

#include "engine/ui/UiSprite.h"

#include <iostream>
#include <memory>
#include <string>

using namespace engine;

namespace {

// Shows the kind and keeps its front end alive until the picture is taken.
std::shared_ptr<void> showKind(const std::string& _kind) {
    // Every kind goes back as a shared_ptr<void>, which remembers how to destroy the type
    // make_shared built, so the caller need not know which dialog it holds.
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
    // Reached by "two" and by any name not matched above, so a misspelt kind gives the two-button
    // picture instead of an error.
    auto d = std::make_shared<VelkorDialog>("UI-Icon-Check", "UI-Icon-Cross");
    d->show("Exit game", "Are you leaving?");
    return d;
}

} // namespace

int main(int argc, char** argv) {
    // Exit code 2 means bad usage; failures while drawing or saving come back from drawOffscreenUi
    // as 1.
    if (argc < 2) {
        std::cerr << "usage: dialog-screen OUT.png [two|note|input|key|three|wait]\n";
        return 2;
    }
    const std::string out = argv[1];
    const std::string kind = argc >= 3 ? argv[2] : "two";
    // Declared outside the callback because drawOffscreenUi runs 30 more frames and takes the
    // picture after the callback has returned; held inside it, the dialog's front end would be
    // released too early.
    std::shared_ptr<void> shown;
    return drawOffscreenUi("dialog-screen", out, [&](Engine& _eng, GameObject& _root) {
        auto* backdrop = createObject("Backdrop", &_root.transform())->addComponent<UiSprite>();
        backdrop->spriteName = "UI-White";
        // Matches the 1280 x 720 default of drawOffscreenUi, which this call leaves in place;
        // another picture size needs both changed.
        backdrop->setSize(1280, 720);
        backdrop->color = Color(0.25f, 0.5f, 0.3f, 1.0f);
        createObject("Dialogs", &_root.transform())->addComponent<VelkorDialogUIRoot>();
        // Runs one frame with the dialog root in place before a dialog is shown.
        _eng.runFrame();
        shown = showKind(kind);
        return true;
    });
}
