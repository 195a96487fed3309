/*
 * Checks the size rule, the finder patterns and the out of range reads on the code of a typical
 * link, and that empty text gives none.
 */
#include "engine/net/QrCode.h"

#include <gtest/gtest.h>

using engine::net::QrCode;

TEST(QrCode, ALinkGivesASquareWithThreeFinderPatterns) {
    const QrCode code = QrCode::encode("http://192.168.178.20:47474/?t=0123456789abcdef0123456789abcdef");
    ASSERT_FALSE(code.empty());
    EXPECT_GE(code.size(), 21);
    EXPECT_EQ((code.size() - 17) % 4, 0) << "a QR size is 17 + 4 per version";
    // A finder is 7 modules wide, so one that touches the right or bottom edge starts at last - 6.
    const int last = code.size() - 1;
    // Each finder: dark ring, light ring, dark 3x3 core.
    for (const auto& [x, y] : {std::pair{0, 0}, std::pair{last - 6, 0}, std::pair{0, last - 6}}) {
        EXPECT_TRUE(code.dark(x, y));
        EXPECT_TRUE(code.dark(x + 6, y + 6));
        EXPECT_FALSE(code.dark(x + 1, y + 1));
        EXPECT_TRUE(code.dark(x + 3, y + 3));
    }
    EXPECT_FALSE(code.dark(last - 3, last - 3) && code.dark(last - 4, last - 4) && code.dark(last - 5, last - 5) &&
                 code.dark(last - 6, last - 6))
        << "no finder in the fourth corner";
    EXPECT_FALSE(code.dark(-1, 0));
    // Rows run from 0 to size() - 1, so size() is the first one outside.
    EXPECT_FALSE(code.dark(0, code.size()));
}

TEST(QrCode, EmptyTextGivesNoCode) { EXPECT_TRUE(QrCode::encode("").empty()); }
