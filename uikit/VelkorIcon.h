#pragma once
// An icon in the palette's primary colour (unless it ignores the theme).
#include "uikit/ThemedWidget.h"

#include "engine/core/Ref.h"

#include <string>

namespace engine {
class UiSprite;
}

class VelkorIcon : public ThemedWidget {
public:
    engine::Ref<engine::UiSprite> icon;
    bool ignoreThemeColor = false;

    void setSprite(const std::string& _spriteName);
    // Layout preparation: the Default palette's primary colour, the default atlas if none.
    void setDefaults();
    void themeSetup(const ColorPalette& _palette) override;

    void awake() override;
    void describe(engine::FieldVisitor& f) override;
    std::string_view typeName() const override { return "VelkorIcon"; }

protected:
    bool followsPalette() const override { return !ignoreThemeColor; }
};
