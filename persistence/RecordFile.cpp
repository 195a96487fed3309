/*
 * Moves settings records between memory and files below the app's data folder. A name first passes
 * confine, which turns down one that would end outside that folder. Reading then fetches the bytes
 * under a size limit and hands them to record_codec; writing encodes the record and replaces the
 * file through atomic_file. ReadStatus tells the caller whether a file is missing, refused, out of
 * reach or present but unreadable, and keepAsCorrupt moves such a file aside under another name.
 */
#include "persistence/RecordFile.h"

#include "engine/core/DataFolder.h"
#include "engine/core/Log.h"
#include "persistence/AtomicFile.h"
#include "persistence/RecordCodec.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace record_file {
namespace {

namespace fs = std::filesystem;

// Longest part of a name that a log line shows.
constexpr std::size_t SHOWN_NAME_CHARS = 80;

std::string inQuotes(const std::string& name) { return "\"" + shownName(name) + "\""; }

// Judges the name by its text alone, before the disk is touched. Returns the reason for refusing
// it, or nothing when it passes.
std::optional<std::string> lexicalRefusal(const std::string& name) {
    if (name.empty()) {
        return "it is empty";
    }
    // System calls stop at the first null character, so the file opened would have a shorter name
    // than the one checked.
    if (name.find('\0') != std::string::npos) {
        return "it contains a null character";
    }
    const fs::path p(name);
    if (p.is_absolute() || p.has_root_path()) {
        return "it is absolute";
    }
    // A ".." part is refused wherever it stands, so "a/../b" fails although it would stay inside
    // the folder.
    for (const auto& part : p) {
        if (part == "..") {
            return "it leaves the data folder";
        }
    }
    // Normalising first catches "saves/" and "saves/.", which both end in an empty file name,
    // while "." stays as it is.
    const fs::path leaf = p.lexically_normal().filename();
    if (leaf.empty() || leaf == ".") {
        return "it names a folder";
    }
    return std::nullopt;
}

// True when `inner` lies below `outer`; both absolute and normal.
bool isInside(const fs::path& inner, const fs::path& outer) {
    // With outer "/d", inner "/d/x" gives "x" and passes, "/e" gives "../e" and fails, and "/d"
    // itself gives "." and fails. Comparing whole parts also keeps "/data2" from counting as
    // inside "/data".
    const fs::path relative = inner.lexically_relative(outer);
    return !relative.empty() && relative != "." && *relative.begin() != "..";
}

// The name's place with every link followed, or the reason it is refused.
std::optional<fs::path> confine(const std::string& name, std::string& reason) {
    if (auto why = lexicalRefusal(name)) {
        reason = *why;
        return std::nullopt;
    }
    std::error_code ec;
    // The folder's own links are followed as well. Otherwise a data folder reached through a link
    // would make each resolved name look as if it lay outside.
    const fs::path folder = fs::weakly_canonical(engine::app::persistentDataPath(), ec);
    if (ec) {
        reason = "the data folder cannot be resolved (" + ec.message() + ")";
        return std::nullopt;
    }
    // The weak form accepts a path whose last parts do not exist yet, which the first save of a
    // record needs.
    fs::path resolved = fs::weakly_canonical(folder / fs::path(name), ec);
    if (ec) {
        reason = "it cannot be resolved (" + ec.message() + ")";
        return std::nullopt;
    }
    if (!isInside(resolved, folder)) {
        reason = "a link leads it out of the data folder";
        return std::nullopt;
    }
    return resolved;
}

std::string openFailure(int code) {
    if (code == EACCES || code == EPERM) {
        return "permission denied";
    }
    return std::strerror(code);
}

std::string tooLarge(std::uintmax_t size) {
    return "it is too large for a settings file (" + std::to_string(size) + " bytes)";
}

// Owns the descriptor and closes it on every way out of readFile. Copying is deleted because two
// owners would close the same number twice.
class ReadDescriptor {
public:
    // O_NONBLOCK keeps the open from waiting on a pipe that has no writer; readFile then turns the
    // pipe away as not a regular file. O_CLOEXEC keeps the descriptor out of programs started with
    // exec.
    explicit ReadDescriptor(const fs::path& path) : m_fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)) {}
    ~ReadDescriptor() {
        if (m_fd >= 0) {
            ::close(m_fd);
        }
    }
    ReadDescriptor(const ReadDescriptor&) = delete;
    ReadDescriptor& operator=(const ReadDescriptor&) = delete;
    int get() const { return m_fd; }

