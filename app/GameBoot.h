#pragma once
// Starts the game in a running engine: requests the splash scene (build number 0), whose
// loader brings up the menu and game scenes and the start-up sequence.
#include "engine/core/SceneManager.h"

engine::SceneLoad bootGame();
