/*
 * Registers the input blocker component; it has no behaviour of its own.
 */
#include "engine/ui/UiInputBlocker.h"

namespace engine {

BB_REGISTER_COMPONENT(UiInputBlocker)

} // namespace engine
