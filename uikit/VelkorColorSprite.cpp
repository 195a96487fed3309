/*
 * Colours a sprite from one role of the palette it is handed; setDefaults() picks the atlas, then
 * takes the same path with the Default palette.
 */
#include "uikit/VelkorColorSprite.h"

#include "presentation/ThemeManager.h"
#include "uikit/DefaultValues.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/ui/UiSprite.h"

BB_REGISTER_COMPONENT(VelkorColorSprite)

void VelkorColorSprite::setDefaults() {
    if (engine::UiSprite* s = sprite.get()) {
        s->atlas = DefaultValues::getPointFilterAtlas();
        themeSetup(ThemeManager::paletteOrBuiltIn(PaletteID::Default));
        // Atlas and colour are written straight to fields, so the sprite is marked once, after
        // both are in place.
        s->markAsChanged();
    }
}

void VelkorColorSprite::themeSetup(const ColorPalette& _palette) {
    if (engine::UiSprite* s = sprite.get()) {
        s->color = _palette.get(preferredColor);
    }
}

void VelkorColorSprite::awake() {
    if (!sprite) {
        sprite = gameObject().getComponent<engine::UiSprite>();
    }
}

void VelkorColorSprite::describe(engine::FieldVisitor& f) {
    f.field("preferredColor", preferredColor);
    f.field("sprite", sprite);
}
