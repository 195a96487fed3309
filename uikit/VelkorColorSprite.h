#pragma once
// A sprite in one colour role of the current palette (secondary by default). Short palettes
// answer every role through their fallbacks.
#include "presentation/PaletteColor.h"
#include "uikit/ThemedWidget.h"

#include "engine/core/Ref.h"

namespace engine {
class UiSprite;
}

class VelkorColorSprite : public ThemedWidget {
public:
    PaletteColor preferredColor = PaletteColor::Secondary;
    engine::Ref<engine::UiSprite> sprite;

    // Layout preparation: the point-filter atlas and the Default palette's colour.
    virtual void setDefaults();
    void themeSetup(const ColorPalette& _palette) override;

    void awake() override;
    void describe(engine::FieldVisitor& f) override;
    std::string_view typeName() const override { return "VelkorColorSprite"; }
};
