#pragma once
// Keeps the last seconds of a round as it was drawn, in a ring of fixed size, and sets the
// run-up of the last goal aside when the round ends with one. Samples on game time, so a frozen
// game records nothing new and a fast screen records no more than a slow one.
#include "presentation/ReplayFrame.h"

#include <cstddef>
#include <vector>

class ReplayRecorder {
public:
    static constexpr float SECONDS = 6.0f;
    static constexpr float SAMPLES_PER_SECOND = 60.0f;
    static constexpr int CAPACITY = static_cast<int>(SECONDS * SAMPLES_PER_SECOND) + 1;
    // The ball is followed into the net for this long before the goal is set aside.
    static constexpr float AFTER_GOAL_SECONDS = 0.8f;

    ReplayRecorder();

    // Starts a new round's recording of `_cast` (the ring forgets the last round; the last goal stays).
    void beginRound(ReplayCast _cast);
    // The round ended with a goal: a little more is recorded, then the run-up is set aside.
    void goalScored(float _now);
    // The round ended without a goal: nothing more is recorded.
    void roundEnded();
    // Sets a pending goal aside now.
    void finishGoal();
    // Forgets the round and the last goal (the match is over).
    void clear();

    // Once a frame while what is recorded is drawn; samples when game time has moved on.
    void sample(float _now);

    bool recording() const { return m_recording; }
    bool hasGoal() const { return !m_goal.empty(); }
    // The last goal's run-up, oldest first.
    const std::vector<ReplayFrame>& lastGoal() const { return m_goal; }
    const ReplayCast& lastGoalCast() const { return m_goalCast; }
    int framesInRing() const { return m_count; }

    // Most memory the recorder ever holds: the ring and the last goal, both at full size.
    static constexpr std::size_t memoryBound() {
        return 2 * static_cast<std::size_t>(CAPACITY) * sizeof(ReplayFrame) + sizeof(ReplayRecorder);
    }

private:
    void push(const ReplayFrame& _frame);

    std::vector<ReplayFrame> m_ring; // CAPACITY entries, m_count of them used from m_head
    int m_head = 0;
    int m_count = 0;
    std::vector<ReplayFrame> m_goal; // reserved to CAPACITY
    ReplayCast m_cast;
    ReplayCast m_goalCast;
    bool m_recording = false;
    bool m_goalPending = false;
    float m_goalTime = 0.0f;
    float m_lastSample = 0.0f;
};
