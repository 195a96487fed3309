#pragma once
// The values an enum switch cycles through, in ascending numeric order, and their names as
// declared (the switch's label shows them).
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
};

template <>
struct EnumToggleValues<BooleanAsEnum> {
    static constexpr std::array<BooleanAsEnum, 2> all{BooleanAsEnum::False, BooleanAsEnum::True};
    static constexpr std::array<std::string_view, 2> names{"False", "True"};
};
