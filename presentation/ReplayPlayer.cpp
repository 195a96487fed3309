/*
 * Plays a list of recorded frames by moving the live objects for one picture at a time. start()
 * copies the frames and the cast, advance() moves the position and the smoothed camera rig, and
 * current() builds the frame for that position. show() saves the live placements before writing
 * the recorded ones, and putBack() restores them. Each show() therefore needs a putBack() before
 * the game reads or changes those objects again.
 */
#include "presentation/ReplayPlayer.h"

#include "engine/core/MathUtil.h"
#include "engine/core/Transform.h"

#include <algorithm>

namespace {
ReplayPlacement blend(const ReplayPlacement& _a, const ReplayPlacement& _b, float _t) {
    return {glm::mix(_a.position, _b.position, _t), glm::slerp(_a.rotation, _b.rotation, _t)};
}

void place(engine::Transform* _t, const ReplayPlacement& _p) {
    if (_t) {
        _t->setLocalPlacementUnnoticed(_p.position, _p.rotation);
    }
}
} // namespace

void ReplayPlayer::start(const std::vector<ReplayFrame>& _frames, const ReplayCast& _cast, float _from) {
    // Must come before the cast is replaced: putBack() restores through the old m_cast and m_live.
    stop();
    if (_frames.empty()) {
        return;
    }
    m_frames = _frames;
    m_cast = _cast;
    // With samples from 10 s to 16 s, a _from of 4 starts at 12 s, while a _from of 20 is held at
    // the first sample, 10 s.
    m_start = std::max(m_frames.front().time, m_frames.back().time - _from);
    m_position = 0.0f;
    m_playing = true;
    m_rigVelocity = glm::vec3(0.0f);
    const ReplayFrame first = current();
    m_rig = first.ballShown ? glm::vec3(first.ball.position.x, first.rig.position.y, first.ball.position.z)
                            : first.rig.position;
}

// The frames and position are kept, so length() and position() still answer afterwards, but show()
// does nothing until the next start().
void ReplayPlayer::stop() {
    putBack();
    m_playing = false;
}

float ReplayPlayer::length() const {
    return m_frames.empty() ? 0.0f : m_frames.back().time - m_start;
}

bool ReplayPlayer::advance(float _seconds) {
    if (!m_playing) {
        return false;
    }
    // A negative step counts as zero, so playing never runs backwards.
    const float step = std::max(0.0f, _seconds);
    m_position = std::min(m_position + step, length());
    const ReplayFrame now = current();
    if (now.ballShown && step > 0.0f) {
        const glm::vec3 target(now.ball.position.x, now.rig.position.y, now.ball.position.z);
        m_rig = engine::smoothDamp(m_rig, target, m_rigVelocity, FOLLOW_SMOOTH_TIME, 1e9f, step);
    }
    // Reaching the end does not clear m_playing; the last moment can still be shown until stop()
    // is called.
    return m_position < length();
}

ReplayFrame ReplayPlayer::current() const {
    if (m_frames.empty()) {
        return {};
    }
    const float t = m_start + m_position;
    // Finds the first sample not earlier than t, which relies on the frames being sorted by
    // ascending time.
    const auto later = std::lower_bound(m_frames.begin(), m_frames.end(), t,
                                        [](const ReplayFrame& f, float time) { return f.time < time; });
    if (later == m_frames.begin() || later == m_frames.end()) {
        ReplayFrame f = later == m_frames.end() ? m_frames.back() : m_frames.front();
        followBall(f);
        return f;
    }
    const ReplayFrame& a = *(later - 1);
    const ReplayFrame& b = *later;
    const float span = b.time - a.time;
    // Between samples at 2.0 s and 2.1 s, t = 2.025 s gives k = 0.25, so the earlier sample
    // supplies the poses and the places move a quarter of the way.
    const float k = span > 0.0f ? std::clamp((t - a.time) / span, 0.0f, 1.0f) : 1.0f;
    // Poses and who is there come from the nearer sample; places blend.
    ReplayFrame f = k < 0.5f ? a : b;
    f.time = t;
    for (std::size_t s = 0; s < f.characters.size(); ++s) {
        // Something present in only one sample has nothing to blend with and keeps what the nearer
        // sample says.
        if (a.seatShown(static_cast<int>(s)) && b.seatShown(static_cast<int>(s))) {
            f.characters[s] = blend(a.characters[s], b.characters[s], k);
        }
    }
    if (a.ballShown && b.ballShown) {
        f.ball = blend(a.ball, b.ball, k);
    }
    f.rig = blend(a.rig, b.rig, k);
    f.camera = blend(a.camera, b.camera, k);
    followBall(f);
    return f;
}

void ReplayPlayer::followBall(ReplayFrame& _frame) const {
    _frame.rig.position = m_rig;
    // A recorded camera height of 10 becomes 6.2. This changes the frame copy only, so it must be
    // applied exactly once per frame.
    _frame.camera.position.y *= ZOOM;
}

void ReplayPlayer::show(const ReplayFrame& _frame) {
    if (!m_playing) {
        return;
    }
    // Saved only on the first show() since putBack(). A second capture would store recorded
    // placements as the live ones.
    if (!m_shown) {
        m_live = m_cast.capture(0.0f);
        m_shown = true;
    }
    for (std::size_t s = 0; s < _frame.characters.size(); ++s) {
        if (!_frame.seatShown(static_cast<int>(s)) || !m_live.seatShown(static_cast<int>(s))) {
            continue; // someone who left since is not brought back
        }
        place(m_cast.characters[s].get(), _frame.characters[s]);
        if (engine::Animator* a = m_cast.animators[s].get()) {
            a->showMoment(_frame.poses[s]);
        }
    }
    if (_frame.ballShown && m_live.ballShown) {
        place(m_cast.ball.get(), _frame.ball);
    }
    place(m_cast.rig.get(), _frame.rig);
    place(m_cast.camera.get(), _frame.camera);
}

void ReplayPlayer::putBack() {
    if (!m_shown) {
        return;
    }
    // Cleared first, so a repeated putBack(), such as the one inside stop(), changes nothing.
    m_shown = false;
    for (std::size_t s = 0; s < m_live.characters.size(); ++s) {
        if (!m_live.seatShown(static_cast<int>(s))) {
            continue;
        }
        place(m_cast.characters[s].get(), m_live.characters[s]);
        if (engine::Animator* a = m_cast.animators[s].get()) {
            a->repose();
        }
    }
    if (m_live.ballShown) {
        place(m_cast.ball.get(), m_live.ball);
    }
    place(m_cast.rig.get(), m_live.rig);
    place(m_cast.camera.get(), m_live.camera);
}
