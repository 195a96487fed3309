/*
 * Keeps two tables of component types, one by registered name and one by C++ type, filled by add()
 * and addType() and read by both find() overloads. Entries are not erased and both maps keep their
 * nodes in place, so a pointer from find() stays good while others register.
 */
#include "engine/core/ComponentRegistry.h"

#include "engine/core/Log.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <unordered_map>

namespace engine {
namespace {
struct Tables {
    // The transparent comparison lets find() look up a string_view without building a string.
    std::map<std::string, ComponentRegistry::Entry, std::less<>> byName;
    std::unordered_map<std::type_index, ComponentRegistry::Entry> byType;
};
// Function-local so registrars in other files can run during static initialisation.
Tables& tables() {
    static Tables t;
    return t;
}
} // namespace

bool ComponentRegistry::add(Entry entry) {
    Tables& t = tables();
    if (auto it = t.byName.find(entry.name); it != t.byName.end()) {
        // The same type under the same name again is refused without a warning.
        if (it->second.type != entry.type) {
            log::warning("component type name '" + entry.name + "' registered twice; keeping the first");
        }
        return false;
    }
    // Replaces an entry that addType() made earlier under the C++ name. It copies the entry, so it
    // must come before the move below.
    t.byType.insert_or_assign(entry.type, entry);
    t.byName.emplace(entry.name, std::move(entry));
    return true;
}

// Fills the type table alone, so such a type is not found by name; an existing entry stays.
void ComponentRegistry::addType(Entry entry) { tables().byType.emplace(entry.type, std::move(entry)); }

const ComponentRegistry::Entry* ComponentRegistry::find(std::string_view name) {
    Tables& t = tables();
    auto it = t.byName.find(name);
    return it == t.byName.end() ? nullptr : &it->second;
}

const ComponentRegistry::Entry* ComponentRegistry::find(const std::type_info& type) {
    Tables& t = tables();
    auto it = t.byType.find(std::type_index(type));
    return it == t.byType.end() ? nullptr : &it->second;
}

std::vector<std::string> ComponentRegistry::names() {
    std::vector<std::string> result;
    for (const auto& [name, entry] : tables().byName) {
        result.push_back(name);
    }
    return result;
}

std::string ComponentRegistry::cppName(const std::type_info& type) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = (status == 0 && demangled) ? demangled : type.name();
    std::free(demangled);
    return name;
}

} // namespace engine
