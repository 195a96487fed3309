#pragma once
// Plain-line log at three levels. Tests capture it with LogCapture.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::log {

enum class Level { Info, Warning, Error };

void info(std::string_view message);
void warning(std::string_view message);
void error(std::string_view message);
void write(Level level, std::string_view message);

const char* levelName(Level level);

// Where lines go besides stderr. Returns the previous sink.
using Sink = std::function<void(Level, std::string_view)>;
Sink setSink(Sink sink);
// Quiet mode keeps lines off stderr (sinks still see them).
void setEchoToStderr(bool echo);

struct Line {
    Level level;
    std::string text;
};

// Collects every line written while it lives; restores the previous sink afterwards.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<Line>& lines() const { return m_lines; }
    bool contains(std::string_view fragment) const;
    int count(std::string_view fragment) const;
    int count(Level level) const;
    void clear() { m_lines.clear(); }

private:
    std::vector<Line> m_lines;
    Sink m_previous;
};

} // namespace engine::log
