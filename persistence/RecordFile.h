#pragma once
// Record files in the persistent data folder: where a name leads, reading one, replacing one.
#include "persistence/DataContainer.h"

#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace record_file {

// Settings records are a few hundred bytes; anything far larger is not one of ours.
inline constexpr std::size_t MAX_FILE_BYTES = 64 * 1024;
inline constexpr std::string_view CORRUPT_SUFFIX = ".corrupt";

enum class ReadStatus { Loaded, Missing, Unreadable, Refused };

// The full path of a record name inside the data folder. Names that are empty, absolute or step
// out of the folder are refused with an error in the log.
std::optional<std::filesystem::path> resolve(const std::string& name);

// Reads the file `name` into `record` (untouched unless Loaded); `reason` explains Unreadable.
ReadStatus readInto(const std::string& name, DataContainer& record, std::string& reason);

// Reads a record of any known class from `name`.
std::unique_ptr<DataContainer> readAny(const std::string& name, ReadStatus& status, std::string& reason);

// Writes `record` to the file `name`, atomically; logs an error and keeps the old file on failure.
bool write(DataContainer& record, const std::string& name);

// Moves an unreadable file aside to "<name>.corrupt" (replacing an older one) so the next save
// cannot destroy it. Logs an error if that fails.
bool keepAsCorrupt(const std::string& name);

} // namespace record_file
