/*
 * Builds framed log text and fills numbered placeholders. The Log overloads put the same frame
 * line before and after a message and send it as one info entry; the one with arguments runs the
 * framed text through format first.
 */
#include "util/EasyDebug.h"

#include <cctype>

std::string EasyDebug::frame(const std::string& _lineSymbol) {
    std::string line = "\n";
    for (int i = 0; i < 5; ++i) {
        line += _lineSymbol;
    }
    return line + "\n";
}

void EasyDebug::Log(const std::string& _message) {
    Log(DEFAULT_CHAR, _message);
}

void EasyDebug::Log(const std::string& _lineSymbol, const std::string& _message) {
    const std::string line = frame(_lineSymbol);
    engine::log::info(line + _message + line);
}

void EasyDebug::Log(const std::string& _lineSymbol, const std::string& _message,
                    const std::vector<std::string>& _arguments) {
    const std::string line = frame(_lineSymbol);
    // The frame is formatted along with the message, so braces in the line symbol follow the same
    // placeholder rules.
    engine::log::info(format(line + _message + line, _arguments));
}

std::string EasyDebug::format(std::string_view _pattern, const std::vector<std::string>& _arguments) {
    std::string out;
    out.reserve(_pattern.size());
    for (std::size_t i = 0; i < _pattern.size(); ++i) {
        const char c = _pattern[i];
        // Doubled braces are tested before placeholders, so {{0}} comes out as {0} and not as the
        // first argument.
        if (c == '{' && i + 1 < _pattern.size() && _pattern[i + 1] == '{') {
            out += '{';
            ++i;
            continue;
        }
        if (c == '}' && i + 1 < _pattern.size() && _pattern[i + 1] == '}') {
            out += '}';
            ++i;
            continue;
        }
        if (c == '{') {
            std::size_t j = i + 1;
            std::size_t index = 0;
            bool digits = false;
            // Reads at most seven digits, since j starts at i + 1 and j - i must stay below 8;
            // index therefore cannot overflow.
            while (j < _pattern.size() && std::isdigit(static_cast<unsigned char>(_pattern[j])) && j - i < 8) {
                index = index * 10 + static_cast<std::size_t>(_pattern[j] - '0');
                digits = true;
                ++j;
            }
            // On a failed match only the brace is copied and i stays put, so the digits follow as
            // plain text: with two arguments, {1} is filled and {2} remains.
            if (digits && j < _pattern.size() && _pattern[j] == '}' && index < _arguments.size()) {
                out += _arguments[index];
                i = j;
                continue;
            }
        }
        out += c;
    }
    return out;
}

void EasyDebug::logWithoutFinalNewline(std::string _text) {
    if (_text.empty()) {
        return;
    }
    // Callers end each element with a newline, so the last character is the one to drop.
    _text.pop_back();
    engine::log::info(_text);
}
