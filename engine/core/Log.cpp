/*
 * Sends log lines to stderr and to one replaceable sink, both reached through write. The sink and
 * the echo flag are function-local statics, set up on first use, so logging works even during
 * static initialisation. LogCapture puts itself in front of the current sink and puts that sink
 * back when destroyed.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <utility>

namespace engine::log {
namespace {
Sink& sink() {
    static Sink s;
    return s;
}
bool& echo() {
    static bool e = true;
    return e;
}
} // namespace

const char* levelName(Level level) {
    switch (level) {
    case Level::Info: return "info";
    case Level::Warning: return "warning";
    case Level::Error: return "error";
    }
    return "?";
}

void write(Level level, std::string_view message) {
    if (echo()) {
        // The precision limits the read to the view's length, as a string_view need not end in a
        // null character.
        std::fprintf(stderr, "[%s] %.*s\n", levelName(level), static_cast<int>(message.size()), message.data());
    }
    if (sink()) {
        sink()(level, message);
    }
}

void info(std::string_view message) { write(Level::Info, message); }
void warning(std::string_view message) { write(Level::Warning, message); }
void error(std::string_view message) { write(Level::Error, message); }

Sink setSink(Sink s) { return std::exchange(sink(), std::move(s)); }
void setEchoToStderr(bool e) { echo() = e; }

LogCapture::LogCapture() {
    // Forwarding to the previous sink lets nested captures both see a line. They must be destroyed
    // in reverse order of creation, since the lambda holds this.
    m_previous = setSink([this](Level level, std::string_view text) {
        m_lines.push_back({level, std::string(text)});
        if (m_previous) {
            m_previous(level, text);
        }
    });
}

LogCapture::~LogCapture() { setSink(std::move(m_previous)); }

bool LogCapture::contains(std::string_view fragment) const { return count(fragment) > 0; }

int LogCapture::count(std::string_view fragment) const {
    int n = 0;
    for (const auto& line : m_lines) {
        if (line.text.find(fragment) != std::string::npos) {
            ++n;
        }
    }
    return n;
}

int LogCapture::count(Level level) const {
    int n = 0;
    for (const auto& line : m_lines) {
        if (line.level == level) {
            ++n;
        }
    }
    return n;
}

} // namespace engine::log
