/*
 * Turns bytes into Base64 text and back, working on groups of three bytes and four characters
 * through a 24-bit number cut into 6-bit pieces. Both directions rest on one alphabet: encode
 * indexes it directly, while decode looks characters up in a reverse table built from it at
 * compile time. Decoding gives up at the first bad group, so a caller gets all the bytes or none.
 */
#include "persistence/Base64.h"

#include <array>

namespace base64 {
namespace {

constexpr std::string_view ALPHABET = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr char PAD = '=';

constexpr std::array<std::int8_t, 256> makeDecodeTable() {
    std::array<std::int8_t, 256> table{};
    // -1 marks each character outside the alphabet, '=' included, so a misplaced pad fails the
    // lookup like a stray character.
    table.fill(-1);
    for (std::size_t i = 0; i < ALPHABET.size(); ++i) {
        table[static_cast<unsigned char>(ALPHABET[i])] = static_cast<std::int8_t>(i);
    }
    return table;
}
constexpr auto DECODE = makeDecodeTable();

} // namespace

std::string encode(std::span<const std::uint8_t> bytes) {
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        const std::uint32_t n = (std::uint32_t{bytes[i]} << 16) | (std::uint32_t{bytes[i + 1]} << 8) | bytes[i + 2];
        out += ALPHABET[(n >> 18) & 63];
        out += ALPHABET[(n >> 12) & 63];
        out += ALPHABET[(n >> 6) & 63];
        out += ALPHABET[n & 63];
    }
    const std::size_t rest = bytes.size() - i;
    if (rest > 0) {
        // Absent bytes count as zero bits: a lone 77 gives the indexes 19 and 16, hence "TQ==".
        std::uint32_t n = std::uint32_t{bytes[i]} << 16;
        if (rest == 2) {
            n |= std::uint32_t{bytes[i + 1]} << 8;
        }
        out += ALPHABET[(n >> 18) & 63];
        out += ALPHABET[(n >> 12) & 63];
        out += rest == 2 ? ALPHABET[(n >> 6) & 63] : PAD;
        out += PAD;
    }
    return out;
}

std::optional<std::vector<std::uint8_t>> decode(std::string_view text) {
    if (text.size() % 4 != 0) {
        return std::nullopt;
    }
    std::vector<std::uint8_t> out;
    out.reserve(text.size() / 4 * 3);
    for (std::size_t i = 0; i < text.size(); i += 4) {
        const bool last = i + 4 == text.size();
        const int pads = (text[i + 3] == PAD ? 1 : 0) + (text[i + 2] == PAD ? 1 : 0);
        // Pads may stand only in the last group, and one in third place needs another in fourth:
        // "TQ==" passes, "TQ=A" does not.
        if (pads > 0 && (!last || (text[i + 2] == PAD && text[i + 3] != PAD))) {
            return std::nullopt;
        }
        std::uint32_t n = 0;
        for (int k = 0; k < 4 - pads; ++k) {
            // Plain char may be signed; without the cast a byte above 127 could index before the
            // table.
            const std::int8_t v = DECODE[static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)])];
            if (v < 0) {
                return std::nullopt;
            }
            n |= static_cast<std::uint32_t>(v) << (18 - 6 * k);
        }
        out.push_back(static_cast<std::uint8_t>(n >> 16));
        if (pads < 2) {
            out.push_back(static_cast<std::uint8_t>(n >> 8));
        }
        if (pads < 1) {
            out.push_back(static_cast<std::uint8_t>(n));
        }
    }
    return out;
}

} // namespace base64
