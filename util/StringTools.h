#pragma once
// Picking singular or plural text by a count.
#include <string>

class StringTools {
public:
    StringTools() = delete;

    static std::string selectStringBasedOnCount(int _value, const std::string& _singular,
                                                const std::string& _plural) {
        return _value == 1 ? _singular : _plural;
    }
    static std::string selectStringBasedOnCount(int _value, const std::string& _singular,
                                                const std::string& _plural, const std::string& _zeroOrLessOutput) {
        if (_value == 1) {
            return _singular;
        }
        return _value <= 0 ? _zeroOrLessOutput : _plural;
    }
};
