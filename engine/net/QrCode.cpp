/*
 * Turns text into a grid of modules through libqrencode and answers lookups on it, with an empty
 * grid standing for a failure.
 */
#include "engine/net/QrCode.h"

#include <qrencode.h>

#include <memory>

namespace engine::net {

QrCode QrCode::encode(std::string_view text) {
    QrCode code;
    // A string_view need not end in a zero byte, which the C call relies on.
    const std::string copy(text);
    if (copy.empty()) {
        return code;
    }
    const std::unique_ptr<QRcode, decltype(&QRcode_free)> made(
        QRcode_encodeString(copy.c_str(), 0, QR_ECLEVEL_M, QR_MODE_8, 1), &QRcode_free);
    if (!made || made->width <= 0) {
        return code;
    }
    code.m_size = made->width;
    const auto count = static_cast<std::size_t>(made->width) * static_cast<std::size_t>(made->width);
    code.m_modules.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
        // Only the lowest bit of each libqrencode byte says dark; the higher bits describe the
        // module's role.
        code.m_modules[i] = (made->data[i] & 1u) != 0;
    }
    return code;
}

bool QrCode::dark(int x, int y) const {
    if (x < 0 || y < 0 || x >= m_size || y >= m_size) {
        return false;
    }
    return m_modules[static_cast<std::size_t>(y) * static_cast<std::size_t>(m_size) + static_cast<std::size_t>(x)];
}

} // namespace engine::net
