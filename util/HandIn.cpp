/*
 * Logs at info level that a call was missing and has been skipped.
 */
#include "util/HandIn.h"

#include "engine/core/Log.h"

#include <string>

void logMissingHandIn(std::string_view _owner, std::string_view _what) {
    engine::log::info(std::string(_owner) + ": " + std::string(_what) + " not built yet, skipped");
}