private:
    int m_fd;
};

// Loaded means `bytes` holds the file's contents; a file far too large is Unreadable.
ReadStatus readFile(const fs::path& path, std::vector<std::uint8_t>& bytes, std::string& reason) {
    const ReadDescriptor file(path);
    if (file.get() < 0) {
        // ENOTDIR means that a parent in the path is a file, so the record cannot exist there;
        // that counts as missing too.
        if (errno == ENOENT || errno == ENOTDIR) {
            return ReadStatus::Missing;
        }
        reason = openFailure(errno);
        return ReadStatus::Inaccessible;
    }
    struct stat info {};
    // Asks about the open descriptor and not the path, so the answer concerns the very file that
    // is read below.
    if (::fstat(file.get(), &info) != 0) {
        reason = std::strerror(errno);
        return ReadStatus::Inaccessible;
    }
    if (!S_ISREG(info.st_mode)) {
        reason = "it is not a regular file";
        return ReadStatus::Inaccessible;
    }
    if (static_cast<std::uintmax_t>(info.st_size) > MAX_FILE_BYTES) {
        reason = tooLarge(static_cast<std::uintmax_t>(info.st_size));
        return ReadStatus::Unreadable;
    }
    // One byte more than a record may hold shows a file that grew since it was looked at.
    bytes.resize(MAX_FILE_BYTES + 1);
    std::size_t done = 0;
    while (done < bytes.size()) {
        // One read may return fewer bytes than asked for, so the loop goes on until end of file or
        // a full buffer.
        const ssize_t n = ::read(file.get(), bytes.data() + done, bytes.size() - done);
        // A signal interrupted the call before any byte arrived, so it is simply tried again.
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            reason = std::string("read error: ") + std::strerror(errno);
            return ReadStatus::Inaccessible;
        }
        if (n == 0) {
            break;
        }
        done += static_cast<std::size_t>(n);
    }
    if (done > MAX_FILE_BYTES) {
        reason = tooLarge(done);
        return ReadStatus::Unreadable;
    }
    bytes.resize(done);
    return ReadStatus::Loaded;
}

// Reads the file behind `name`; Loaded means `bytes` holds its contents.
ReadStatus readBytes(const std::string& name, std::vector<std::uint8_t>& bytes, std::string& reason) {
    const auto path = resolve(name);
    // resolve has already logged why; `reason` is not filled in for a refused name.
    if (!path) {
        return ReadStatus::Refused;
    }
    return readFile(*path, bytes, reason);
}

// The stored `path` is only a label: a record saves back to the file it was read from.
void belongTo(DataContainer& record, const std::string& name) {
    if (record.path == name) {
        return;
    }
    engine::log::warning("settings file " + inQuotes(name) + " stores the name " + inQuotes(record.path) +
                         "; it is saved as " + inQuotes(name) + " from now on");
    record.path = name;
}

// rename() that never replaces an existing file.
bool renameNoReplace(const fs::path& from, const fs::path& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) {
        return true;
    }
    // Only these two codes lead to the fallback. Others, such as EEXIST for a name already taken,
    // are final.
    if (errno != EINVAL && errno != ENOSYS) {
        return false;
    }
    // A file system without the flag: a hard link cannot replace anything either.
    return ::link(from.c_str(), to.c_str()) == 0 && ::unlink(from.c_str()) == 0;
}

} // namespace

// Makes a name fit for one log line. Control characters, quotes and backslashes become hex
// escapes, so a line break shows as \x0A and cannot start a new line. Bytes from 0x80 up pass
// unchanged, and a long name is cut with its full length added.
std::string shownName(const std::string& name) {
    std::string shown;
    const std::size_t cut = std::min(name.size(), SHOWN_NAME_CHARS);
    for (std::size_t i = 0; i < cut; ++i) {
        const auto c = static_cast<unsigned char>(name[i]);
        if (c < 0x20 || c == 0x7F || c == '"' || c == '\\') {
            // An escape takes four characters and the terminator, so eight bytes are enough.
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", c);
            shown += escaped;
        } else {
            shown += static_cast<char>(c);
        }
    }
    if (cut < name.size()) {
        shown += "... (" + std::to_string(name.size()) + " bytes)";
    }
    return shown;
}

