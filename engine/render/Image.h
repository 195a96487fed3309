#pragma once
// An RGBA8 picture in memory, row 0 at the top. Screenshots, sprite art and textures use it.
#include "engine/render/Color.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class Image {
public:
    Image() = default;
    Image(int width, int height, Color fill = colors::clear);

    int width() const { return m_width; }
    int height() const { return m_height; }
    bool empty() const { return m_width == 0 || m_height == 0; }

    std::uint8_t* data() { return m_pixels.data(); }
    const std::uint8_t* data() const { return m_pixels.data(); }
    std::vector<std::uint8_t>& pixels() { return m_pixels; }
    const std::vector<std::uint8_t>& pixels() const { return m_pixels; }

    Color pixel(int x, int y) const;          // clamped to the picture
    void setPixel(int x, int y, Color c);     // ignored outside
    void flipVertically();

    // Mean colour of a rectangle (clamped); handy for checking what landed where.
    Color average(int x0, int y0, int x1, int y1) const;

    // Writes a PNG; returns false and logs the reason on failure.
    bool savePng(const std::string& path) const;
    static std::optional<Image> loadPng(const std::string& path);

private:
    int m_width = 0;
    int m_height = 0;
    std::vector<std::uint8_t> m_pixels;
};

} // namespace engine
