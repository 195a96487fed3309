#pragma once
// One recorded moment of a round as it was drawn: where the characters, the ball and the camera
// were and what the characters' animators played. Plain values of a fixed size, so a ring of
// them costs the same every round.
#include "engine/anim/Animator.h"
#include "engine/core/Ref.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <array>
#include <cstdint>

namespace engine {
class Transform;
}

struct ReplayPlacement {
    glm::vec3 position{0.0f}; // local
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
};

struct ReplayFrame {
    static constexpr int SEATS = 4;
    float time = 0.0f; // game time
    std::uint8_t seatsShown = 0; // bit per seat whose character was there
    bool ballShown = false;
    std::array<ReplayPlacement, SEATS> characters{};
    std::array<engine::Animator::Moment, SEATS> poses{};
    ReplayPlacement ball;
    ReplayPlacement rig;
    ReplayPlacement camera;

    bool seatShown(int _seat) const { return (seatsShown >> _seat) & 1u; }
};

// What a recording shows: the seats' characters and their animators, the ball, the camera rig.
struct ReplayCast {
    std::array<engine::Ref<engine::Transform>, ReplayFrame::SEATS> characters;
    std::array<engine::Ref<engine::Animator>, ReplayFrame::SEATS> animators;
    engine::Ref<engine::Transform> ball;
    engine::Ref<engine::Transform> rig;
    engine::Ref<engine::Transform> camera;

    // Everything of the running match that is drawn now.
    static ReplayCast gather();
    // The moment as drawn now.
    ReplayFrame capture(float _time) const;
};

ReplayPlacement placementOf(const engine::Transform& _t);
