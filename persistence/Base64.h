#pragma once
// Base64 with the standard alphabet and padding, on one line.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace base64 {

std::string encode(std::span<const std::uint8_t> bytes);
// Strict: the length is a multiple of four, padding only at the end, no other characters.
std::optional<std::vector<std::uint8_t>> decode(std::string_view text);

} // namespace base64
