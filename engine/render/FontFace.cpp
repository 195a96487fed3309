/*
 * Loads a whole font file into memory and lets stb_truetype parse it there.
 */
#include "engine/render/FontFace.h"

#include "engine/core/Log.h"

#include <stb_truetype.h>

#include <fstream>
#include <iterator>

namespace engine {

// Defined here, where stbtt_fontinfo is a complete type, as deleting it through unique_ptr
// requires.
FontFace::~FontFace() = default;

std::shared_ptr<FontFace> FontFace::open(const std::string& path, std::string family) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return nullptr;
    }
    std::shared_ptr<FontFace> face(new FontFace());
    // stb_truetype keeps a pointer into these bytes, so m_data must not change or be reallocated
    // after stbtt_InitFont.
    face->m_data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    face->m_family = std::move(family);
    face->m_path = path;
    face->m_info = std::make_unique<stbtt_fontinfo>();
    const int offset = stbtt_GetFontOffsetForIndex(face->m_data.data(), 0);
    if (face->m_data.size() < 12 || offset < 0 || stbtt_InitFont(face->m_info.get(), face->m_data.data(), offset) == 0) {
        log::error("Font file could not be read: " + path);
        return nullptr;
    }
    return face;
}

} // namespace engine
