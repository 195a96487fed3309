/*
 * Decodes little-endian numbers, byte runs and length-prefixed strings by checking the remaining
 * bytes first and moving the cursor only past what was read.
 */
#include "persistence/nrbf/ByteReader.h"

namespace nrbf {

bool ByteReader::readU8(std::uint8_t& out) {
    if (remaining() < 1) {
        return false;
    }
    out = m_bytes[m_pos++];
    return true;
}

bool ByteReader::readUnsigned(std::size_t width, std::uint64_t& out) {
    // Checked before anything is consumed, so a failure leaves the cursor and `out` as they were.
    // More than 8 bytes would shift beyond the 64-bit value.
    if (width > 8 || remaining() < width) {
        return false;
    }
    std::uint64_t value = 0;
    for (std::size_t i = 0; i < width; ++i) {
        value |= std::uint64_t{m_bytes[m_pos + i]} << (8 * i);
    }
    m_pos += width;
    out = value;
    return true;
}

bool ByteReader::readI32(std::int32_t& out) {
    std::uint64_t raw = 0;
    if (!readUnsigned(4, raw)) {
        return false;
    }
    out = static_cast<std::int32_t>(static_cast<std::uint32_t>(raw));
    return true;
}

bool ByteReader::readBytes(std::size_t count, std::string& out) {
    if (remaining() < count) {
        return false;
    }
    out.assign(reinterpret_cast<const char*>(m_bytes.data() + m_pos), count);
    m_pos += count;
    return true;
}

// The top bit of a byte says that another follows: 0xAC 0x02 gives 44 + (2 << 7) = 300. On failure
// the bytes already read stay consumed.
bool ByteReader::readLengthPrefix(std::size_t& out) {
    std::uint32_t value = 0;
    for (int i = 0; i < 5; ++i) {
        std::uint8_t byte = 0;
        if (!readU8(byte)) {
            return false;
        }
        // Four groups fill bits 0 to 27, so this byte starts at bit 28 and must be the last.
        if (i == 4) {
            // Only three bits are left for the fifth byte.
            if (byte > 0x07) {
                return false;
            }
            value |= std::uint32_t{byte} << 28;
            out = value;
            return true;
        }
        value |= std::uint32_t{byte & 0x7Fu} << (7 * i);
        if ((byte & 0x80u) == 0) {
            out = value;
            return true;
        }
    }
    return false;
}

bool ByteReader::readLengthPrefixedString(std::string& out) {
    std::size_t length = 0;
    return readLengthPrefix(length) && readBytes(length, out);
}

} // namespace nrbf
