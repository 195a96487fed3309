/*
 * Waits, one check per frame, until the game is ready for a match, then joins the chosen seats,
 * presses Play and removes its own object. The option callback stores the seat list in
 * s_requested, and armIfRequested() creates the waiting component from it. isGameReady() keeps no
 * state, so the match simulator uses the same test.
 */
#include "scripted/QuickMatch.h"

#include "app/AllStates.h"
#include "app/EventManager.h"
#include "app/GameInitialization.h"
#include "app/VelkorGame.h"
#include "match/GameController.h"
#include "match/Player.h"
#include "match/PlayerSpawnPoint.h"
#include "tutorial/Tutorials.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Find.h"
#include "engine/core/Log.h"
#include "engine/core/RunOptions.h"

#include <iostream>

BB_REGISTER_COMPONENT(QuickMatch)

bool QuickMatchSpec::anyJoined() const { return ::anyJoined(seats); }

std::optional<QuickMatchSpec> QuickMatchSpec::parse(std::string_view _text, std::string& error) {
    const std::optional<SeatPlan> plan = parseSeatPlan(_text, {SeatKind::human, SeatKind::ai}, error);
    if (!plan) {
        return std::nullopt;
    }
    return QuickMatchSpec{*plan};
}

void QuickMatch::addOption(engine::RunOptions& _options) {
    _options.addValue("--quick-match", "SEATS",
                      "join seats 0 to 3 (human, ai or empty each, e.g. human,ai,empty,empty) and play at once",
                      [](std::string_view value) {
                          std::string error;
                          auto spec = QuickMatchSpec::parse(value, error);
                          // A refused list leaves s_requested as it was; if the option is
                          // repeated, the last good one wins.
                          if (!spec) {
                              std::cerr << "bumpball: --quick-match: " << error << "\n";
                              return false;
                          }
                          s_requested = spec;
                          return true;
                      });
}

void QuickMatch::armIfRequested() {
    if (s_requested) {
        arm(*s_requested);
    }
}

QuickMatch* QuickMatch::arm(const QuickMatchSpec& _spec) {
    engine::GameObject* object = engine::createObject("QuickMatch");
    if (!object) {
        return nullptr;
    }
    object->markDontDestroyOnLoad();
    // The spec is set after addComponent and is first read in begin().
    auto* quick = object->addComponent<QuickMatch>();
    quick->spec = _spec;
    return quick;
}

bool QuickMatch::isGameReady() {
    // Each test returns early, so the object search further down runs only once start-up has
    // finished and a state is current.
    if (!GameInitialization::isInitialized() || !AllStates::playGameState) {
        return false;
    }
    const VelkorGame* game = VelkorGame::Instance();
    if (!game || !game->currentState()) {
        return false;
    }
    const GameController* controller = engine::findObjectOfType<GameController>();
    if (!controller || !controller->isStarted()) {
        return false;
    }
    int markers = 0;
    // An entry whose reference is empty does not count: four entries with one empty give 3, and
    // the wait goes on.
    for (const auto& ref : PlayerSpawnPoint::registeredPositions) {
        markers += ref ? 1 : 0;
    }
    return markers >= 4;
}

void QuickMatch::update() {
    if (isGameReady()) {
        begin();
        return;
    }
    // Comparing with == makes the warning appear once, on the 600th frame of waiting; the wait
    // itself has no limit.
    if (++m_framesWaited == WAIT_WARNING_FRAMES) {
        engine::log::warning("quick match: the game is not up after " + std::to_string(WAIT_WARNING_FRAMES) +
                             " frames (start-up, state tree, match controller or the pitch's four spawn markers "
                             "missing); still waiting");
    }
}

void QuickMatch::begin() {
    // begin() is public and update() calls it on every ready frame, so the flag keeps the seats
    // from being joined twice.
    if (m_begun) {
        return;
    }
    m_begun = true;
    std::string seats;
    // Joining happens in the loop header, ahead of Play. A human in seat 0 and an AI in seat 1 are
    // logged as "0 human, 1 ai".
    for (const Player* player : joinSeats(spec.seats)) {
        seats += (seats.empty() ? "" : ", ") + std::to_string(player->playerIndex()) +
                 (player->aiControlled() ? " ai" : " human");
    }
    engine::log::info("quick match: seats " + seats);
    // Play as the pre-game screen's play disc raises it; the state starts the match. A quick
    // match plays at once, even on a first run: no tutorial before it.
    Tutorials::tutorialsEnabled = false;
    // The missing listener is only logged; the event is raised and the object removed either way.
    if (EventManager::listenerCount(VelkorEvent::Play) == 0) {
        engine::log::error("quick match: nothing on screen takes Play; the match does not start");
    }
    EventManager::TriggerEvent(VelkorEvent::Play);
    engine::destroy(&gameObject());
}
