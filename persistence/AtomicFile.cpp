#include "persistence/AtomicFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <stdlib.h>
#include <system_error>
#include <unistd.h>
#include <utility>
#include <vector>

namespace atomic_file {
namespace {

constexpr std::string_view TEMP_SUFFIX = ".tmp";
constexpr std::string_view TEMP_RANDOM = "XXXXXX";

FaultHook& faultHook() {
    static FaultHook hook;
    return hook;
}

Fault faultAt(Step step) { return faultHook() ? faultHook()(step) : Fault::None; }

std::string systemError(const char* what, int code) { return std::string(what) + ": " + std::strerror(code); }

// ".<name>.XXXXXX.tmp" beside the target: hidden, and never mistaken for a record.
std::string tempPrefix(const std::filesystem::path& target) { return "." + target.filename().string() + "."; }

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

} // namespace

FaultHook setFaultHook(FaultHook hook) { return std::exchange(faultHook(), std::move(hook)); }

bool replace(const std::filesystem::path& target, std::span<const std::uint8_t> bytes, std::string& error) {
    const std::filesystem::path folder = target.parent_path().empty() ? "." : target.parent_path();
    std::string tempName = (folder / tempPrefix(target)).string();
    tempName.append(TEMP_RANDOM).append(TEMP_SUFFIX);
    std::vector<char> templ(tempName.begin(), tempName.end());
    templ.push_back('\0');
    FileDescriptor file(::mkstemps(templ.data(), static_cast<int>(TEMP_SUFFIX.size())));
    if (file.get() < 0) {
        error = systemError("create temporary file", errno);
        return false;
    }
    const std::string tempPath(templ.data());

    // Any failure from here removes the temporary file and leaves the old one alone; a simulated
    // crash leaves both, exactly as a killed process would.
    auto failWith = [&](std::string message) {
        error = std::move(message);
        file.abandon();
        ::unlink(tempPath.c_str());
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
    if (!file.close()) {
        return failWith(systemError("close", errno));
    }
    if (int f = simulated(Step::Rename, EACCES); f != 0) {
        return f < 0 ? crash() : failWith(systemError("rename", f));
    }
    if (::rename(tempPath.c_str(), target.c_str()) != 0) {
        return failWith(systemError("rename", errno));
    }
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
    const std::size_t length = prefix.size() + TEMP_RANDOM.size() + TEMP_SUFFIX.size();
    std::error_code ec;
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.size() == length && name.starts_with(prefix) && name.ends_with(TEMP_SUFFIX)) {
            std::error_code ignored;
            std::filesystem::remove(it->path(), ignored);
        }
    }
}

} // namespace atomic_file
