/*
 * Picks one of the given texts by comparing a count with 1 and 0, and trims blanks from text.
 */
#pragma once
// Picking singular or plural text by a count; small text helpers.
#include <string>
#include <string_view>

class StringTools {
public:
    StringTools() = delete;

    static std::string selectStringBasedOnCount(int _value, const std::string& _singular,
                                                const std::string& _plural) {
        return _value == 1 ? _singular : _plural;
    }
    // Checks 1 first, then 0 or less: 1 gives the singular, -2 the zero text, 5 the plural. The
    // shorter overload gives the plural for 0 and below.
    static std::string selectStringBasedOnCount(int _value, const std::string& _singular,
                                                const std::string& _plural, const std::string& _zeroOrLessOutput) {
        if (_value == 1) {
            return _singular;
        }
        return _value <= 0 ? _zeroOrLessOutput : _plural;
    }

    // The text without leading and trailing spaces and tabs.
    static std::string_view trim(std::string_view _text) {
        // Only the view shrinks, so the result points into the caller's characters, which must
        // outlive it; blank text ends up empty.
        while (!_text.empty() && (_text.front() == ' ' || _text.front() == '\t')) {
            _text.remove_prefix(1);
        }
        while (!_text.empty() && (_text.back() == ' ' || _text.back() == '\t')) {
            _text.remove_suffix(1);
        }
        return _text;
    }
};
