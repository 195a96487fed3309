/*
 * Holds one program-wide flag, on until setWatching() turns it off.
 */
#include "presentation/Onlookers.h"

namespace {
bool& watchingFlag() {
    static bool on = true;
    return on;
}
} // namespace

void Onlookers::setWatching(bool on) { watchingFlag() = on; }
bool Onlookers::watching() { return watchingFlag(); }
