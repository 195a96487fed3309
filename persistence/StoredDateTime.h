#pragma once
// A calendar moment as settings files keep it: 100 ns ticks since 0001-01-01 00:00 and a kind.
// The zero value is that first moment, long past, so a fresh date timer counts as elapsed.
#include <chrono>
#include <cstdint>

struct StoredDateTime {
    enum class Kind : std::uint8_t { Unspecified = 0, Utc = 1, Local = 2 };

    static constexpr std::int64_t TICKS_PER_SECOND = 10'000'000;
    static constexpr std::int64_t TICKS_PER_MICROSECOND = 10;
    // 1970-01-01 00:00 in ticks.
    static constexpr std::int64_t UNIX_EPOCH_TICKS = 621'355'968'000'000'000;
    // 9999-12-31 23:59:59.9999999, the last moment the format can hold.
    static constexpr std::int64_t MAX_TICKS = 3'155'378'975'999'999'999;

    using SysMicroseconds = std::chrono::sys_time<std::chrono::microseconds>;

    std::int64_t ticks = 0;
    Kind kind = Kind::Unspecified;

    static StoredDateTime utcNow();
    // Clamped to the range the format can hold.
    static StoredDateTime fromSysTime(SysMicroseconds time, Kind kind = Kind::Utc);
    // The ticks read as universal time, whatever the kind.
    SysMicroseconds toSysTime() const;

    // The packed 64-bit value: ticks in the low 62 bits, kind in the top two.
    std::uint64_t toBinary() const;
    // Unpacks; false when the ticks lie beyond the last representable moment.
    static bool fromBinary(std::uint64_t bits, StoredDateTime& out);

    bool operator==(const StoredDateTime&) const = default;
};
