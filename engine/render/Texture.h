#pragma once
// A texture asset: the picture lives on the CPU side; the renderer uploads it when the version
// changes. Shared between materials through shared_ptr.
#include "engine/render/Image.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

enum class TextureFilter { Linear, Nearest };
enum class TextureWrap { Clamp, Repeat };

class Texture {
public:
    explicit Texture(Image image, std::string name = {}, TextureFilter filter = TextureFilter::Linear,
                     TextureWrap wrap = TextureWrap::Clamp, bool mipmaps = true);

    static std::shared_ptr<Texture> create(Image image, std::string name = {},
                                           TextureFilter filter = TextureFilter::Linear,
                                           TextureWrap wrap = TextureWrap::Clamp, bool mipmaps = true);
    // A one-channel picture drawn as white whose alpha is the stored coverage (glyph pages): a
    // quarter of an RGBA picture's memory here and in the driver. Starts fully clear.
    static std::shared_ptr<Texture> createCoverage(int width, int height, std::string name = {});
    // A 1x1 white texture: what a material samples when it has no "_MainTex".
    static const std::shared_ptr<Texture>& white();
    // Loads "<assets>/textures/<path>.png" once; nullptr and an error line when missing.
    static std::shared_ptr<Texture> load(const std::string& path);

    const std::string& name() const { return m_name; }
    int width() const { return isCoverage() ? m_coverageWidth : m_image.width(); }
    int height() const { return isCoverage() ? m_coverageHeight : m_image.height(); }
    const Image& image() const { return m_image; } // empty for a coverage texture
    void setImage(Image image);

    bool isCoverage() const { return m_coverageWidth > 0; }
    // One byte a pixel, rows top-down (a coverage texture only).
    const std::vector<std::uint8_t>& coverage() const { return m_coverage; }
    // Copies a w x h block of coverage (rows top-down) to (x, y), clipped to the picture. The GPU
    // copy follows at the next upload (the version rises).
    void writeCoverage(int x, int y, int w, int h, const std::uint8_t* rows);

    TextureFilter filter() const { return m_filter; }
    void setFilter(TextureFilter f);
    TextureWrap wrap() const { return m_wrap; }
    void setWrap(TextureWrap w);
    bool mipmaps() const { return m_mipmaps; }

    std::uint64_t id() const { return m_id; }
    std::uint64_t version() const { return m_version; }

private:
    Image m_image;
    std::vector<std::uint8_t> m_coverage;
    int m_coverageWidth = 0;
    int m_coverageHeight = 0;
    std::string m_name;
    TextureFilter m_filter;
    TextureWrap m_wrap;
    bool m_mipmaps;
    std::uint64_t m_id;
    std::uint64_t m_version = 1;
};

} // namespace engine
