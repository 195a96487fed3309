/*
 * Finds component methods by name and calls them. Registrations append entries to one shared list,
 * which has() and invoke() search by name and by the target's type. invoke() asks the shared
 * watcher, if one is set, before it makes the call.
 */
#include "engine/ui/UiMethods.h"

#include "engine/core/Component.h"
#include "engine/core/Log.h"

#include <set>
#include <vector>

namespace engine {

namespace {
struct Entry {
    std::string method;
    std::function<bool(Component&)> matches;
    std::function<void(Component&)> call;
};
// Registrations run during static initialisation, whose order across source files is not fixed, so
// the list is built on first use.
std::vector<Entry>& entries() {
    static std::vector<Entry> list;
    return list;
}
const Entry* lookup(Component& target, std::string_view method) {
    for (const Entry& e : entries()) {
        if (e.method == method && e.matches(target)) {
            return &e;
        }
    }
    return nullptr;
}
UiMethods::Watcher& watcher() {
    static UiMethods::Watcher w;
    return w;
}
} // namespace

void UiMethods::setWatcher(Watcher w) { watcher() = std::move(w); }

bool UiMethods::addEntry(std::string method, std::function<bool(Component&)> matches,
                         std::function<void(Component&)> call) {
    entries().push_back({std::move(method), std::move(matches), std::move(call)});
    return true;
}

bool UiMethods::has(Component& target, std::string_view method) { return lookup(target, method) != nullptr; }

bool UiMethods::invoke(Component& target, std::string_view method) {
    if (const Entry* e = lookup(target, method)) {
        // A vetoed call still returns true, since the method exists.
        if (watcher() && !watcher()(target, method)) {
            return true;
        }
        e->call(target);
        return true;
    }
    static std::set<std::string> warned;
    const std::string key = std::string(target.typeName()) + "." + std::string(method);
    // insert() reports true only the first time a key goes in.
    if (warned.insert(key).second) {
        log::warning("UI: " + key + " is not a method a tap can call");
    }
    return false;
}

} // namespace engine
