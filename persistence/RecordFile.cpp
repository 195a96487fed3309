#include "persistence/RecordFile.h"

#include "engine/core/DataFolder.h"
#include "engine/core/Log.h"
#include "persistence/AtomicFile.h"
#include "persistence/RecordCodec.h"

#include <fstream>
#include <system_error>
#include <vector>

namespace record_file {
namespace {

namespace fs = std::filesystem;

std::string quoted(const std::string& name) { return "\"" + name + "\""; }

bool refuse(const std::string& name, const char* why) {
    engine::log::error("refused record name " + quoted(name) + ": " + why);
    return false;
}

bool acceptableName(const std::string& name) {
    if (name.empty()) {
        return refuse(name, "it is empty");
    }
    if (name.find('\0') != std::string::npos) {
        return refuse(name, "it contains a null character");
    }
    const fs::path p(name);
    if (p.is_absolute() || p.has_root_path()) {
        return refuse(name, "it is absolute");
    }
    for (const auto& part : p) {
        if (part == "..") {
            return refuse(name, "it leaves the data folder");
        }
    }
    const fs::path leaf = p.lexically_normal().filename();
    if (leaf.empty() || leaf == ".") {
        return refuse(name, "it names a folder");
    }
    return true;
}

enum class FileRead { Ok, Missing, Failed };

FileRead readFile(const fs::path& path, std::vector<std::uint8_t>& bytes, std::string& reason) {
    std::error_code ec;
    const fs::file_status status = fs::status(path, ec);
    if (status.type() == fs::file_type::not_found) {
        return FileRead::Missing;
    }
    if (ec) {
        reason = ec.message();
        return FileRead::Failed;
    }
    if (!fs::is_regular_file(status)) {
        reason = "it is not a regular file";
        return FileRead::Failed;
    }
    const std::uintmax_t size = fs::file_size(path, ec);
    if (ec) {
        reason = ec.message();
        return FileRead::Failed;
    }
    if (size > MAX_FILE_BYTES) {
        reason = "it holds " + std::to_string(size) + " bytes, more than any record";
        return FileRead::Failed;
    }
    std::ifstream in(path, std::ios::binary);
    bytes.resize(static_cast<std::size_t>(size));
    if (!in || !in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()))) {
        reason = "it cannot be read";
        return FileRead::Failed;
    }
    return FileRead::Ok;
}

} // namespace

std::optional<fs::path> resolve(const std::string& name) {
    if (!acceptableName(name)) {
        return std::nullopt;
    }
    return engine::app::persistentDataPath() / fs::path(name);
}

ReadStatus readInto(const std::string& name, DataContainer& record, std::string& reason) {
    const auto path = resolve(name);
    if (!path) {
        return ReadStatus::Refused;
    }
    std::vector<std::uint8_t> bytes;
    switch (readFile(*path, bytes, reason)) {
    case FileRead::Missing: return ReadStatus::Missing;
    case FileRead::Failed: return ReadStatus::Unreadable;
    case FileRead::Ok: break;
    }
    return record_codec::decodeInto(bytes, record, reason) ? ReadStatus::Loaded : ReadStatus::Unreadable;
}

std::unique_ptr<DataContainer> readAny(const std::string& name, ReadStatus& status, std::string& reason) {
    const auto path = resolve(name);
    if (!path) {
        status = ReadStatus::Refused;
        return nullptr;
    }
    std::vector<std::uint8_t> bytes;
    switch (readFile(*path, bytes, reason)) {
    case FileRead::Missing: status = ReadStatus::Missing; return nullptr;
    case FileRead::Failed: status = ReadStatus::Unreadable; return nullptr;
    case FileRead::Ok: break;
    }
    auto record = record_codec::decodeAny(bytes, reason);
    status = record ? ReadStatus::Loaded : ReadStatus::Unreadable;
    return record;
}

bool write(DataContainer& record, const std::string& name) {
    const auto path = resolve(name);
    if (!path) {
        return false;
    }
    const std::vector<std::uint8_t> bytes = record_codec::encode(record);
    std::string error;
    if (!atomic_file::replace(*path, bytes, error)) {
        engine::log::error("cannot save settings file " + quoted(name) + " (" + error + "); the old file is kept");
        return false;
    }
    if (!error.empty()) {
        engine::log::warning("settings file " + quoted(name) + " saved, but " + error);
    }
    atomic_file::removeLeftovers(*path);
    return true;
}

bool keepAsCorrupt(const std::string& name) {
    const auto path = resolve(name);
    if (!path) {
        return false;
    }
    std::error_code ec;
    if (!fs::is_regular_file(*path, ec)) {
        return false;
    }
    fs::path aside = *path;
    aside += CORRUPT_SUFFIX;
    fs::rename(*path, aside, ec);
    if (ec) {
        engine::log::error("cannot keep unreadable settings file " + quoted(name) + " as " +
                           quoted(name + std::string(CORRUPT_SUFFIX)) + ": " + ec.message());
        return false;
    }
    return true;
}

} // namespace record_file
