// Base64 text, boolean preferences and stored dates.
#include "persistence/Base64.h"
#include "persistence/PlayerPrefsHelper.h"
#include "persistence/StoredDateTime.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::vector<std::uint8_t> bytesOf(std::string_view s) { return {s.begin(), s.end()}; }

TEST(Base64, StandardVectorsRoundTrip) {
    const std::pair<std::string_view, std::string_view> vectors[] = {
        {"", ""},          {"f", "Zg=="},         {"fo", "Zm8="},         {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"}, {"\xFB\xFF", "+/8="},
    };
    for (const auto& [plain, text] : vectors) {
        EXPECT_EQ(base64::encode(bytesOf(plain)), text);
        EXPECT_EQ(base64::decode(text), bytesOf(plain));
    }
    // 1000 bytes are 333 groups of three and one byte over, so 334 groups of four characters:
    // 1336, with padding counted and no line breaks added.
    const std::string longText = base64::encode(std::vector<std::uint8_t>(1000, 0xAB));
    EXPECT_EQ(longText.size(), 1336u);
    EXPECT_EQ(longText.find('\n'), std::string::npos);
}

TEST(Base64, MalformedTextIsRefused) {
    // Covers absent, short, excess and misplaced padding, text that goes on after the padding, a
    // character outside the alphabet, and whitespace. "Zg==Zg==" is two valid texts joined, which
    // must not decode as one.
    for (std::string_view text : {"Zg", "Zg=", "Z===", "=Zg=", "Zg=a", "Zg==Zg==", "Zm9*", "Zm9v\nYmFy", "Zm9v YmFy"}) {
        EXPECT_FALSE(base64::decode(text)) << text;
    }
}

TEST(PlayerPrefsHelper, IntegersClampToBooleans) {
    for (auto [value, expected] : {std::pair{1, true}, {7, true}, {0, false}, {-3, false}}) {
        EXPECT_EQ(PlayerPrefsHelper::intToBool(value), expected) << value;
    }
    EXPECT_EQ(PlayerPrefsHelper::boolToInt(true), 1);
    EXPECT_EQ(PlayerPrefsHelper::boolToInt(false), 0);
    EXPECT_FALSE(PlayerPrefsHelper::getBool("never set"));
    PlayerPrefsHelper::setBool("set", true);
    EXPECT_TRUE(PlayerPrefsHelper::getBool("set"));
}

TEST(StoredDateTime, TicksAndKindPackIntoSixtyFourBits) {
    const auto epoch = StoredDateTime::fromSysTime(StoredDateTime::SysMicroseconds{});
    // The epoch lies 62,135,596,800 seconds after the zero date; at ten million ticks a second
    // that gives this number.
    EXPECT_EQ(epoch.ticks, 621'355'968'000'000'000);
    // The ticks fill the low 62 bits and the kind sits above them, so a UTC date adds 1 << 62.
    EXPECT_EQ(epoch.toBinary(), 621'355'968'000'000'000ull | (1ull << 62));

    StoredDateTime unpacked;
    ASSERT_TRUE(StoredDateTime::fromBinary(epoch.toBinary(), unpacked));
    EXPECT_EQ(unpacked, epoch);
    EXPECT_FALSE(StoredDateTime::fromBinary(StoredDateTime::MAX_TICKS + 1, unpacked));

    const auto now = StoredDateTime::utcNow();
    // The way through SysMicroseconds drops anything finer than ten ticks, so equality holds only
    // while utcNow() yields whole microseconds.
    EXPECT_EQ(StoredDateTime::fromSysTime(now.toSysTime()), now);
    EXPECT_LT(StoredDateTime{}.toSysTime(), now.toSysTime()) << "the zero date lies in the past";
}

} // namespace