// Makes the same check as resolve but logs nothing, for callers that want to show the reason
// themselves.
std::optional<std::string> refusalReason(const std::string& name) {
    std::string reason;
    if (!confine(name, reason)) {
        return reason;
    }
    return std::nullopt;
}

std::optional<fs::path> resolve(const std::string& name) {
    std::string reason;
    auto path = confine(name, reason);
    if (!path) {
        engine::log::error("refused record name " + inQuotes(name) + ": " + reason);
    }
    return path;
}

ReadStatus readInto(const std::string& name, DataContainer& record, std::string& reason) {
    std::vector<std::uint8_t> bytes;
    const ReadStatus status = readBytes(name, bytes, reason);
    if (status != ReadStatus::Loaded) {
        return status;
    }
    // A failed decode leaves the record as it was, so the caller can go on with the values it had.
    if (!record_codec::decodeInto(bytes, record, reason)) {
        return ReadStatus::Unreadable;
    }
    belongTo(record, name);
    return ReadStatus::Loaded;
}

std::unique_ptr<DataContainer> readAny(const std::string& name, ReadStatus& status, std::string& reason) {
    std::vector<std::uint8_t> bytes;
    status = readBytes(name, bytes, reason);
    if (status != ReadStatus::Loaded) {
        return nullptr;
    }
    // The class comes from the file, so the caller needs no record of its own beforehand.
    auto record = record_codec::decodeAny(bytes, reason);
    if (!record) {
        status = ReadStatus::Unreadable;
        return nullptr;
    }
    belongTo(*record, name);
    return record;
}

bool write(DataContainer& record, const std::string& name) {
    const auto path = resolve(name);
    if (!path) {
        return false;
    }
    const std::vector<std::uint8_t> bytes = record_codec::encode(record);
    std::string error;
    // On failure `error` holds the cause. On success it may still hold a lesser problem, which is
    // logged below as a warning while the save counts as done.
    if (!atomic_file::replace(*path, bytes, error)) {
        engine::log::error("cannot save settings file " + inQuotes(name) + " (" + error + "); the old file is kept");
        return false;
    }
    if (!error.empty()) {
        engine::log::warning("settings file " + inQuotes(name) + " saved, but " + error);
    }
    // Reached only after the new contents are in place; a failed save returns before this
    // clean-up.
    atomic_file::removeLeftovers(*path);
    return true;
}

std::optional<std::string> keepAsCorrupt(const std::string& name) {
    const auto path = resolve(name);
    if (!path) {
        return std::nullopt;
    }
    std::error_code ec;
    // A missing file or a folder ends here without a log line, as there is nothing to keep.
    if (!fs::is_regular_file(*path, ec)) {
        return std::nullopt;
    }
    const std::string kept = name + std::string(CORRUPT_SUFFIX);
    fs::path aside = *path;
    aside += CORRUPT_SUFFIX;
    // A plain rename replaces an earlier file of that name, so the unnumbered copy is the latest
    // one. It fails when, for example, a folder has that name, and only then are numbers tried.
    fs::rename(*path, aside, ec);
    if (!ec) {
        return kept;
    }
    for (int n = 1; n <= MAX_CORRUPT_COPIES; ++n) {
        const std::string number = "." + std::to_string(n);
        // Tries ".1", ".2" and so on up to MAX_CORRUPT_COPIES and takes the first that works. No
        // numbered copy is overwritten.
        if (renameNoReplace(*path, fs::path(aside.string() + number))) {
            return kept + number;
        }
    }
    // `ec` still holds the error of the first rename, since the numbered attempts do not touch it.
    engine::log::error("cannot keep unreadable settings file " + inQuotes(name) + " as " + inQuotes(kept) + " (" +
                       ec.message() + ") nor under a numbered name; it will be replaced by the next save");
    return std::nullopt;
}

void sweepLeftovers() {
    // Covers the whole data folder, while write clears only the leftovers of the file it has just
    // saved.
    const int removed = atomic_file::removeAllLeftovers(engine::app::persistentDataPath());
    if (removed > 0) {
        engine::log::info("removed " + std::to_string(removed) + " temporary files left by interrupted saves");
    }
}

} // namespace record_file
