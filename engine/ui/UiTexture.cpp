/*
 * Draws a texture as one tinted quad, loading it when the path differs from the last one loaded;
 * an empty path leaves a texture given to setTexture() in place.
 */
#include "engine/ui/UiTexture.h"

#include "engine/render/Texture.h"
#include "engine/render/UiDrawList.h"

namespace engine {

BB_REGISTER_COMPONENT(UiTexture)

const std::shared_ptr<Texture>& UiTexture::texture() {
    if (!texturePath.empty() && texturePath != m_loadedPath) {
        // Recorded before the load, so a path that yields no texture is not tried again on every
        // draw.
        m_loadedPath = texturePath;
        m_texture = Texture::load(texturePath);
    }
    return m_texture;
}

void UiTexture::draw(UiDrawContext& ctx) {
    const std::shared_ptr<Texture>& t = texture();
    if (!t || ctx.alpha <= 0.0f) {
        return;
    }
    ctx.list.pushTransform(ctx.toScreen);
    ctx.list.texturedQuad(localRect(), t, {uvRect.x, uvRect.y, uvRect.z, uvRect.w},
                          Color(color.r, color.g, color.b, ctx.alpha));
    ctx.list.popTransform();
}

void UiTexture::describe(FieldVisitor& f) {
    UiWidget::describe(f);
    f.field("texturePath", texturePath);
    f.field("uvRect", uvRect);
}

} // namespace engine
