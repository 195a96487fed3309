/*
 * Asks GamepadSeats to seat a pressing pad in each update, but only while the current state is
 * PreGame.
 */
#include "input/GamepadSeatAssigner.h"

#include "app/GameState.h"
#include "app/VelkorGame.h"
#include "input/GamepadSeats.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"

#include <string>

BB_REGISTER_COMPONENT(GamepadSeatAssigner)

void GamepadSeatAssigner::update() {
    const VelkorGame* game = VelkorGame::Instance();
    const GameState* state = game ? game->currentState() : nullptr;
    if (!state || state->id() != GameStateID::PreGame) {
        return;
    }
    const int seat = GamepadSeats::assignPressingPad();
    if (seat >= 0) {
        // The pad is logged counting from 1, as in buttonName; the seat counts from 0.
        engine::log::info("gamepad " + std::to_string(GamepadSeats::padOf(seat) + 1) + " plays seat " + std::to_string(seat));
    }
}
