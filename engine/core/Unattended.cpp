/*
 * Holds one process-wide flag, off until set, that set() writes and on() reads.
 */
#include "engine/core/Unattended.h"

namespace engine {

namespace {
bool& unattendedFlag() {
    static bool on = false;
    return on;
}
} // namespace

void Unattended::set(bool on) { unattendedFlag() = on; }
bool Unattended::on() { return unattendedFlag(); }

} // namespace engine
