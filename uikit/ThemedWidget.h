#pragma once
// Base of the kit's widgets that take their colours from the current palette: while enabled
// they follow every palette change through themeSetup.
#include "presentation/ColorPalette.h"

#include "engine/core/Component.h"

#include <optional>

class ThemedWidget : public engine::Component {
public:
    virtual void themeSetup(const ColorPalette& _palette) = 0;

    void onEnable() override;
    void onDisable() override;

protected:
    // Whether palette changes reach themeSetup (an icon that ignores the theme opts out).
    virtual bool followsPalette() const { return true; }
    // What enabling does with the current palette: by default a full themeSetup.
    virtual void setUpOnEnable(const ColorPalette& _palette) { themeSetup(_palette); }
    // For widgets that remember the palette they were set up for: themeSetup only when the
    // palette is another than last time.
    void setUpIfPaletteChanged(std::optional<PaletteID>& _applied, const ColorPalette& _palette);

private:
    void onPaletteChanged(const ColorPalette& _palette) { themeSetup(_palette); }
};
