/*
 * Switches a dialog button between two looks and between answering and ignoring presses; both
 * public calls go through setLook() with a colour index and a flag.
 */
#include "uikit/VelkorDialogButtonUI.h"

#include "presentation/ColorLibrary.h"
#include "presentation/ColorPalette.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/ui/UiLabel.h"
#include "engine/ui/UiPressArea.h"
#include "engine/ui/UiSprite.h"

BB_REGISTER_COMPONENT(VelkorDialogButtonUI)

void VelkorDialogButtonUI::enable() { setLook(0, true); }

void VelkorDialogButtonUI::disable() { setLook(1, false); }

void VelkorDialogButtonUI::setLook(int _colorIndex, bool _enabled) {
    const ColorPalette* palette = ColorLibrary::getPalette(PaletteID::Default);
    engine::UiSprite* background = buttonBackground.get();
    // With a palette of one colour, index 0 is applied but index 1 leaves the old colour in place;
    // the press area below is switched either way.
    if (background && palette && static_cast<int>(palette->colors.size()) > _colorIndex) {
        background->color = palette->colors[static_cast<std::size_t>(_colorIndex)];
    }
    if (engine::UiPressArea* logic = buttonLogic.get()) {
        logic->setEnabled(_enabled);
    }
}

void VelkorDialogButtonUI::describe(engine::FieldVisitor& f) {
    f.field("buttonText", buttonText);
    f.field("buttonBackground", buttonBackground);
    f.field("buttonLogic", buttonLogic);
}
