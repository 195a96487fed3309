/*
 * Keeps a picture on the CPU side and raises m_version when its content or sampling settings
 * change, so that a GPU copy can be compared with it. An instance holds its own colour picture, a
 * coverage page of one byte a pixel, or no pixels at all, in which case it forwards to m_base;
 * setImage turns each kind into the first. A colour picture with a source can be dropped by
 * releaseImage and is made again by the next call to image(). Both are const and work through
 * mutable fields.
 */
#include "engine/render/Texture.h"

#include "engine/core/Log.h"
#include "engine/render/AssetFolder.h"
#include "engine/render/AssetId.h"

#include <algorithm>
#include <cstddef>
#include <map>

namespace engine {

Texture::Texture(Image image, std::string name, TextureFilter filter, TextureWrap wrap, bool mipmaps)
    : m_image(std::move(image)), m_name(std::move(name)), m_filter(filter), m_wrap(wrap), m_mipmaps(mipmaps),
      m_id(nextAssetId()) {
    if (m_image.empty()) {
        m_image = Image(1, 1, colors::white);
    }
    // The size is stored apart from the picture, so width() and height() still answer while
    // releaseImage has m_image emptied.
    m_width = m_image.width();
    m_height = m_image.height();
}

const Image& Texture::image() const {
    if (m_base) {
        return m_base->image();
    }
    if (m_released) {
        // The source runs once per release. If it hands back an empty image, as load's does when
        // the file can't be read, the size check below fails and a white picture of the old size
        // is kept.
        m_released = false;
        m_image = m_source();
        if (m_image.width() != m_width || m_image.height() != m_height) {
            // The source changed under us: keep the size every sprite's uvs were made for.
            log::error("Texture '" + m_name + "': its source no longer gives the same picture");
            m_image = Image(m_width, m_height, colors::white);
        }
    }
    return m_image;
}

std::size_t Texture::releaseImage() const {
    if (!m_source || m_released || isCoverage()) {
        return 0;
    }
    // Must be read before m_image is replaced, or the freed size is lost.
    const std::size_t bytes = imageBytesHeld();
    m_image = Image();
    m_released = true;
    return bytes;
}

std::size_t Texture::imageBytesHeld() const {
    return m_image.pixels().capacity();
}

std::shared_ptr<Texture> Texture::create(Image image, std::string name, TextureFilter filter, TextureWrap wrap,
                                         bool mipmaps) {
    return std::make_shared<Texture>(std::move(image), std::move(name), filter, wrap, mipmaps);
}

std::shared_ptr<Texture> Texture::createCoverage(int width, int height, std::string name) {
    auto tex = create(Image(), std::move(name), TextureFilter::Linear, TextureWrap::Clamp, false);
    // The constructor has just swapped the empty image for a white pixel; drop it so that image()
    // stays empty.
    tex->m_image = Image();
    tex->m_coverageWidth = std::max(1, width);
    tex->m_coverageHeight = std::max(1, height);
    tex->m_coverage.assign(static_cast<std::size_t>(tex->m_coverageWidth) * static_cast<std::size_t>(tex->m_coverageHeight), 0);
    return tex;
}

void Texture::writeCoverage(int x, int y, int w, int h, const std::uint8_t* rows) {
    if (!isCoverage()) {
        log::error("Texture " + m_name + " holds colours, not coverage: write ignored");
        return;
    }
    const int x0 = std::max(0, x);
    const int x1 = std::min(m_coverageWidth, x + w);
    const int y0 = std::max(0, y);
    const int y1 = std::min(m_coverageHeight, y + h);
    if (x1 <= x0 || y1 <= y0) {
        return;
    }
    for (int py = y0; py < y1; ++py) {
        // Rows stay w bytes apart in the source even when clipped. With x = -2 and w = 5, x0 is 0
        // and x1 is 3, so each row skips 2 bytes and copies 3.
        const std::uint8_t* from = rows + static_cast<std::ptrdiff_t>(py - y) * w + (x0 - x);
        std::copy(from, from + (x1 - x0), m_coverage.data() + static_cast<std::ptrdiff_t>(py) * m_coverageWidth + x0);
    }
    ++m_version;
}

std::shared_ptr<Texture> Texture::samePicture(std::shared_ptr<const Texture> base, std::string name,
                                             TextureFilter filter) {
    auto view = create(Image(), std::move(name), filter, base ? base->wrap() : TextureWrap::Clamp, false);
    if (base) {
        view->m_image = Image();
        view->m_base = std::move(base);
    }
    return view;
}

const std::shared_ptr<Texture>& Texture::white() {
    static const std::shared_ptr<Texture> tex =
        create(Image(1, 1, colors::white), "White", TextureFilter::Nearest, TextureWrap::Clamp, false);
    return tex;
}

std::shared_ptr<Texture> Texture::load(const std::string& path) {
    // Weak pointers let a texture die with its last user; the next load then reads the file again.
    // A failed load leaves an empty entry, so it is retried too.
    static std::map<std::string, std::weak_ptr<Texture>> cache;
    if (auto found = cache[path].lock()) {
        return found;
    }
    const auto file = render::assetPath("textures/" + path + ".png");
    auto image = Image::loadPng(file);
    if (!image) {
        log::error("Texture not found: " + path);
        return nullptr;
    }
    auto tex = create(std::move(*image), path, TextureFilter::Linear, TextureWrap::Repeat, true);
    // Once uploaded the picture may go; the file gives it back if anything asks.
    tex->setImageSource([file] {
        auto again = Image::loadPng(file);
        return again ? std::move(*again) : Image();
    });
    cache[path] = tex;
    return tex;
}

void Texture::setImage(Image image) {
    // Swapping with a temporary gives the memory back, which clear() need not do. The zero width
    // then makes isCoverage() false.
    std::vector<std::uint8_t>().swap(m_coverage);
    m_coverageWidth = 0;
    m_coverageHeight = 0;
    m_base = nullptr;
    m_image = image.empty() ? Image(1, 1, colors::white) : std::move(image);
    m_width = m_image.width();
    m_height = m_image.height();
    m_source = nullptr;
    m_released = false;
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
