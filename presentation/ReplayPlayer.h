#pragma once
// Shows a recording over the live scene. Before each picture is drawn it puts the recorded cast
// where the recording had it, with the camera following the ball; after the picture it puts
// the live placements back exactly, so neither physics nor the match notice anything.
#include "presentation/ReplayFrame.h"

#include <vector>

class ReplayPlayer {
public:
    // The camera closes in on the ball this much (of the recorded height) and trails it by this
    // smooth time (seconds of the recording).
    static constexpr float ZOOM = 0.62f;
    static constexpr float FOLLOW_SMOOTH_TIME = 0.3f;

    // Plays `_frames` (oldest first) of `_cast` from `_from` seconds before their end (everything
    // when `_from` is longer than the recording).
    void start(const std::vector<ReplayFrame>& _frames, const ReplayCast& _cast, float _from = 1e9f);
    void stop();
    bool playing() const { return m_playing; }
    // Moves on by `_seconds` of the recording; false once the end is reached.
    bool advance(float _seconds);
    // Seconds into the recording, and its length.
    float position() const { return m_position; }
    float length() const;

    // The moment at the current position, blended between the two samples around it; the
    // camera follows the ball.
    ReplayFrame current() const;
    // Puts the cast into `_frame` for the picture; putBack() restores the live scene.
    void show(const ReplayFrame& _frame);
    void putBack();

private:
    void followBall(ReplayFrame& _frame) const;

    std::vector<ReplayFrame> m_frames;
    ReplayCast m_cast;
    float m_start = 0.0f; // recording time where playing began
    float m_position = 0.0f;
    bool m_playing = false;
    // The camera's own smoothing, stepped by advance().
    glm::vec3 m_rig{0.0f};
    glm::vec3 m_rigVelocity{0.0f};
    // The live placements while a picture shows the recording.
    ReplayFrame m_live;
    bool m_shown = false;
};
