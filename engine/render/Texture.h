#pragma once
// A texture asset: the picture lives on the CPU side; the renderer uploads it when the version
// changes. Shared between materials through shared_ptr.
#include "engine/render/Image.h"

#include <cstdint>
#include <memory>
#include <string>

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
    // A 1x1 white texture: what a material samples when it has no "_MainTex".
    static const std::shared_ptr<Texture>& white();
    // Loads "<assets>/textures/<path>.png" once; nullptr and an error line when missing.
    static std::shared_ptr<Texture> load(const std::string& path);

    const std::string& name() const { return m_name; }
    int width() const { return m_image.width(); }
    int height() const { return m_image.height(); }
    const Image& image() const { return m_image; }
    void setImage(Image image);

    TextureFilter filter() const { return m_filter; }
    void setFilter(TextureFilter f);
    TextureWrap wrap() const { return m_wrap; }
    void setWrap(TextureWrap w);
    bool mipmaps() const { return m_mipmaps; }

    std::uint64_t id() const { return m_id; }
    std::uint64_t version() const { return m_version; }

private:
    Image m_image;
    std::string m_name;
    TextureFilter m_filter;
    TextureWrap m_wrap;
    bool m_mipmaps;
    std::uint64_t m_id;
    std::uint64_t m_version = 1;
};

} // namespace engine
