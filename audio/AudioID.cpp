/*
 * Holds the one table that pairs identifiers with names, and derives the ordered identifier list
 * from it at compile time so that the two cannot drift apart. The order of the list matters beyond
 * this code, because the effect group turns positions in it into item slots.
 */
#include "audio/AudioID.h"

#include <algorithm>
#include <string_view>
#include <utility>

const AudioIDEqualityComparer AudioIDEqualityComparer::Instance{};

namespace {
// A new sound needs a row at its numeric place and a higher array size wherever 24 is written. A
// row in the middle moves every later slot: BallKick is at position 22, hence slot 21, and would
// become slot 22.
constexpr std::array<std::pair<AudioID, std::string_view>, 24> kNames = {{
    {AudioID::Default, "Default"},
    {AudioID::ButtonPress, "ButtonPress"},
    {AudioID::ButtonRelease, "ButtonRelease"},
    {AudioID::ButtonLocked, "ButtonLocked"},
    {AudioID::Appear, "Appear"},
    {AudioID::Toggle, "Toggle"},
    {AudioID::Attention, "Attention"},
    {AudioID::TransitionIn, "TransitionIn"},
    {AudioID::TransitionOut, "TransitionOut"},
    {AudioID::SlamInScreen, "SlamInScreen"},
    {AudioID::Bump1, "Bump1"},
    {AudioID::Bump2, "Bump2"},
    {AudioID::Bump3, "Bump3"},
    {AudioID::Bump4, "Bump4"},
    {AudioID::RefWhistle, "RefWhistle"},
    {AudioID::Cheer1, "Cheer1"},
    {AudioID::Cheer2, "Cheer2"},
    {AudioID::Cheer3, "Cheer3"},
    {AudioID::Cheer4, "Cheer4"},
    {AudioID::Goal, "Goal"},
    {AudioID::Disappointment, "Disappointment"},
    {AudioID::RobotWakeUp, "RobotWakeUp"},
    {AudioID::BallKick, "BallKick"},
    {AudioID::Missed, "Missed"},
}};

constexpr std::array<AudioID, 24> declaredInOrder() {
    std::array<AudioID, 24> ids{};
    for (std::size_t i = 0; i < kNames.size(); ++i) {
        ids[i] = kNames[i].first;
    }
    return ids;
}
constexpr std::array<AudioID, 24> kDeclared = declaredInOrder();
// Stops the build when a row is out of numeric order.
static_assert(std::is_sorted(kDeclared.begin(), kDeclared.end()), "AudioID names must be in numeric order");
} // namespace

const std::array<AudioID, 24>& declaredAudioIds() { return kDeclared; }

std::string audioIdName(AudioID _id) {
    for (const auto& [id, name] : kNames) {
        if (id == _id) {
            return std::string(name);
        }
    }
    return std::to_string(static_cast<std::int32_t>(_id));
}
