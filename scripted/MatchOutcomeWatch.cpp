/*
 * Gathers how a match goes while it runs, and compares two such results. start() clears everything
 * and fixes the frame the rest count from, onGoal() adds goals as they fall, and takePositions()
 * keeps the two latest snapshots. finish() adds the scores and chooses between those snapshots, so
 * it must come while the scores still stand. difference() needs no running match, only two
 * finished outcomes.
 */
#include "scripted/MatchOutcomeWatch.h"

#include "match/Player.h"
#include "match/Scores.h"
#include "match/Team.h"
#include "match/Teams.h"
#include "physics/BaseCharacter.h"
#include "physics/PhysicsBall.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace {

std::array<float, 3> where(const engine::Transform& _transform) {
    const glm::vec3 p = _transform.position();
    return {p.x, p.y, p.z};
}

std::string seatName(std::size_t _i) { return _i == MatchLog::BALL ? "the ball" : "seat " + std::to_string(_i); }

} // namespace

void MatchOutcomeWatch::start(int _startFrame) {
    m_startFrame = _startFrame;
    m_outcome = {};
    m_last = {};
    m_previous = {};
}

// Engine frame 112 of a match started at 100 gives 12; before the start frame it is negative.
int MatchOutcomeWatch::frameIndex() const { return engine::Time::frameCount() - m_startFrame; }

void MatchOutcomeWatch::onGoal(int _team) {
    m_outcome.goals.push_back({static_cast<std::uint32_t>(frameIndex()), static_cast<std::uint8_t>(_team)});
}

void MatchOutcomeWatch::takePositions() {
    Snapshot now;
    now.frame = frameIndex();
    for (TeamID id : {TeamID::red, TeamID::blue}) {
        const Team* team = Teams::get(id);
        for (const Player* p : team ? team->players() : std::vector<Player*>{}) {
            const BaseCharacter* c = p ? p->character() : nullptr;
            const int seat = p ? p->playerIndex() : -1;
            if (c && seat >= 0 && seat < MatchLog::SEAT_COUNT) {
                now.positions[static_cast<std::size_t>(seat)] = where(c->transform());
                now.present |= static_cast<std::uint8_t>(1u << seat);
            }
        }
    }
    if (const engine::Transform* ball = PhysicsBall::InstanceTransform()) {
        now.positions[MatchLog::BALL] = where(*ball);
        now.present |= 1u << MatchLog::BALL;
    }
    // A second call in one frame only replaces m_last; shifting then would lose the earlier
    // snapshot that finish() may need.
    if (now.frame != m_last.frame) {
        m_previous = m_last;
    }
    m_last = now;
}

MatchLog::Outcome MatchOutcomeWatch::finish() {
    m_outcome.red = static_cast<std::uint16_t>(Scores::getScore(TeamID::red));
    m_outcome.blue = static_cast<std::uint16_t>(Scores::getScore(TeamID::blue));
    // The last frame before the one the match ended in.
    const Snapshot& end = m_last.frame < frameIndex() ? m_last : m_previous;
    // For an end in frame 500: if takePositions() already ran in it, m_last is 500 and m_previous
    // is taken; if not, m_last is the older one and serves. With no earlier snapshot, `present` is
    // 0.
    m_outcome.present = end.present;
    m_outcome.positions = end.positions;
    return m_outcome;
}

// Reports only the first difference, looking at the score, then the goals, then the positions.
std::string MatchOutcomeWatch::difference(const MatchLog::Outcome& _recorded, const MatchLog::Outcome& _replayed) {
    const auto score = [](const MatchLog::Outcome& o) {
        return std::to_string(o.red) + ":" + std::to_string(o.blue);
    };
    if (_recorded.red != _replayed.red || _recorded.blue != _replayed.blue) {
        return "the score is " + score(_replayed) + " (recorded " + score(_recorded) + ")";
    }
    // Going by the longer list makes a missing goal a difference: two recorded and three replayed
    // give "goal 3 at frame 812 (recorded none)".
    const std::size_t goals = std::max(_recorded.goals.size(), _replayed.goals.size());
    for (std::size_t i = 0; i < goals; ++i) {
        if (i >= _recorded.goals.size() || i >= _replayed.goals.size() || _recorded.goals[i] != _replayed.goals[i]) {
            const auto at = [i](const MatchLog::Outcome& o) {
                return i < o.goals.size() ? "frame " + std::to_string(o.goals[i].frame) : std::string("none");
            };
            return "goal " + std::to_string(i + 1) + " at " + at(_replayed) + " (recorded " + at(_recorded) + ")";
        }
    }
    for (std::size_t i = 0; i < _recorded.positions.size(); ++i) {
        const unsigned bit = 1u << i;
        const bool inRecorded = (_recorded.present & bit) != 0;
        const bool inReplayed = (_replayed.present & bit) != 0;
        // Positions must match exactly, without tolerance; one absent on both sides counts as
        // equal whatever its coordinates hold.
        if (inRecorded == inReplayed && (!inRecorded || _recorded.positions[i] == _replayed.positions[i])) {
            continue;
        }
        const auto at = [i, bit](const MatchLog::Outcome& o) {
            if ((o.present & bit) == 0) {
                return std::string("nowhere");
            }
            const auto& p = o.positions[i];
            return "(" + std::to_string(p[0]) + ", " + std::to_string(p[1]) + ", " + std::to_string(p[2]) + ")";
        };
        return seatName(i) + " ends at " + at(_replayed) + " (recorded " + at(_recorded) + ")";
    }
    return {};
}
