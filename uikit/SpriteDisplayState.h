/*
 * The two looks a button's background can be switched between, with fixed values.
 */
#pragma once
#include <cstdint>

enum class SpriteDisplayState : std::int32_t { Enabled = 0, Disabled = 1 };
