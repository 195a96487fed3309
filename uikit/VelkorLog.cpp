/*
 * Collects timestamped lines from two sources, direct Log calls and a sink hooked into the
 * engine's log, and both end in append. s_writing is set while Log writes to the engine, so the
 * sink does not add the same line a second time.
 */
#include "uikit/VelkorLog.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"

#include <cstdio>
#include <memory>

VelkorLog::Line::Line(std::string _text) : text(std::move(_text)), timestamp(engine::Time::time()) {}

void VelkorLog::Log(std::string_view _text) {
    s_writing = true;
    engine::log::info(_text);
    s_writing = false;
    append(std::string(_text));
}

void VelkorLog::append(std::string _text) {
    s_lines.emplace_back(std::move(_text));
    // With 128 lines kept, the 129th pushes out the oldest.
    while (s_lines.size() > static_cast<std::size_t>(MAX_LOG_LENGTH)) {
        s_lines.pop_front();
    }
    logUpdatedEvent.raise();
}

void VelkorLog::followEngineLog() {
    if (s_followsEngineLog) {
        return;
    }
    s_followsEngineLog = true;
    // After a reset the next sink gets a higher number, say 2, so the one holding 1 adds no more
    // lines but still passes them on.
    const int generation = ++s_sinkGeneration;
    // The sink needs its predecessor, which setSink returns only once the new sink exists, so both
    // share a holder that is filled afterwards.
    auto previous = std::make_shared<engine::log::Sink>();
    *previous = engine::log::setSink([previous, generation](engine::log::Level _level, std::string_view _text) {
        if (s_followsEngineLog && generation == s_sinkGeneration && !s_writing) {
            append(std::string(engine::log::levelName(_level)) + ": " + std::string(_text));
        }
        if (*previous) {
            (*previous)(_level, _text);
        }
    });
}

std::string VelkorLog::getFullOutput() {
    std::string out;
    for (const Line& line : s_lines) {
        // A line logged at 12.5 seconds gets the stamp "[12.50] ".
        char stamp[32];
        std::snprintf(stamp, sizeof stamp, "[%.2f] ", static_cast<double>(line.timestamp));
        out += stamp;
        out += line.text;
        out += '\n';
    }
    return out;
}

void VelkorLog::resetForNewRun() {
    s_lines.clear();
    logUpdatedEvent.clear();
    s_followsEngineLog = false; // a sink left behind by an earlier run stays silent
    s_writing = false;
}
