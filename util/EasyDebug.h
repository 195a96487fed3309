#pragma once
// Framed and listed debug output to the engine's log.
#include "engine/core/Log.h"

#include <map>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

class EasyDebug {
public:
    EasyDebug() = delete;

    static constexpr const char* DEFAULT_CHAR = ":";

    // The message between two frame lines: a newline, five ":" and a newline.
    static void Log(const std::string& _message);
    static void Log(const std::string& _lineSymbol, const std::string& _message);
    // The framed text as a format with {0}, {1}, ... filled from the arguments.
    static void Log(const std::string& _lineSymbol, const std::string& _message,
                    const std::vector<std::string>& _arguments);

    // One element per line, in order. An empty collection logs nothing.
    template <class C>
    static void printArray(const C& _collection) {
        std::ostringstream text;
        for (const auto& element : _collection) {
            text << element << '\n';
        }
        logWithoutFinalNewline(text.str());
    }
    template <class C>
    static void printList(const C& _collection) {
        printArray(_collection);
    }
    // "key: value", one entry per line, in the map's order.
    template <class K, class V, class Less>
    static void printDictionary(const std::map<K, V, Less>& _collection) {
        std::ostringstream text;
        for (const auto& [key, value] : _collection) {
            text << key << ": " << value << '\n';
        }
        logWithoutFinalNewline(text.str());
    }

    // Fills {0}, {1}, ... from the arguments; a placeholder with no argument stays as written.
    static std::string format(std::string_view _pattern, const std::vector<std::string>& _arguments);

private:
    static std::string frame(const std::string& _lineSymbol);
    static void logWithoutFinalNewline(std::string _text);
};
