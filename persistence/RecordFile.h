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
// When "<name>.corrupt" is taken, "<name>.corrupt.1" up to this number are tried.
inline constexpr int MAX_CORRUPT_COPIES = 9;

// Loaded; Missing (no file); Unreadable (the file was read but holds no record of the class, or
// is far too large to be one); Inaccessible (it exists but could not be opened or read, for
// example for lack of permission: not corrupt); Refused (the name is not allowed).
enum class ReadStatus { Loaded, Missing, Unreadable, Inaccessible, Refused };

// Why a record name may not be used, or nothing. A name must be relative, free of "..", NUL and
// empty parts that name a folder, and must resolve inside the data folder with every link
// followed.
std::optional<std::string> refusalReason(const std::string& name);

// The full path of a record name inside the data folder (links resolved). Refused names give
// nothing and an error in the log.
std::optional<std::filesystem::path> resolve(const std::string& name);

// Reads the file `name` into `record` (untouched unless Loaded); `reason` explains Unreadable and
// Inaccessible. A loaded record belongs to the file it came from: its `path` becomes `name`, and
// a different stored name is reported once.
ReadStatus readInto(const std::string& name, DataContainer& record, std::string& reason);

// Reads a record of any known class from `name`, with the same rule for its `path`.
std::unique_ptr<DataContainer> readAny(const std::string& name, ReadStatus& status, std::string& reason);

// Writes `record` to the file `name`, atomically; logs an error and keeps the old file on failure.
bool write(DataContainer& record, const std::string& name);

// Moves an unreadable file aside so the next save cannot destroy it: to "<name>.corrupt"
// (replacing an older one), or when that cannot be done to the first free "<name>.corrupt.N".
// Returns the name it is kept under; nothing (with an error logged) if it could not be kept.
std::optional<std::string> keepAsCorrupt(const std::string& name);

// Removes the temporary files that interrupted saves left in the data folder, keeping those that
// another running game is writing. Run once at start-up.
void sweepLeftovers();

// A record name as it may appear in a log line: control bytes escaped, very long ones cut.
std::string shownName(const std::string& name);

} // namespace record_file
