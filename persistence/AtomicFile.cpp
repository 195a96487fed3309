#include "persistence/AtomicFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <stdlib.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <utility>
#include <vector>

namespace atomic_file {
namespace {

constexpr std::string_view TEMP_SUFFIX = ".tmp";
constexpr std::string_view TEMP_RANDOM = "XXXXXX";
// Long record names are cut in the temporary name so it stays within the system's name limit.
constexpr std::size_t TEMP_NAME_CHARS = 100;
// The start-up sweep stays quick even when the data folder was pointed at a big tree.
constexpr int SWEEP_MAX_DEPTH = 4;
constexpr int SWEEP_MAX_ENTRIES = 10'000;
// A sweeper may briefly hold a fresh file's lock before its writer does; the writer then starts over.
constexpr int CREATE_ATTEMPTS = 5;

FaultHook& faultHook() {
    static FaultHook hook;
    return hook;
}

Fault faultAt(Step step) { return faultHook() ? faultHook()(step) : Fault::None; }

std::string systemError(const char* what, int code) { return std::string(what) + ": " + std::strerror(code); }

// ".<name>.<pid>.XXXXXX.tmp" beside the target: hidden, never mistaken for a record, and no two
// writers pick the same one.
std::string tempPrefix(const std::filesystem::path& target) {
    return "." + target.filename().string().substr(0, TEMP_NAME_CHARS) + ".";
}

bool isRandomChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// Any name a replace gives its temporary file, of this version or an older one (".<name>.XXXXXX.tmp").
bool isTemporaryName(const std::string& name) {
    const std::size_t tail = 1 + TEMP_RANDOM.size() + TEMP_SUFFIX.size();
    if (name.size() < 2 + tail || name.front() != '.' || !name.ends_with(TEMP_SUFFIX)) {
        return false;
    }
    const std::size_t dot = name.size() - tail;
    if (name[dot] != '.') {
        return false;
    }
    for (std::size_t i = dot + 1; i < dot + 1 + TEMP_RANDOM.size(); ++i) {
        if (!isRandomChar(name[i])) {
            return false;
        }
    }
    return true;
}

bool sameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// True when the descriptor is still the file at `path`.
bool stillNamed(int fd, const std::string& path) {
    struct stat byFd {};
    struct stat byName {};
    return ::fstat(fd, &byFd) == 0 && ::lstat(path.c_str(), &byName) == 0 && sameFile(byFd, byName);
}

class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : m_fd(fd) {}
    ~FileDescriptor() {
        if (m_fd >= 0) {
            ::close(m_fd);
        }
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    FileDescriptor(FileDescriptor&& other) noexcept : m_fd(std::exchange(other.m_fd, -1)) {}
    FileDescriptor& operator=(FileDescriptor&&) = delete;

    int get() const { return m_fd; }
    // Closes now and reports whether the close succeeded (it can report a late write error).
    bool close() { return ::close(std::exchange(m_fd, -1)) == 0; }
    // Forgets the descriptor without closing, as a killed process would.
    void abandon() {
        if (m_fd >= 0) {
            ::close(std::exchange(m_fd, -1));
        }
    }

private:
    int m_fd;
};

bool writeAll(int fd, std::span<const std::uint8_t> bytes, std::string& error) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            error = systemError("write", errno);
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

bool syncFolder(const std::filesystem::path& folder, std::string& error) {
    FileDescriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.get() < 0) {
        error = systemError("open folder", errno);
        return false;
    }
    if (::fsync(dir.get()) != 0) {
        error = systemError("fsync folder", errno);
        return false;
    }
    return true;
}

// A new, locked temporary file beside `target`; its descriptor is -1 with `error` set on failure.
FileDescriptor createLockedTemp(const std::filesystem::path& folder, const std::filesystem::path& target,
                                std::string& tempPath, std::string& error) {
    std::string base = (folder / tempPrefix(target)).string();
    base.append(std::to_string(::getpid())).append(".").append(TEMP_RANDOM).append(TEMP_SUFFIX);
    for (int attempt = 0; attempt < CREATE_ATTEMPTS; ++attempt) {
        std::vector<char> templ(base.begin(), base.end());
        templ.push_back('\0');
        FileDescriptor file(::mkstemps(templ.data(), static_cast<int>(TEMP_SUFFIX.size())));
        if (file.get() < 0) {
            error = systemError("create temporary file", errno);
            return file;
        }
        tempPath.assign(templ.data());
        if (::flock(file.get(), LOCK_EX) != 0) {
            error = systemError("lock temporary file", errno);
            ::unlink(tempPath.c_str());
            return FileDescriptor(-1);
        }
        if (stillNamed(file.get(), tempPath)) {
            return file;
        }
    }
    error = "create temporary file: swept away while it was made";
    return FileDescriptor(-1);
}

// Removes the temporary file at `path` unless a live writer holds its lock.
bool removeIfAbandoned(const std::filesystem::path& path) {
    FileDescriptor file(::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (file.get() < 0) {
        return false;
    }
    struct stat info {};
    if (::fstat(file.get(), &info) != 0 || !S_ISREG(info.st_mode) || ::flock(file.get(), LOCK_EX | LOCK_NB) != 0) {
        return false;
    }
    // Holding the lock, the file is ours to remove as long as the name still leads to it.
    return stillNamed(file.get(), path.string()) && ::unlink(path.c_str()) == 0;
}

} // namespace

FaultHook setFaultHook(FaultHook hook) { return std::exchange(faultHook(), std::move(hook)); }

bool replace(const std::filesystem::path& target, std::span<const std::uint8_t> bytes, std::string& error) {
    const std::filesystem::path folder = target.parent_path().empty() ? "." : target.parent_path();
    std::string tempPath;
    FileDescriptor file = createLockedTemp(folder, target, tempPath, error);
    if (file.get() < 0) {
        return false;
    }

    // Any failure from here removes the temporary file and leaves the old one alone; a simulated
    // crash leaves both, exactly as a killed process would.
    auto failWith = [&](std::string message) {
        error = std::move(message);
        ::unlink(tempPath.c_str());
        file.abandon();
        return false;
    };
    auto crash = [&]() {
        error = "interrupted";
        file.abandon();
        return false;
    };
    auto simulated = [&](Step step, int code) -> int {
        switch (faultAt(step)) {
        case Fault::None: return 0;
        case Fault::Fail: return code;
        case Fault::Crash: return -1;
        }
        return 0;
    };

    if (int f = simulated(Step::Write, ENOSPC); f != 0) {
        return f < 0 ? crash() : failWith(systemError("write", f));
    }
    if (!writeAll(file.get(), bytes, error)) {
        return failWith(error);
    }
    if (int f = simulated(Step::SyncFile, EIO); f != 0) {
        return f < 0 ? crash() : failWith(systemError("fsync", f));
    }
    if (::fsync(file.get()) != 0) {
        return failWith(systemError("fsync", errno));
    }
    if (int f = simulated(Step::Rename, EACCES); f != 0) {
        return f < 0 ? crash() : failWith(systemError("rename", f));
    }
    // Renamed while still locked, so no sweep can take the file between its flush and the rename.
    if (::rename(tempPath.c_str(), target.c_str()) != 0) {
        return failWith(systemError("rename", errno));
    }
    // The contents were flushed above; a late error from close cannot undo the rename.
    file.close();
    // The new file is in place; a folder that cannot be flushed only weakens the guarantee
    // against power loss, so it is reported but the save stands.
    if (int f = simulated(Step::SyncFolder, EIO); f != 0) {
        error = f < 0 ? "interrupted" : systemError("fsync folder", f);
        return true;
    }
    if (!syncFolder(folder, error)) {
        return true;
    }
    error.clear();
    return true;
}

void removeLeftovers(const std::filesystem::path& target) {
    const std::filesystem::path folder = target.parent_path().empty() ? "." : target.parent_path();
    const std::string prefix = tempPrefix(target);
    std::error_code ec;
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.starts_with(prefix) && isTemporaryName(name)) {
            removeIfAbandoned(it->path());
        }
    }
}

int removeAllLeftovers(const std::filesystem::path& folder) {
    int removed = 0;
    int looked = 0;
    std::error_code ec;
    std::filesystem::recursive_directory_iterator it(folder, std::filesystem::directory_options::skip_permission_denied, ec);
    for (const std::filesystem::recursive_directory_iterator end; !ec && it != end && looked < SWEEP_MAX_ENTRIES;
         it.increment(ec), ++looked) {
        if (it.depth() >= SWEEP_MAX_DEPTH) {
            it.disable_recursion_pending();
        }
        if (isTemporaryName(it->path().filename().string()) && removeIfAbandoned(it->path())) {
            ++removed;
        }
    }
    return removed;
}

} // namespace atomic_file
