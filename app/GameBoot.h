#pragma once
// Starts the game in a running engine: sweeps what interrupted saves left in the data folder and
// requests the splash scene (build number 0), whose loader brings up the menu and game scenes and
// the start-up sequence. The executable first makes sure the scenes and the templates a match is
// made of are there.
#include "engine/core/SceneManager.h"

#include <string>
#include <vector>

// The authored files the game cannot come up without that are missing or unreadable, as paths
// inside the assets folder ("scenes/build.json", "resources/Game/Ball.json"); each is logged.
std::vector<std::string> missingGameFiles();

engine::SceneLoad bootGame();
