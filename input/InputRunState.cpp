// The input regions' per-run state.
#include "input/GamepadSeats.h"
#include "input/PhoneLink.h"
#include "input/PhoneSeats.h"
#include "input/SeatButtonTap.h"
#include "input/TapPatternTracker.h"
#include "input/TouchAreas.h"
#include "util/RunState.h"

namespace {
// Describes the input code's static state under the name "input" and how to put it back for a new
// run. An event entry hands over the event object itself, while field and setEachRun entries carry
// only a name. Resetting the fields is therefore the job of the function at the end, so a new
// static field needs both a list entry and a reset there.
const RunState::Owner inputRunState{
    "input",
    {
        RunState::field("GamepadSeats::s_padOfSeat"),
        RunState::event("PhoneSeats::seatsChangedEvent", PhoneSeats::seatsChangedEvent),
        RunState::field("PhoneSeats::s_connectionOfSeat"),
        RunState::field("PhoneSeats::s_waiting"),
        RunState::field("PhoneSeats::s_keyOfConnection"),
        RunState::field("PhoneSeats::s_lastSeatOfKey"),
        RunState::field("PhoneSeats::s_lastKickBuzz"),
        RunState::field("PhoneSeats::isSeatTaken"),
        RunState::field("PhoneLink::s_forcedThisRun"),
        RunState::field("PhoneLink::s_record"),
        RunState::field("PhoneLink::s_joinUrl"),
        RunState::field("PhoneLink::s_address"),
        RunState::event("GamepadSeats::seatsChangedEvent", GamepadSeats::seatsChangedEvent),
        RunState::event("TouchAreas::playerInputChangedEvent", TouchAreas::playerInputChangedEvent),
        RunState::setEachRun("TouchAreas::quarterScreenSize"),
        RunState::setEachRun("TouchAreas::halfScreenSize"),
        RunState::setEachRun("TouchAreas::tightAreaSize"),
        RunState::setEachRun("TouchAreas::areas"),
        RunState::setEachRun("TouchAreas::tighterAreas"),
        RunState::field("TouchAreas::keybindingsData"),
        RunState::setEachRun("TouchAreas::s_areasBuilt"),
        RunState::event("TapPatternTracker::patternCompletedEvent", TapPatternTracker::patternCompletedEvent),
        RunState::field("TapPatternTracker::isTrackingDisabled"),
        RunState::field("SeatButtonTap::s_tap"),
    },
    [] {
        TapPatternTracker::isTrackingDisabled = false;
        GamepadSeats::clear();
        // Raises seatsChangedEvent if a phone still held a seat, so its listeners can run in the
        // middle of this reset.
        PhoneSeats::clear();
        PhoneSeats::isSeatTaken = nullptr;
        PhoneLink::resetForNewRun();
        TouchAreas::keybindingsData.reset();
        // The tap is not owned, so this only drops the pointer; seat buttons then pass through
        // unchanged.
        SeatButtonTap::install(nullptr);
    }};
} // namespace
