/*
 * Collects per-run entries and reset calls in one registry, filled by Owner constructors and
 * walked by resetAll.
 */
#include "util/RunState.h"

namespace {
struct Registry {
    std::vector<RunState::Entry> entries;
    std::vector<std::string> subsystems;
    std::vector<void (*)()> resets;
};

// Filled by the owners' statics before main; constant after.
Registry& registry() {
    // Made on first use, so owners in other files can register whatever order their statics are
    // built in.
    static Registry r;
    return r;
}
} // namespace

RunState::Owner::Owner(std::string_view _subsystem, std::initializer_list<Entry> _entries, void (*_reset)()) {
    Registry& r = registry();
    r.subsystems.emplace_back(_subsystem);
    r.entries.insert(r.entries.end(), _entries.begin(), _entries.end());
    if (_reset) {
        r.resets.push_back(_reset);
    }
}

void RunState::resetAll() {
    for (const Entry& e : registry().entries) {
        // Plain fields carry no clear function, and calling an empty std::function would throw.
        if (e.clear) {
            e.clear();
        }
    }
    // Runs after the clearing loop, so a reset that raises a registered event does not reach the
    // previous run's listeners.
    for (void (*reset)() : registry().resets) {
        reset();
    }
}

const std::vector<RunState::Entry>& RunState::entries() { return registry().entries; }

std::vector<std::string> RunState::subsystems() { return registry().subsystems; }
