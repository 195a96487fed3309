#pragma once
// The values an enum switch cycles through, in ascending numeric order, their names as declared
// (kept in logs and settings) and the words the switch's label shows a player.
#include "persistence/PhysicsSettingsContainer.h"

#include <array>
#include <string_view>

template <class T>
struct EnumToggleValues;

template <>
struct EnumToggleValues<PhysicsFollowMode> {
    static constexpr std::array<PhysicsFollowMode, 3> all{PhysicsFollowMode::aspectOnly, PhysicsFollowMode::follow,
                                                          PhysicsFollowMode::followFull};
    static constexpr std::array<std::string_view, 3> names{"aspectOnly", "follow", "followFull"};
    // The whole pitch, the camera following the play, a close-up on the player it follows.
    static constexpr std::array<std::string_view, 3> shown{"WHOLE PITCH", "FOLLOW", "CLOSE-UP"};
};

template <>
struct EnumToggleValues<BooleanAsEnum> {
    static constexpr std::array<BooleanAsEnum, 2> all{BooleanAsEnum::False, BooleanAsEnum::True};
    static constexpr std::array<std::string_view, 2> names{"False", "True"};
    static constexpr std::array<std::string_view, 2> shown{"OFF", "ON"};
};
