/*
 * Colours a background sprite in two steps: the display state picks the palette, and the
 * overridable themeSetup picks the colour from it and writes it to the sprite.
 */
#include "uikit/VelkorUIBackground.h"

#include "presentation/ThemeManager.h"
#include "uikit/DefaultValues.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/ui/UiSprite.h"

BB_REGISTER_COMPONENT(VelkorUIBackground)

void VelkorUIBackground::setState(SpriteDisplayState _state) {
    if (_state == SpriteDisplayState::Disabled) {
        themeSetup(ThemeManager::paletteOrBuiltIn(PaletteID::Disabled));
    } else {
        themeSetup(ThemeManager::currentPalette());
    }
}

void VelkorUIBackground::setDefaults() {
    if (engine::UiSprite* s = sprite.get()) {
        s->atlas = DefaultValues::getPointFilterAtlas();
        // The palette is looked up again by its id instead of passing the current palette object.
        themeSetup(ThemeManager::paletteOrBuiltIn(ThemeManager::currentPalette().id));
        s->markAsChanged();
    }
}

void VelkorUIBackground::themeSetup(const ColorPalette& _palette) {
    // This opts out of the Disabled look too, since setState also ends here.
    if (ignoreThemeColor) {
        return;
    }
    if (engine::UiSprite* s = sprite.get()) {
        s->color = _palette.get(preferredColor);
    }
}

void VelkorUIBackground::awake() {
    // A sprite assigned beforehand is kept; the search on the same object only fills a gap.
    if (!sprite) {
        sprite = gameObject().getComponent<engine::UiSprite>();
    }
}

void VelkorUIBackground::describe(engine::FieldVisitor& f) {
    f.field("preferredColor", preferredColor);
    f.field("sprite", sprite);
    f.field("ignoreThemeColor", ignoreThemeColor);
}
