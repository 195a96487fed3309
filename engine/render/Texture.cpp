#include "engine/render/Texture.h"

#include "engine/core/Log.h"
#include "engine/render/AssetFolder.h"
#include "engine/render/AssetId.h"

#include <map>

namespace engine {

Texture::Texture(Image image, std::string name, TextureFilter filter, TextureWrap wrap, bool mipmaps)
    : m_image(std::move(image)), m_name(std::move(name)), m_filter(filter), m_wrap(wrap), m_mipmaps(mipmaps),
      m_id(nextAssetId()) {
    if (m_image.empty()) {
        m_image = Image(1, 1, colors::white);
    }
}

std::shared_ptr<Texture> Texture::create(Image image, std::string name, TextureFilter filter, TextureWrap wrap,
                                         bool mipmaps) {
    return std::make_shared<Texture>(std::move(image), std::move(name), filter, wrap, mipmaps);
}

const std::shared_ptr<Texture>& Texture::white() {
    static const std::shared_ptr<Texture> tex =
        create(Image(1, 1, colors::white), "White", TextureFilter::Nearest, TextureWrap::Clamp, false);
    return tex;
}

std::shared_ptr<Texture> Texture::load(const std::string& path) {
    static std::map<std::string, std::weak_ptr<Texture>> cache;
    if (auto found = cache[path].lock()) {
        return found;
    }
    auto image = Image::loadPng(render::assetPath("textures/" + path + ".png"));
    if (!image) {
        log::error("Texture not found: " + path);
        return nullptr;
    }
    auto tex = create(std::move(*image), path, TextureFilter::Linear, TextureWrap::Repeat, true);
    cache[path] = tex;
    return tex;
}

void Texture::setImage(Image image) {
    m_image = image.empty() ? Image(1, 1, colors::white) : std::move(image);
    ++m_version;
}

void Texture::setFilter(TextureFilter f) {
    m_filter = f;
    ++m_version;
}

void Texture::setWrap(TextureWrap w) {
    m_wrap = w;
    ++m_version;
}

} // namespace engine
