#pragma once
// A QR code of a short text, as a square of dark and light modules.
#include <string>
#include <string_view>
#include <vector>

namespace engine::net {

class QrCode {
public:
    // Empty (size 0) when the text cannot be encoded.
    static QrCode encode(std::string_view text);

    int size() const { return m_size; }
    bool empty() const { return m_size == 0; }
    // Row 0 is the top; out of range reads as light.
    bool dark(int x, int y) const;

private:
    int m_size = 0;
    std::vector<bool> m_modules;
};

} // namespace engine::net
