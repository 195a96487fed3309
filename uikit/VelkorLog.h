#pragma once
// The on-screen console's memory: timestamped lines, announced one by one. Only the newest
// MAX_LOG_LENGTH lines are kept, so a long session does not grow without end.
#include "engine/core/Event.h"

#include <deque>
#include <string>
#include <string_view>

class VelkorLog {
public:
    static constexpr int MAX_LOG_LENGTH = 128;

    struct Line {
        explicit Line(std::string _text);
        std::string text;
        float timestamp; // game time when logged
    };

    // Raised after every new line.
    static inline engine::Event<> logUpdatedEvent;

    // Writes the text to the engine's log as well, then announces the line.
    static void Log(std::string_view _text);
    // The kept lines, oldest first, one "[seconds] text" a line.
    static std::string getFullOutput();
    static const std::deque<Line>& lines() { return s_lines; }
    // Forgets the lines and listeners (a new run in the same process).
    static void resetForNewRun();

private:
    static inline std::deque<Line> s_lines;
};
