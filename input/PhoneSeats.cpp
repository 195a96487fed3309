/*
 * Turns button-server events into seats for phones and sends short texts back to them. onEvents()
 * passes a hello to claim(), which asks freeSeat() for a place and either stores the connection or
 * queues it; a close goes to release(), which frees the seat and claims again for the first in the
 * queue. s_connectionOfSeat holds the current owners, with -1 for no phone, and s_lastSeatOfKey
 * remembers a phone's seat across a drop. seatsChangedEvent is raised after the seat table has
 * changed, so listeners read the new state.
 */
#include "input/PhoneSeats.h"

#include "input/GamepadSeats.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/net/RemoteButtons.h"

#include <algorithm>

using engine::net::ButtonEvent;
using engine::net::RemoteButtons;

namespace {

bool validSeat(int seat) { return seat >= 0 && seat < PhoneSeats::SEAT_COUNT; }

// Only digits and commas may go into the message, at most 24 characters: "90,60,200" passes, "80,
// 40" fails on its space.
bool validPattern(std::string_view pattern) {
    return !pattern.empty() && pattern.size() <= 24 &&
           std::all_of(pattern.begin(), pattern.end(), [](char c) { return (c >= '0' && c <= '9') || c == ','; });
}

} // namespace

int PhoneSeats::connectionOf(int seat) { return validSeat(seat) ? s_connectionOfSeat[static_cast<std::size_t>(seat)] : -1; }

int PhoneSeats::seatOf(int connection) {
    for (int seat = 0; seat < SEAT_COUNT; ++seat) {
        // Without the check for a negative connection, -1 would match the first seat that has no
        // phone.
        if (connection >= 0 && s_connectionOfSeat[static_cast<std::size_t>(seat)] == connection) {
            return seat;
        }
    }
    return -1;
}

bool PhoneSeats::isPhoneHeld(int seat) {
    const int connection = connectionOf(seat);
    const RemoteButtons* buttons = connection >= 0 ? RemoteButtons::current() : nullptr;
    return buttons != nullptr && buttons->held(connection);
}

std::string PhoneSeats::seatMessage(int seat) {
    if (!validSeat(seat)) {
        return "w";
    }
    // The team shirts: red for seats 0 and 2, blue for 1 and 3.
    const char* colour = (seat & 1) == 0 ? "#db2433" : "#4dadff";
    return "s " + std::to_string(seat) + " " + colour;
}

// Tries the phone's earlier seat, then the lowest free seat nobody sits in, then any free one.
// With a phone in seat 0 and a key player in seat 1, a new phone gets seat 2; if pads hold 2 and
// 3, it gets 1.
int PhoneSeats::freeSeat(int preferred) {
    auto isFree = [](int seat) { return !hasPhone(seat) && GamepadSeats::padOf(seat) < 0; };
    if (validSeat(preferred) && isFree(preferred)) {
        return preferred;
    }
    // A seat somebody already plays by key stays theirs while an empty one is left.
    for (int seat = 0; seat < SEAT_COUNT; ++seat) {
        if (isFree(seat) && !(isSeatTaken && isSeatTaken(seat))) {
            return seat;
        }
    }
    for (int seat = 0; seat < SEAT_COUNT; ++seat) {
        if (isFree(seat)) {
            return seat;
        }
    }
    return -1;
}

void PhoneSeats::tell(int connection, std::string text) {
    if (RemoteButtons* buttons = RemoteButtons::current()) {
        buttons->server().send(connection, std::move(text));
    }
}

void PhoneSeats::claim(int connection, const std::string& key) {
    int preferred = -1;
    for (const auto& [known, seat] : s_lastSeatOfKey) {
        if (known == key) {
            preferred = seat;
        }
    }
    const int seat = freeSeat(preferred);
    if (seat < 0) {
        s_waiting.push_back(connection);
        tell(connection, "w");
        engine::log::info("phone: waiting, every seat has a player");
        return;
    }
    s_connectionOfSeat[static_cast<std::size_t>(seat)] = connection;
    // The old entry goes first, so a key appears once and moves to the back; past 32 keys the one
    // dropped from the front claimed its seat longest ago.
    std::erase_if(s_lastSeatOfKey, [&](const auto& entry) { return entry.first == key; });
    s_lastSeatOfKey.emplace_back(key, seat);
    if (s_lastSeatOfKey.size() > REMEMBERED_KEYS) {
        s_lastSeatOfKey.erase(s_lastSeatOfKey.begin());
    }
    tell(connection, seatMessage(seat));
    engine::log::info("phone: seat " + std::to_string(seat));
    seatsChangedEvent.raise();
}

void PhoneSeats::release(int connection) {
    // A phone that was only waiting leaves the queue here, and seatOf() then finds no seat to
    // free.
    std::erase(s_waiting, connection);
    const int seat = seatOf(connection);
    if (seat < 0) {
        return;
    }
    // Emptied before claim() runs below, or freeSeat() would still count the seat as occupied.
    s_connectionOfSeat[static_cast<std::size_t>(seat)] = -1;
    engine::log::info("phone: left seat " + std::to_string(seat));
    seatsChangedEvent.raise();
    // The longest-waiting phone takes the freed place.
    if (!s_waiting.empty()) {
        const int next = s_waiting.front();
        s_waiting.erase(s_waiting.begin());
        const auto key = s_keyOfConnection.find(next);
        claim(next, key != s_keyOfConnection.end() ? key->second : std::string());
    }
}

void PhoneSeats::onEvents(const std::vector<ButtonEvent>& _events) {
    for (const ButtonEvent& event : _events) {
        if (event.kind == ButtonEvent::Kind::Hello) {
            if (seatOf(event.connection) < 0) {
                s_keyOfConnection[event.connection] = event.key;
                claim(event.connection, event.key);
            }
        } else if (event.kind == ButtonEvent::Kind::Closed) {
            s_keyOfConnection.erase(event.connection);
            release(event.connection);
        }
    }
}

void PhoneSeats::vibrate(int seat, std::string_view _pattern) {
    const int connection = connectionOf(seat);
    if (connection >= 0 && validPattern(_pattern)) {
        tell(connection, "v " + std::string(_pattern));
    }
}

void PhoneSeats::vibrateAll(std::string_view _pattern) {
    for (int seat = 0; seat < SEAT_COUNT; ++seat) {
        vibrate(seat, _pattern);
    }
}

bool PhoneSeats::anyPhone() {
    return std::any_of(s_connectionOfSeat.begin(), s_connectionOfSeat.end(), [](int c) { return c >= 0; });
}

void PhoneSeats::buzzKick(int seat) {
    if (!hasPhone(seat)) {
        return;
    }
    // Kicks at 10.0, 10.1 and 10.3 seconds buzz on the first and the last: 0.1 is under the 0.25
    // gap, and a dropped kick does not move the stored time. A negative time means no buzz yet.
    double& last = s_lastKickBuzz[static_cast<std::size_t>(seat)];
    const double now = engine::Time::realtimeSinceStartup();
    if (last >= 0.0 && now - last < KICK_BUZZ_GAP) {
        return;
    }
    last = now;
    vibrate(seat, KICK_PATTERN);
}

void PhoneSeats::clear() {
    s_lastKickBuzz.fill(-1.0);
    // Read before the table is wiped; afterwards no seat would show a phone and the event would
    // never be raised.
    const bool hadPhones = anyPhone();
    s_connectionOfSeat.fill(-1);
    if (hadPhones) {
        seatsChangedEvent.raise();
    }
    s_waiting.clear();
    s_keyOfConnection.clear();
    s_lastSeatOfKey.clear();
}
