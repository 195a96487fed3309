#pragma once
// Settings records to and from the bytes of their files.
#include "persistence/DataContainer.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace record_codec {

// The identity under which the game's record classes are known in the files it writes. Files
// carrying any other library name read just the same.
inline constexpr std::string_view LIBRARY_NAME = "Bumpball.Records, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";

std::vector<std::uint8_t> encode(DataContainer& record);

// Fills `record` from a stream holding a record of the same class, matching members by name.
// On failure `record` is left untouched and `error` says why.
bool decodeInto(std::span<const std::uint8_t> bytes, DataContainer& record, std::string& error);

// A record of whichever known class the stream holds, or nullptr with `error` set.
std::unique_ptr<DataContainer> decodeAny(std::span<const std::uint8_t> bytes, std::string& error);

// A fresh record of the named class ("IntContainer", ...), or nullptr for an unknown name.
std::unique_ptr<DataContainer> makeRecord(std::string_view className);

} // namespace record_codec
