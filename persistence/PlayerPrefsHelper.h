#pragma once
// Boolean values in the preference store, kept as the integers 0 and 1.
#include <string>

class PlayerPrefsHelper {
public:
    PlayerPrefsHelper() = delete;

    static bool getBool(const std::string& _key);
    static void setBool(const std::string& _key, bool _value);
    // Every value of 1 or more is true, every value of 0 or less false.
    static bool intToBool(int _integer);
    static int boolToInt(bool _boolean);
};
