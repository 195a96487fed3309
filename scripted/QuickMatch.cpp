#include "scripted/QuickMatch.h"

#include "app/AllStates.h"
#include "app/GameInitialization.h"
#include "app/GameState.h"
#include "app/PlayGameState.h"
#include "app/VelkorGame.h"
#include "match/GameController.h"
#include "match/Player.h"
#include "match/PlayerSpawnPoint.h"
#include "match/Players.h"
#include "util/StringTools.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Find.h"
#include "engine/core/Log.h"
#include "engine/core/RunOptions.h"

#include <iostream>

BB_REGISTER_COMPONENT(QuickMatch)

bool QuickMatchSpec::anyJoined() const {
    for (SeatKind seat : seats) {
        if (seat != SeatKind::empty) {
            return true;
        }
    }
    return false;
}

std::optional<QuickMatchSpec> QuickMatchSpec::parse(std::string_view _text, std::string& error) {
    QuickMatchSpec spec;
    std::size_t seat = 0;
    std::string_view rest = _text;
    for (;;) {
        const std::size_t comma = rest.find(',');
        const std::string_view word = StringTools::trim(rest.substr(0, comma));
        if (seat >= spec.seats.size()) {
            error = "a quick match has four seats; \"" + std::string(_text) + "\" names more";
            return std::nullopt;
        }
        if (word == "human") {
            spec.seats[seat] = SeatKind::human;
        } else if (word == "ai") {
            spec.seats[seat] = SeatKind::ai;
        } else if (word == "empty" || word.empty()) {
            spec.seats[seat] = SeatKind::empty;
        } else {
            error = "seat " + std::to_string(seat) + ": \"" + std::string(word) + "\" is not human, ai or empty";
            return std::nullopt;
        }
        ++seat;
        if (comma == std::string_view::npos) {
            break;
        }
        rest.remove_prefix(comma + 1);
    }
    if (!spec.anyJoined()) {
        error = "a quick match needs at least one human or ai seat";
        return std::nullopt;
    }
    return spec;
}

void QuickMatch::addOption(engine::RunOptions& _options) {
    _options.addValue("--quick-match", "SEATS",
                      "join seats 0 to 3 (human, ai or empty each, e.g. human,ai,empty,empty) and play at once",
                      [](std::string_view value) {
                          std::string error;
                          auto spec = QuickMatchSpec::parse(value, error);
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
    auto* quick = object->addComponent<QuickMatch>();
    quick->spec = _spec;
    return quick;
}

bool QuickMatch::isGameReady() {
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
    if (++m_framesWaited == WAIT_WARNING_FRAMES) {
        engine::log::warning("quick match: the game is not up after " + std::to_string(WAIT_WARNING_FRAMES) +
                             " frames (start-up, state tree, match controller or the pitch's four spawn markers "
                             "missing); still waiting");
    }
}

void QuickMatch::begin() {
    if (m_begun) {
        return;
    }
    m_begun = true;
    std::string seats;
    for (int i = 0; i < static_cast<int>(spec.seats.size()); ++i) {
        const SeatKind kind = spec.seats[static_cast<std::size_t>(i)];
        if (kind == SeatKind::empty) {
            continue;
        }
        if (Player* player = Players::createPlayer(i)) {
            if (kind == SeatKind::ai) {
                player->setAiControlled(true);
            }
            seats += (seats.empty() ? "" : ", ") + std::to_string(i) + (kind == SeatKind::ai ? " ai" : " human");
        }
    }
    engine::log::info("quick match: seats " + seats);
    VelkorGame::goToState(AllStates::playGameState, false, true);
    engine::destroy(&gameObject());
}
