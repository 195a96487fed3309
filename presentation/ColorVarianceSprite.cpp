/*
 * Keeps two colours for a sprite and switches between them when the UI methods are called. The
 * pair comes from the layout or, failing that, is worked out from the sprite's own colour in
 * awake.
 */
#include "presentation/ColorVarianceSprite.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/MathUtil.h"
#include "engine/ui/UiMethods.h"
#include "engine/ui/UiSprite.h"

BB_REGISTER_COMPONENT(ColorVarianceSprite)
BB_REGISTER_UI_METHOD(ColorVarianceSprite, tintOriginal)
BB_REGISTER_UI_METHOD(ColorVarianceSprite, tintAltered)

engine::Color ColorVarianceSprite::darker(const engine::Color& _color) {
    engine::Color hsv = engine::rgbToHsv(_color);
    // A value of 0.8 drops to 0.56.
    hsv.z *= DEFAULT_DARKER_VALUE_MULTIPLIER;
    engine::Color rgb = engine::hsvToRgb(hsv);
    // The darker colour is opaque even when the original is see-through.
    rgb.a = 1.0f;
    return rgb;
}

void ColorVarianceSprite::computeVariants() {
    if (const engine::UiSprite* s = sprite.get()) {
        original = s->color;
        altered = darker(original);
    }
}

void ColorVarianceSprite::tintOriginal() {
    if (engine::UiSprite* s = sprite.get()) {
        s->color = original;
    }
}

void ColorVarianceSprite::tintAltered() {
    if (engine::UiSprite* s = sprite.get()) {
        s->color = altered;
    }
}

void ColorVarianceSprite::awake() {
    if (!sprite) {
        sprite = gameObject().getComponent<engine::UiSprite>();
    }
    if (!m_authored) {
        computeVariants();
    }
}

void ColorVarianceSprite::describe(engine::FieldVisitor& f) {
    f.field("sprite", sprite);
    f.field("original", original);
    // Two whites count as not authored, so awake replaces them. The flag has to be set before
    // awake runs.
    f.field("altered", altered);
    // A pair written in the layout is kept; otherwise the sprite's colour decides on waking.
    m_authored = original != engine::colors::white || altered != engine::colors::white;
}
