#pragma once
// The bytes of one TrueType file and stb_truetype's view of them.
#include <memory>
#include <string>
#include <vector>

struct stbtt_fontinfo;

namespace engine {

class FontFace {
public:
    // nullptr (and an error line) if the file cannot be read or parsed.
    static std::shared_ptr<FontFace> open(const std::string& path, std::string family);
    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    const std::string& family() const { return m_family; }
    const std::string& path() const { return m_path; }
    const stbtt_fontinfo& info() const { return *m_info; }

private:
    FontFace() = default;
    std::string m_family;
    std::string m_path;
    std::vector<unsigned char> m_data;
    std::unique_ptr<stbtt_fontinfo> m_info;
};

} // namespace engine
