/*
 * Sets a widget up with the current palette each time it is enabled, which also catches changes
 * made while it was disabled, and keeps it subscribed to palette changes in between if it follows
 * them.
 */
#include "uikit/ThemedWidget.h"

#include "presentation/ThemeManager.h"

void ThemedWidget::onEnable() {
    if (followsPalette()) {
        ThemeManager::paletteChangedEvent.add(this, &ThemedWidget::onPaletteChanged);
    }
    setUpOnEnable(ThemeManager::currentPalette());
}

void ThemedWidget::onDisable() { ThemeManager::paletteChangedEvent.remove(this, &ThemedWidget::onPaletteChanged); }

void ThemedWidget::setUpIfPaletteChanged(std::optional<PaletteID>& _applied, const ColorPalette& _palette) {
    // An empty optional equals no id, so the first call always runs themeSetup.
    if (_applied == _palette.id) {
        return;
    }
    _applied = _palette.id;
    themeSetup(_palette);
}
