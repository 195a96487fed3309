/*
 * Keeps the integers in one in-memory map, so they vanish when the process ends.
 */
#include "persistence/PlayerPrefs.h"

#include <map>

namespace {
std::map<std::string, int, std::less<>>& store() {
    // Built on the first call, so the map is ready even for code that runs during static
    // initialisation.
    static std::map<std::string, int, std::less<>> values;
    return values;
}
} // namespace

int PlayerPrefs::getInt(const std::string& key, int defaultValue) {
    // Looks the key up with find because operator[] would insert it, and hasKey would then report
    // it.
    auto it = store().find(key);
    return it == store().end() ? defaultValue : it->second;
}

void PlayerPrefs::setInt(const std::string& key, int value) { store()[key] = value; }
bool PlayerPrefs::hasKey(const std::string& key) { return store().contains(key); }
void PlayerPrefs::deleteKey(const std::string& key) { store().erase(key); }
void PlayerPrefs::deleteAll() { store().clear(); }
