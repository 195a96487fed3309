/*
 * Converts stored dates between 100 ns ticks, system-clock microseconds and the packed 64-bit
 * form, moving the origin between year 1 and 1970 for the clock.
 */
#include "persistence/StoredDateTime.h"

#include "persistence/nrbf/NrbfTypes.h"

#include <algorithm>

StoredDateTime StoredDateTime::utcNow() {
    return fromSysTime(std::chrono::time_point_cast<std::chrono::microseconds>(std::chrono::system_clock::now()));
}

StoredDateTime StoredDateTime::fromSysTime(SysMicroseconds time, Kind kind) {
    constexpr std::int64_t minMicros = -UNIX_EPOCH_TICKS / TICKS_PER_MICROSECOND;
    constexpr std::int64_t maxMicros = (MAX_TICKS - UNIX_EPOCH_TICKS) / TICKS_PER_MICROSECOND;
    // Clamping comes before the multiplication, so the product cannot overflow and the ticks stay
    // within 0 to MAX_TICKS.
    const std::int64_t micros = std::clamp<std::int64_t>(time.time_since_epoch().count(), minMicros, maxMicros);
    return StoredDateTime{UNIX_EPOCH_TICKS + micros * TICKS_PER_MICROSECOND, kind};
}

StoredDateTime::SysMicroseconds StoredDateTime::toSysTime() const {
    // The division drops anything finer than a microsecond: 15 ticks past the epoch come back as 1
    // microsecond.
    return SysMicroseconds{std::chrono::microseconds{(ticks - UNIX_EPOCH_TICKS) / TICKS_PER_MICROSECOND}};
}

std::uint64_t StoredDateTime::toBinary() const {
    return (static_cast<std::uint64_t>(ticks) & nrbf::DATE_TICKS_MASK) |
           (static_cast<std::uint64_t>(kind) << nrbf::DATE_KIND_SHIFT);
}

bool StoredDateTime::fromBinary(std::uint64_t bits, StoredDateTime& out) {
    const auto t = static_cast<std::int64_t>(bits & nrbf::DATE_TICKS_MASK);
    // The 62 masked bits can hold values up to about 4.6e18, well past MAX_TICKS; `out` is left
    // untouched on failure.
    if (t > MAX_TICKS) {
        return false;
    }
    const auto k = static_cast<std::uint8_t>(bits >> nrbf::DATE_KIND_SHIFT);
    // Kind 3 is local time in the repeated hour of a daylight-saving change: still local.
    out = StoredDateTime{t, k == 0 ? Kind::Unspecified : (k == 1 ? Kind::Utc : Kind::Local)};
    return true;
}
