#pragma once
// How a match comes out, as a recording and its replay both see it: the goals by frame, the
// scores, and where the characters and the ball were at the end. The end is taken one frame
// before the match is cleared, so it does not matter where in its last frame the match ends.
#include "scripted/MatchLog.h"

class MatchOutcomeWatch {
public:
    // From the frame the match started in.
    void start(int _startFrame);
    // The frame's number counted from the match's start.
    int frameIndex() const;
    void onGoal(int _team);
    // Once a frame while the match runs, after the frame's play.
    void takePositions();
    // At the match's end.
    MatchLog::Outcome finish();

    // "goal 3 at frame 812 (recorded at frame 810)", or empty when they agree.
    static std::string difference(const MatchLog::Outcome& _recorded, const MatchLog::Outcome& _replayed);

private:
    struct Snapshot {
        int frame = -1;
        std::uint8_t present = 0;
        std::array<std::array<float, 3>, 5> positions{};
    };
    int m_startFrame = 0;
    MatchLog::Outcome m_outcome;
    Snapshot m_last;
    Snapshot m_previous;
};
