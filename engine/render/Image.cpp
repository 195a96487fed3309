/*
 * Holds pictures as tightly packed RGBA bytes and converts to and from float colours at the edges.
 * Pixel reads and writes share one index formula, (y * width + x) * 4, while flipping and PNG
 * reading and writing work on the raw bytes. Empty pictures are answered early by the readers and
 * by savePng, so no index is formed into an empty buffer there.
 */
#include "engine/render/Image.h"

#include "engine/core/Log.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine {

namespace {
// Clamps first so that out-of-range colours saturate instead of wrapping, then rounds to nearest:
// 0.5 becomes 127.5 and is stored as 128.
std::uint8_t toByte(float v) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}
} // namespace

// Negative sizes become 0. The factors are widened before multiplying so that a large picture does
// not overflow int.
Image::Image(int width, int height, Color fill)
    : m_width(std::max(0, width)), m_height(std::max(0, height)),
      m_pixels(static_cast<std::size_t>(m_width) * static_cast<std::size_t>(m_height) * 4) {
    const std::uint8_t px[4] = {toByte(fill.r), toByte(fill.g), toByte(fill.b), toByte(fill.a)};
    for (std::size_t i = 0; i < m_pixels.size(); i += 4) {
        std::memcpy(&m_pixels[i], px, 4);
    }
}

Color Image::pixel(int x, int y) const {
    if (empty()) {
        return colors::clear;
    }
    x = std::clamp(x, 0, m_width - 1);
    y = std::clamp(y, 0, m_height - 1);
    const std::uint8_t* p = &m_pixels[(static_cast<std::size_t>(y) * m_width + x) * 4];
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

void Image::setPixel(int x, int y, Color c) {
    if (x < 0 || y < 0 || x >= m_width || y >= m_height) {
        return;
    }
    std::uint8_t* p = &m_pixels[(static_cast<std::size_t>(y) * m_width + x) * 4];
    p[0] = toByte(c.r);
    p[1] = toByte(c.g);
    p[2] = toByte(c.b);
    p[3] = toByte(c.a);
}

void Image::flipVertically() {
    const std::size_t row = static_cast<std::size_t>(m_width) * 4;
    std::vector<std::uint8_t> tmp(row);
    // Swaps mirrored rows up to the middle: with 5 rows, 0 trades with 4 and 1 with 3, and row 2
    // stays put.
    for (int y = 0; y < m_height / 2; ++y) {
        std::uint8_t* a = &m_pixels[static_cast<std::size_t>(y) * row];
        std::uint8_t* b = &m_pixels[static_cast<std::size_t>(m_height - 1 - y) * row];
        std::memcpy(tmp.data(), a, row);
        std::memcpy(a, b, row);
        std::memcpy(b, tmp.data(), row);
    }
}

Color Image::average(int x0, int y0, int x1, int y1) const {
    if (empty()) {
        return colors::clear;
    }
    // The far edges are exclusive, hence the clamp to the full width and height: 0,0 to 2,2 covers
    // four pixels. A rectangle with no area, or with its corners swapped, counts nothing and gives
    // the clear colour.
    x0 = std::clamp(x0, 0, m_width);
    x1 = std::clamp(x1, 0, m_width);
    y0 = std::clamp(y0, 0, m_height);
    y1 = std::clamp(y1, 0, m_height);
    glm::dvec4 sum(0.0);
    long count = 0;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const Color c = pixel(x, y);
            sum += glm::dvec4(c);
            ++count;
        }
    }
    return count == 0 ? colors::clear : Color(sum / static_cast<double>(count));
}

bool Image::savePng(const std::string& path) const {
    if (empty()) {
        log::error("Screenshot not saved, the picture is empty: " + path);
        return false;
    }
    if (stbi_write_png(path.c_str(), m_width, m_height, 4, m_pixels.data(), m_width * 4) == 0) {
        log::error("Could not write PNG file: " + path);
        return false;
    }
    return true;
}

std::optional<Image> Image::loadPng(const std::string& path) {
    int w = 0;
    int h = 0;
    int channels = 0;
    // The last argument asks for four channels whatever the file holds, so the decoded size
    // matches the buffer copied into below.
    stbi_uc* data = stbi_load(path.c_str(), &w, &h, &channels, 4);
    if (data == nullptr) {
        log::error("Could not read image " + path + ": " + (stbi_failure_reason() ? stbi_failure_reason() : "?"));
        return std::nullopt;
    }
    Image img(w, h);
    std::memcpy(img.data(), data, img.pixels().size());
    stbi_image_free(data);
    return img;
}

} // namespace engine
