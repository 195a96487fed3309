/*
 * Tints a sprite with a palette's primary colour and changes which picture it shows. awake looks
 * for a sprite on the same object if none was assigned; without one the other methods do nothing.
 */
#include "uikit/VelkorIcon.h"

#include "presentation/ThemeManager.h"
#include "uikit/DefaultValues.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/ui/UiSprite.h"

BB_REGISTER_COMPONENT(VelkorIcon)

void VelkorIcon::setSprite(const std::string& _spriteName) {
    if (engine::UiSprite* s = icon.get()) {
        s->setSprite(_spriteName);
    }
}

void VelkorIcon::setDefaults() {
    engine::UiSprite* s = icon.get();
    if (!s) {
        return;
    }
    // ignoreThemeColor is not asked here, so even an icon that ignores the theme starts out in the
    // Default palette's colour.
    s->color = ThemeManager::paletteOrBuiltIn(PaletteID::Default).primary();
    if (s->atlas.empty()) {
        s->atlas = DefaultValues::getDefaultAtlas();
    }
}

void VelkorIcon::themeSetup(const ColorPalette& _palette) {
    if (ignoreThemeColor) {
        return;
    }
    if (engine::UiSprite* s = icon.get()) {
        s->color = _palette.primary();
    }
}

void VelkorIcon::awake() {
    if (!icon) {
        icon = gameObject().getComponent<engine::UiSprite>();
    }
}

void VelkorIcon::describe(engine::FieldVisitor& f) {
    f.field("icon", icon);
    f.field("ignoreThemeColor", ignoreThemeColor);
}
