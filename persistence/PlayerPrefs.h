#pragma once
// A small key-value store of integers for the process's lifetime. It stands in for a preference
// store; the settings records never use it, and nothing in the game calls it yet.
#include <string>

class PlayerPrefs {
public:
    PlayerPrefs() = delete;

    static int getInt(const std::string& key, int defaultValue = 0);
    static void setInt(const std::string& key, int value);
    static bool hasKey(const std::string& key);
    static void deleteKey(const std::string& key);
    static void deleteAll();
};
