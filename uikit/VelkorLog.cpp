#include "uikit/VelkorLog.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"

#include <cstdio>

VelkorLog::Line::Line(std::string _text) : text(std::move(_text)), timestamp(engine::Time::time()) {}

void VelkorLog::Log(std::string_view _text) {
    engine::log::info(_text);
    s_lines.emplace_back(std::string(_text));
    while (s_lines.size() > static_cast<std::size_t>(MAX_LOG_LENGTH)) {
        s_lines.pop_front();
    }
    logUpdatedEvent.raise();
}

std::string VelkorLog::getFullOutput() {
    std::string out;
    for (const Line& line : s_lines) {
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
}
