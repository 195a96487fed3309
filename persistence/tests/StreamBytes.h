#pragma once
// Hand-assembled streams for the tests, built byte by byte from the format's record layouts.
#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <vector>

struct StreamBytes {
    std::vector<std::uint8_t> bytes;

    StreamBytes& u8(std::initializer_list<int> values) {
        for (int v : values) {
            bytes.push_back(static_cast<std::uint8_t>(v));
        }
        return *this;
    }
    StreamBytes& i32(std::int32_t v) {
        const auto u = static_cast<std::uint32_t>(v);
        return u8({static_cast<int>(u & 0xFF), static_cast<int>((u >> 8) & 0xFF), static_cast<int>((u >> 16) & 0xFF),
                   static_cast<int>(u >> 24)});
    }
    StreamBytes& u64(std::uint64_t v) {
        for (int i = 0; i < 8; ++i) {
            bytes.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
        }
        return *this;
    }
    // A string of fewer than 128 bytes: one length byte, then the bytes.
    StreamBytes& str(std::string_view s) {
        bytes.push_back(static_cast<std::uint8_t>(s.size()));
        bytes.insert(bytes.end(), s.begin(), s.end());
        return *this;
    }
    // Header record: root id, header id -1, version 1.0.
    StreamBytes& header(std::int32_t rootId = 1) { return u8({0x00}).i32(rootId).i32(-1).i32(1).i32(0); }
    StreamBytes& library(std::int32_t id, std::string_view name) { return u8({0x0C}).i32(id).str(name); }
    StreamBytes& end() { return u8({0x0B}); }
};
