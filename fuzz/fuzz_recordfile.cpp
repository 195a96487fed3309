// Whatever bytes lie in a record's file, the game must come up with a record (the stored one or
// the defaults), keep a broken file whole beside it, save back to that same file inside the data
// folder, and read again exactly what it saved.
#include "engine/core/DataFolder.h"
#include "engine/core/Log.h"
#include "persistence/AudioSettingsContainer.h"
#include "persistence/BoolContainer.h"
#include "persistence/DataContainer.h"
#include "persistence/DateTimerContainer.h"
#include "persistence/IntContainer.h"
#include "persistence/KeybindingsContainer.h"
#include "persistence/OptionSwitchesContainer.h"
#include "persistence/PhysicsSettingsContainer.h"
#include "persistence/RecordCodec.h"
#include "persistence/StringContainer.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <span>
#include <string>
#include <system_error>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr const char* NAME = "record";

// A scratch folder of this run's own, with the data folder inside it, removed at exit; on a
// memory file system where there is one, so the flushes of every save cost nothing.
class Scratch {
public:
    Scratch() {
        const fs::path base = fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
        std::string templ = (base / "bumpball-fuzz-XXXXXX").string();
        if (::mkdtemp(templ.data()) == nullptr) {
            std::abort();
        }
        m_root = templ;
        fs::create_directories(m_root / "data");
        engine::app::setPersistentDataPath(m_root / "data");
        engine::log::setEchoToStderr(false);
    }
    ~Scratch() {
        std::error_code ignored;
        fs::remove_all(m_root, ignored);
    }
    Scratch(const Scratch&) = delete;
    Scratch& operator=(const Scratch&) = delete;
    const fs::path& root() const { return m_root; }

private:
    fs::path m_root;
};

const fs::path& scratch() {
    static const Scratch folder;
    return folder.root();
}

fs::path dataFolder() { return scratch() / "data"; }

void writeFile(const fs::path& path, std::span<const std::uint8_t> bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
        std::abort();
    }
}

std::vector<std::uint8_t> readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void require(bool condition) {
    if (!condition) {
        std::abort();
    }
}

// Only the record, the broken file kept beside it, and nothing next to the data folder.
void onlyTheRecordIsThere() {
    for (const auto& entry : fs::directory_iterator(dataFolder())) {
        const std::string name = entry.path().filename().string();
        require(name == NAME || name == std::string(NAME) + ".corrupt");
    }
    for (const auto& entry : fs::directory_iterator(scratch())) {
        require(entry.path().filename() == "data");
    }
}

void saveAndReadBack(DataContainer& record) {
    require(record.path == NAME);
    require(record.save());
    const auto again = DataContainer::load(NAME);
    require(again != nullptr && again->path == NAME);
    require(record_codec::encode(*again) == record_codec::encode(record));
}

template <class T>
void throughTheFile(std::span<const std::uint8_t> input) {
    fs::remove_all(dataFolder());
    fs::create_directories(dataFolder());
    writeFile(dataFolder() / NAME, input);

    auto record = DataContainer::create<T>(NAME);
    const fs::path kept = dataFolder() / (std::string(NAME) + ".corrupt");
    if (fs::exists(kept)) {
        require(readFile(kept) == std::vector<std::uint8_t>(input.begin(), input.end()));
        require(!fs::exists(dataFolder() / NAME));
    }
    saveAndReadBack(*record);
    onlyTheRecordIsThere();
}

void anyClassThroughTheFile(std::span<const std::uint8_t> input) {
    fs::remove_all(dataFolder());
    fs::create_directories(dataFolder());
    writeFile(dataFolder() / NAME, input);
    if (auto any = DataContainer::load(NAME)) {
        saveAndReadBack(*any);
    } else {
        require(readFile(dataFolder() / NAME) == std::vector<std::uint8_t>(input.begin(), input.end()));
    }
    onlyTheRecordIsThere();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> input(data, size);
    anyClassThroughTheFile(input);
    throughTheFile<IntContainer>(input);
    throughTheFile<BoolContainer>(input);
    throughTheFile<AudioSettingsContainer>(input);
    throughTheFile<DateTimerContainer>(input);
    throughTheFile<KeybindingsContainer>(input);
    throughTheFile<OptionSwitchesContainer>(input);
    throughTheFile<PhysicsSettingsContainer>(input);
    throughTheFile<StringContainer>(input);
    return 0;
}
