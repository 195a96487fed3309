#pragma once
// Replaces a file so that a crash or a full disk at any moment leaves either the old contents or
// the new ones, never a mix: write a temporary file beside it, flush it to disk, rename it over
// the old one, then flush the folder so the rename itself survives a power cut.
//
// Several games may share one data folder. Each temporary file has a name of its own (process id
// plus random letters) and its writer holds an advisory lock on it until the rename, so a sweep
// takes only files whose writer is gone.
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

// Removes temporary files that interrupted replaces of `target` left behind; files still being
// written by another process stay.
void removeLeftovers(const std::filesystem::path& target);

// The same for every temporary file in `folder` and its subfolders (a few levels deep, links not
// followed, a bounded number of entries). Returns how many were removed.
int removeAllLeftovers(const std::filesystem::path& folder);

// Test seam: called before each step; returns the fault to simulate there.
using FaultHook = std::function<Fault(Step)>;
FaultHook setFaultHook(FaultHook hook);

} // namespace atomic_file
