#pragma once
// A texture asset: the picture lives on the CPU side; the renderer uploads it when the version
// changes. Shared between materials through shared_ptr.
#include "engine/render/Image.h"

#include <cstdint>
#include <functional>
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
    // The pixels of `base`, read with another filter: no picture of its own here or in the driver
    // (the UI draws it through a sampler object).
    static std::shared_ptr<Texture> samePicture(std::shared_ptr<const Texture> base, std::string name,
                                                TextureFilter filter);
    // A 1x1 white texture: what a material samples when it has no "_MainTex".
    static const std::shared_ptr<Texture>& white();
    // Loads "<assets>/textures/<path>.png" once; nullptr and an error line when missing.
    static std::shared_ptr<Texture> load(const std::string& path);

    const std::string& name() const { return m_name; }
    int width() const { return m_base ? m_base->width() : isCoverage() ? m_coverageWidth : m_width; }
    int height() const { return m_base ? m_base->height() : isCoverage() ? m_coverageHeight : m_height; }
    // The texture whose pixels this one shows (samePicture), or nullptr.
    const std::shared_ptr<const Texture>& base() const { return m_base; }
    // Empty for a coverage texture. Brings a released picture back from its source first.
    const Image& image() const;
    // A new picture; it forgets the source.
    void setImage(Image image);

    // A picture that can be made again (a file, an atlas drawn in code) may be let go once the
    // GPU holds a copy: `source` gives the same picture back if anything asks for it later.
    void setImageSource(std::function<Image()> source) { m_source = std::move(source); }
    // Lets the picture go when there is a source to bring it back (returns the bytes freed);
    // otherwise does nothing.
    std::size_t releaseImage() const;
    // What the picture holds on the heap right now (0 once let go).
    std::size_t imageBytesHeld() const;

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
    mutable Image m_image;
    mutable bool m_released = false;
    int m_width = 0;
    int m_height = 0;
    std::function<Image()> m_source;
    std::shared_ptr<const Texture> m_base;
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
