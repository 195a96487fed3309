// Settings files come from disk, where anything can happen to them: the reader must answer every
// input with a graph or an error, never a crash. Whatever reads as a record must also write back
// and read again to the same bytes.
#include "engine/core/Log.h"
#include "persistence/AudioSettingsContainer.h"
#include "persistence/BoolContainer.h"
#include "persistence/DateTimerContainer.h"
#include "persistence/IntContainer.h"
#include "persistence/KeybindingsContainer.h"
#include "persistence/PhysicsSettingsContainer.h"
#include "persistence/RecordCodec.h"
#include "persistence/StringContainer.h"
#include "persistence/nrbf/NrbfReader.h"

#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>

namespace {

void mustRoundTrip(DataContainer& record) {
    const auto bytes = record_codec::encode(record);
    std::string error;
    const auto again = record_codec::makeRecord(record.className());
    if (!again || !record_codec::decodeInto(bytes, *again, error) || record_codec::encode(*again) != bytes) {
        std::abort();
    }
}

template <class T>
void readAs(std::span<const std::uint8_t> input) {
    T record;
    std::string error;
    if (record_codec::decodeInto(input, record, error)) {
        mustRoundTrip(record);
    } else if (error.empty()) {
        std::abort(); // a refusal always says why
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = [] {
        engine::log::setEchoToStderr(false);
        return true;
    }();
    (void)quiet;

    const std::span<const std::uint8_t> input(data, size);
    const auto graph = nrbf::readStream(input);
    if (!graph.graph && graph.error.empty()) {
        std::abort();
    }

    std::string error;
    if (auto any = record_codec::decodeAny(input, error)) {
        mustRoundTrip(*any);
    }
    readAs<IntContainer>(input);
    readAs<BoolContainer>(input);
    readAs<AudioSettingsContainer>(input);
    readAs<DateTimerContainer>(input);
    readAs<KeybindingsContainer>(input);
    readAs<PhysicsSettingsContainer>(input);
    readAs<StringContainer>(input);
    return 0;
}
