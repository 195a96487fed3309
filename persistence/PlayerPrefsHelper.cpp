/*
 * Maps booleans onto PlayerPrefs integers; a key that was not set reads as false.
 */
#include "persistence/PlayerPrefsHelper.h"

#include "persistence/PlayerPrefs.h"

#include <algorithm>

bool PlayerPrefsHelper::getBool(const std::string& _key) { return intToBool(PlayerPrefs::getInt(_key, 0)); }

void PlayerPrefsHelper::setBool(const std::string& _key, bool _value) { PlayerPrefs::setInt(_key, boolToInt(_value)); }

// Clamping folds other integers onto 0 or 1: 5 becomes 1 and is true, -3 becomes 0 and is false.
bool PlayerPrefsHelper::intToBool(int _integer) { return std::clamp(_integer, 0, 1) == 1; }

int PlayerPrefsHelper::boolToInt(bool _boolean) { return _boolean ? 1 : 0; }
