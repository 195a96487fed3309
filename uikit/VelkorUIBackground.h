#pragma once
// A background sprite in one colour role of the palette (the background by default). Enabling
// recolours it only when the palette changed since; the Disabled state wears the library's
// Disabled palette.
#include "presentation/PaletteColor.h"
#include "uikit/SpriteDisplayState.h"
#include "uikit/ThemedWidget.h"

#include "engine/core/Ref.h"

#include <optional>

namespace engine {
class UiSprite;
}

class VelkorUIBackground : public ThemedWidget {
public:
    PaletteColor preferredColor = PaletteColor::Background;
    engine::Ref<engine::UiSprite> sprite;
    bool ignoreThemeColor = false;
    std::optional<PaletteID> appliedPalette;

    void setState(SpriteDisplayState _state);
    // Layout preparation: the point-filter atlas and the current palette's library look.
    virtual void setDefaults();
    void themeSetup(const ColorPalette& _palette) override;

    void awake() override;
    void describe(engine::FieldVisitor& f) override;
    std::string_view typeName() const override { return "VelkorUIBackground"; }

protected:
    void setUpOnEnable(const ColorPalette& _palette) override { setUpIfPaletteChanged(appliedPalette, _palette); }
};
