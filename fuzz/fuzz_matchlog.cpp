// Whatever bytes lie in a match log, the reader refuses them with a reason or gives a log that
// writes back to bytes it reads again as the same log; it never reads past the end or makes room
// for more than the file could hold. Each input is also read with its checksum mended, so the
// fuzzer reaches what lies behind it.
#include "scripted/MatchLog.h"

#include <zlib.h>

#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>
#include <vector>

namespace {

void require(bool condition) {
    if (!condition) {
        std::abort();
    }
}

void readBack(std::span<const std::uint8_t> _bytes) {
    std::string error;
    const std::optional<MatchLog> log = MatchLog::decode(_bytes, error);
    if (!log) {
        require(!error.empty());
        return;
    }
    require(log->frames.size() <= _bytes.size());
    const std::vector<std::uint8_t> again = log->encode();
    std::string error2;
    const std::optional<MatchLog> reread = MatchLog::decode(again, error2);
    require(reread.has_value() && *reread == *log);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> input(data, size);
    readBack(input);
    if (size >= 4) {
        std::vector<std::uint8_t> mended(input.begin(), input.end());
        const auto crc = static_cast<std::uint32_t>(crc32(crc32(0L, Z_NULL, 0), data, static_cast<uInt>(size - 4)));
        for (int i = 0; i < 4; ++i) {
            mended[size - 4 + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(crc >> (8 * i));
        }
        readBack(mended);
    }
    return 0;
}
