#pragma once
// Which phone plays which seat. A phone that says hello takes the lowest seat that has neither
// a phone nor a gamepad, one nobody sits in first (its own seat from before a drop, if that one
// is still free); a phone
// that leaves frees its seat at once, and a waiting phone takes it. The phone's button is then
// one more source of the seat's button, next to the key, touches and the pad.
#include "engine/core/Event.h"
#include "engine/net/ButtonServer.h"

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class PhoneSeats {
public:
    static constexpr int SEAT_COUNT = 4;
    // Reconnect keys remembered per run; older ones are forgotten past this.
    static constexpr std::size_t REMEMBERED_KEYS = 32;

    // Raised when a phone takes a seat or a seat's phone leaves.
    static inline engine::Event<> seatsChangedEvent;

    // The connection playing the seat, or -1.
    static int connectionOf(int seat);
    static int seatOf(int connection);
    static bool hasPhone(int seat) { return connectionOf(seat) >= 0; }
    // The seat's phone button is held now.
    static bool isPhoneHeld(int seat);

    // The remote buttons' events of one frame: hellos claim seats, closes free them.
    static void onEvents(const std::vector<engine::net::ButtonEvent>& _events);
    // A short buzz on the seat's phone, where its browser allows it; pattern in milliseconds
    // ("40" or "80,40,80").
    static void vibrate(int seat, std::string_view _pattern);
    static void vibrateAll(std::string_view _pattern);
    // The seat's character kicked the ball: a short buzz, at most one in KICK_BUZZ_GAP seconds.
    static void buzzKick(int seat);
    static bool anyPhone();
    static constexpr float KICK_BUZZ_GAP = 0.25f;
    static constexpr const char* KICK_PATTERN = "30";
    static constexpr const char* GOAL_PATTERN = "90,60,200";
    static void clear();

    // Whether someone sits in a seat, told by the seat screen; without it every seat counts as empty.
    static inline std::function<bool(int)> isSeatTaken;

    // What the phone is told about its seat: "s <seat> <#rrggbb>", or "w" while it waits.
    static std::string seatMessage(int seat);

private:
    static void claim(int connection, const std::string& key);
    static void release(int connection);
    static int freeSeat(int preferred);
    static void tell(int connection, std::string text);

    static inline std::array<int, SEAT_COUNT> s_connectionOfSeat{-1, -1, -1, -1};
    static inline std::vector<int> s_waiting;
    static inline std::unordered_map<int, std::string> s_keyOfConnection;
    static inline std::vector<std::pair<std::string, int>> s_lastSeatOfKey;
    // Real time of each seat's last kick buzz.
    static inline std::array<double, SEAT_COUNT> s_lastKickBuzz{-1.0, -1.0, -1.0, -1.0};
};
