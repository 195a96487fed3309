#pragma once
// Stand-in front end, part 2 of 3: the seat screen shown in the pre-game state until the real
// player select screen exists. Four seat cards in team colours (seats 0 and 2 red, 1 and 3
// blue) with each seat's key; a seat's key, a touch in its quarter of the screen, its gamepad
// or its phone joins the seat and leaves it again; Enter, Space, a pad's Start button or a tap on
// the play disc in the middle starts the match (MatchCycle).
#include "match/TeamID.h"

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Rect.h"

#include <glm/vec2.hpp>

#include <array>
#include <string>

namespace engine {
class UiDrawList;
}
class MatchCycle;

class JoinScreen : public engine::Component {
public:
    enum class SeatLook {
        open,          // nobody: "press to join"
        joined,        // a person plays the seat
        computer,      // a computer player holds the seat
        computerAtKickOff, // empty, but a computer takes it at kick-off (the team has nobody)
    };
    struct SeatCard {
        int seat = 0;
        TeamID team = TeamID::red;
        std::string key; // the seat's key by name ("C")
        SeatLook look = SeatLook::open;
        bool phone = false; // a phone plays this seat's button
    };
    struct View {
        std::array<SeatCard, 4> seats{};
        bool canPlay = false;
        float time = 0.0f; // seconds, for the pulses
    };

    // Joins an empty seat as a person, or empties a taken one.
    static void toggleSeat(int _seat);
    // What the screen shows now.
    static View currentView();

    // Drawing, kept apart from the game so it can be looked at alone.
    static void draw(engine::UiDrawList& _ui, glm::vec2 _screen, const View& _view);
    static engine::Rect playDiscRect(glm::vec2 _screen);
    // Where the goal-limit picker sits; touches there pick, they join no seat.
    static engine::Rect goalPickerRect(glm::vec2 _screen);
    static engine::Rect seatCardRect(glm::vec2 _screen, int _seat);

    void awake() override;
    void start() override;
    void update() override;
    void lateUpdate() override;
    std::string_view typeName() const override { return "JoinScreen"; }

private:
    void readSeatPresses();
    bool playPressed() const;

    engine::Ref<MatchCycle> m_cycle;
    // Pad and phone buttons held last frame, per seat: a join is the press, not the hold.
    std::array<bool, 4> m_padHeld{};
    std::array<bool, 4> m_phoneHeld{};
};
