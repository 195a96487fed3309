// The seat screen with phones on, as drawn: the QR code holds the join link exactly (read back
// off the picture with zbarimg where it is installed), and a seated phone shows on its seat.
#include "engine/net/tests/WsTestClient.h"
#include "input/PhoneLink.h"
#include "input/PhoneSeats.h"
#include "menus/PhoneBadge.h"
#include "menus/PhoneJoinCode.h"
#include "menus/tests/MenuPicture.h"

#include "engine/core/Find.h"
#include "engine/core/GameObject.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <regex>

namespace {

// What zbarimg reads off a picture; nullopt when it is not installed.
std::optional<std::string> decodeQr(const std::filesystem::path& _png) {
    // Looked up before the command runs, so that a missing tool gives nullopt and does not look
    // like a picture without a code.
    if (!std::filesystem::exists("/usr/bin/zbarimg")) {
        return std::nullopt;
    }
    // The single quotes keep a folder name with spaces in one piece for the shell. With --raw the
    // tool leaves out the symbol type in front of the data, so the output can be compared with the
    // link directly.
    const std::string command = "/usr/bin/zbarimg -q --raw '" + _png.string() + "' 2>/dev/null";
    std::FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) {
        return std::nullopt;
    }
    std::string out;
    char buf[256];
    // fgets hands over at most 255 characters at a time; a longer line arrives in pieces that are
    // joined here.
    while (std::fgets(buf, sizeof buf, pipe)) {
        out += buf;
    }
    ::pclose(pipe);
    // The tool ends its output with a line break, which would make the exact comparison with the
    // link fail.
    while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) {
        out.pop_back();
    }
    // When the tool runs but finds no code, this is an empty string and not nullopt, so the test
    // fails at the comparison instead of skipping.
    return out;
}

class PhoneJoinCodePicture : public MenuPicture {};

} // namespace

TEST_F(PhoneJoinCodePicture, TheCodeHoldsTheJoinLinkAndASeatedPhoneShows) {
    ASSERT_TRUE(PhoneLink::start());
    std::smatch link;
    const std::string url = PhoneLink::joinUrl();
    // Group 1 is the port and group 2 the 32 hex digits after t=, both anchored to the end of the
    // link. The matches point into url, so it has to be a named string that outlives them.
    ASSERT_TRUE(std::regex_search(url, link, std::regex(R"(:([0-9]+)/\?t=([0-9a-f]{32})$)")));
    nettest::WsTestClient phone;
    // 101 is HTTP's "Switching Protocols", the answer that accepts a WebSocket.
    ASSERT_EQ(phone.open(std::stoi(link[1]), "/ws?t=" + link[2].str()), 101);
    // This message must come first: it gets the phone its seat, and only then can "d" hold the
    // seat's button and "u" let it go.
    phone.text("hpicture");
    // The messages travel over a real socket while the game runs its frames, so each step polls
    // for its effect with a generous limit and goes on as soon as it shows.
    ASSERT_TRUE(game->runUntil([] { return PhoneSeats::hasPhone(0); }, 6000));
    phone.text("d");
    ASSERT_TRUE(game->runUntil([] { return PhoneSeats::isPhoneHeld(0); }, 6000));
    phone.text("u");
    ASSERT_TRUE(game->runUntil([] { return !PhoneSeats::isPhoneHeld(0); }, 6000));
    frames(40);
    // (an inactive object is not found by path: go through the badge's own reference)
    auto badgeOf = [](int _seat) -> const engine::GameObject* {
        // The scene's objects count seats from 1 and PhoneSeats from 0, so badgeOf(1) belongs to
        // the phone that PhoneSeats reports on seat 0.
        const engine::GameObject* holder = engine::findObject("UI Root/Seats/Seat" + std::to_string(_seat) + "/Phone");
        const PhoneBadge* b = holder ? holder->getComponent<PhoneBadge>() : nullptr;
        return b ? b->container.get() : nullptr;
    };
    const engine::GameObject* badge = badgeOf(1);
    ASSERT_NE(badge, nullptr);
    EXPECT_TRUE(badge->activeSelf()) << "seat 1 shows its phone";
    ASSERT_NE(badgeOf(2), nullptr);
    EXPECT_FALSE(badgeOf(2)->activeSelf());

    photo("seat-screen-phones");
    // The seat and badge checks above need no drawing and have already counted by now; only
    // reading the code back depends on a picture.
    if (!renderer) {
        GTEST_SKIP() << "no GL here: the code is not drawn";
    }
    const auto read = decodeQr(pictureFolder() / "seat-screen-phones.png");
    if (!read) {
        GTEST_SKIP() << "zbarimg is not installed: the code is drawn but not read back";
    }
    EXPECT_EQ(*read, url);

    PhoneLink::stop();
    EXPECT_FALSE(PhoneSeats::hasPhone(0));
    // The seat is free as soon as stop() returns, but its badge gets two frames to follow.
    frames(2);
    EXPECT_FALSE(badge->activeSelf()) << "phones off: the seat's phone goes";
}

// The card's place is worked out from the screen size alone, so no game is booted. The sizes cover
// 16:9, 4:3 and 21:9, and a small 640 x 360 where a card of fixed size would have the least room.
// On 1280 x 720 its centre must lie right of x = 960.
TEST(PhoneJoinCodeLayout, TheCardFitsOnEveryScreenShape) {
    for (const glm::vec2 screen : {glm::vec2(1280, 720), glm::vec2(1440, 1080), glm::vec2(2100, 900), glm::vec2(640, 360)}) {
        const engine::Rect card = PhoneJoinCode::cardRect(screen);
        EXPECT_GE(card.x, 0.0f);
        EXPECT_GE(card.y, 0.0f);
        EXPECT_LE(card.x + card.width, screen.x);
        EXPECT_LE(card.y + card.height, screen.y);
        EXPECT_NEAR(card.center().y, screen.y * 0.5f, 1.0f);
        EXPECT_GT(card.center().x, screen.x * 0.75f) << "right of the pitch's middle";
    }
}
