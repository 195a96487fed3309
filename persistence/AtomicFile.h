#pragma once
// Replaces a file so that a crash or a full disk at any moment leaves either the old contents or
// the new ones, never a mix: write a temporary file beside it, flush it to disk, rename it over
// the old one, then flush the folder so the rename itself survives a power cut.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <span>
#include <string>

namespace atomic_file {

enum class Step { Write, SyncFile, Rename, SyncFolder };

// What a simulated fault does at a step: carry on, fail like the system call would (the temporary
// file is removed), or stop dead like a killed process (the temporary file stays behind).
enum class Fault { None, Fail, Crash };

// False with `error` set when the old file was left in place. True with `error` set when the new
// file is in place but the folder could not be flushed.
bool replace(const std::filesystem::path& target, std::span<const std::uint8_t> bytes, std::string& error);

// Removes temporary files that an interrupted replace of `target` left behind.
void removeLeftovers(const std::filesystem::path& target);

// Test seam: called before each step; returns the fault to simulate there.
using FaultHook = std::function<Fault(Step)>;
FaultHook setFaultHook(FaultHook hook);

} // namespace atomic_file
