#pragma once
// A bounds-checked cursor over a byte buffer: every read reports failure instead of running off
// the end, so a truncated or hostile stream can never make the reader touch memory it does not own.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace nrbf {

class ByteReader {
public:
    explicit ByteReader(std::span<const std::uint8_t> bytes) : m_bytes(bytes) {}

    std::size_t remaining() const { return m_bytes.size() - m_pos; }
    std::size_t position() const { return m_pos; }

    bool readU8(std::uint8_t& out);
    bool readI32(std::int32_t& out);
    // Little-endian unsigned value of 1, 2, 4 or 8 bytes.
    bool readUnsigned(std::size_t width, std::uint64_t& out);
    bool readBytes(std::size_t count, std::string& out);
    // Length as 7-bit groups, low group first, at most 5 bytes and at most 2^31 - 1.
    bool readLengthPrefix(std::size_t& out);
    bool readLengthPrefixedString(std::string& out);

private:
    std::span<const std::uint8_t> m_bytes;
    std::size_t m_pos = 0;
};

} // namespace nrbf
