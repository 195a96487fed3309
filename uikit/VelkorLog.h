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
    // From now on the engine's own log lines come to the console too ("warning: ..."), so it
    // shows what the game reports. The on-screen console turns this on; idempotent.
    static void followEngineLog();
    // The kept lines, oldest first, one "[seconds] text" a line.
    static std::string getFullOutput();
    static const std::deque<Line>& lines() { return s_lines; }
    // Forgets the lines and listeners (a new run in the same process).
    static void resetForNewRun();

private:
    static void append(std::string _text);

    static inline std::deque<Line> s_lines;
    static inline bool s_followsEngineLog = false;
    // Which of the sinks installed so far (one per run at most) is the live one.
    static inline int s_sinkGeneration = 0;
    static inline bool s_writing = false; // Log() is writing to the engine log
};
