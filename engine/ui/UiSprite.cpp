/*
 * Looks the picture up by atlas and name on each use and draws it through the context's list, so a
 * changed name shows on the next draw. draw() returns before pushing a transform when there is
 * nothing to show, which keeps pushes and pops paired.
 */
#include "engine/ui/UiSprite.h"

#include "engine/render/SpriteAtlas.h"
#include "engine/ui/UiAtlases.h"

#include <algorithm>

namespace engine {

BB_REGISTER_COMPONENT(UiSprite)

const SpriteAtlas* UiSprite::atlasObject() const { return UiAtlases::find(atlas); }

const Sprite* UiSprite::sprite() const {
    const SpriteAtlas* a = atlasObject();
    return a != nullptr && !spriteName.empty() ? a->find(spriteName) : nullptr;
}

void UiSprite::makePixelPerfect() {
    if (const Sprite* s = sprite()) {
        setSize(s->size.x, s->size.y);
    }
}

void UiSprite::draw(UiDrawContext& ctx) {
    if (ctx.alpha <= 0.0f) {
        return;
    }
    const Sprite* s = sprite();
    if (s == nullptr) {
        return;
    }
    const Color tint(color.r, color.g, color.b, ctx.alpha);
    // Stays at its defaults for the other types, so fillAmount matters for Filled alone.
    SpriteFill fill;
    if (type == Type::Filled) {
        fill.amount = std::clamp(fillAmount, 0.0f, 1.0f);
        fill.method = fillMethod;
        fill.invert = invert;
        if (fill.amount <= 0.0f) {
            return;
        }
    }
    ctx.list.pushTransform(ctx.toScreen);
    if (type == Type::Sliced || !s->sliced()) {
        // Borders are in atlas pixels, which are UI pixels here.
        ctx.list.sprite(localRect(), *s, tint, fill, borderScale);
    } else {
        // Works on a copy without borders, so no edge is held at its own size and the shared atlas
        // entry is left unchanged.
        Sprite plain = *s;
        plain.border = glm::vec4(0.0f);
        ctx.list.sprite(localRect(), plain, tint, fill, borderScale);
    }
    ctx.list.popTransform();
}

void UiSprite::describe(FieldVisitor& f) {
    UiWidget::describe(f);
    f.field("atlas", atlas);
    f.field("spriteName", spriteName);
    f.field("spriteType", type);
    f.field("fillMethod", fillMethod);
    f.field("fillAmount", fillAmount);
    f.field("invert", invert);
    f.field("borderScale", borderScale);
}

} // namespace engine
