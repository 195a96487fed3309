/*
 * Samples the cast into a fixed ring while a round runs and copies the last stretch out once a
 * goal is complete. After a goal, sampling goes on for a short while before finishGoal() makes the
 * copy and stops recording. beginRound() must come first, since sample() and goalScored() do
 * nothing until then.
 */
#include "presentation/ReplayRecorder.h"

ReplayRecorder::ReplayRecorder() : m_ring(static_cast<std::size_t>(CAPACITY)) {
    m_goal.reserve(static_cast<std::size_t>(CAPACITY));
}

void ReplayRecorder::beginRound(ReplayCast _cast) {
    m_cast = std::move(_cast);
    m_head = 0;
    m_count = 0;
    m_recording = true;
    // A goal still pending from the last round is dropped, but an already finished m_goal stays.
    m_goalPending = false;
    m_lastSample = 0.0f;
}

void ReplayRecorder::goalScored(float _now) {
    if (!m_recording) {
        return;
    }
    m_goalPending = true;
    m_goalTime = _now;
}

void ReplayRecorder::roundEnded() {
    // With a goal pending, recording continues so that sample() can reach the end of the goal's
    // extra time.
    if (!m_goalPending) {
        m_recording = false;
    }
}

void ReplayRecorder::finishGoal() {
    if (!m_goalPending) {
        return;
    }
    m_goalPending = false;
    m_recording = false;
    m_goal.clear();
    if (m_count == 0) {
        return;
    }
    // A slow screen samples less often: keep the last SECONDS, not the last CAPACITY samples.
    const float newest = m_ring[static_cast<std::size_t>((m_head + m_count - 1) % CAPACITY)].time;
    // Walking from m_head keeps the copy oldest first.
    for (int i = 0; i < m_count; ++i) {
        const ReplayFrame& f = m_ring[static_cast<std::size_t>((m_head + i) % CAPACITY)];
        if (f.time >= newest - SECONDS) {
            m_goal.push_back(f);
        }
    }
    m_goalCast = m_cast;
}

void ReplayRecorder::clear() {
    m_recording = false;
    m_goalPending = false;
    m_count = 0;
    m_goal.clear();
    m_cast = {};
    m_goalCast = {};
}

void ReplayRecorder::sample(float _now) {
    if (!m_recording) {
        return;
    }
    // A small slack keeps 60 Hz frames from skipping samples through float rounding.
    if (m_count > 0 && _now - m_lastSample < 1.0f / SAMPLES_PER_SECOND - 1e-4f) {
        return;
    }
    m_lastSample = _now;
    push(m_cast.capture(_now));
    if (m_goalPending && _now - m_goalTime >= AFTER_GOAL_SECONDS) {
        finishGoal();
    }
}

void ReplayRecorder::push(const ReplayFrame& _frame) {
    if (m_count < CAPACITY) {
        m_ring[static_cast<std::size_t>((m_head + m_count) % CAPACITY)] = _frame;
        ++m_count;
        return;
    }
    // Once full, m_head marks the oldest sample: it is overwritten, and the next oldest becomes
    // the head.
    m_ring[static_cast<std::size_t>(m_head)] = _frame;
    m_head = (m_head + 1) % CAPACITY;
}
