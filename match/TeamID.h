#pragma once
// The two sides of a match. Red plays the even seats, blue the odd ones.
#include <cstdint>

enum class TeamID : std::int32_t {
    none = 0,
    red = 1,
    blue = 2,
};

const char* teamName(TeamID _id);
