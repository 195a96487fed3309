/*
 * Empty bodies for both sets of key hooks, so callers need no special case: callbacks passed in
 * are neither stored nor called, and stopping without having started does nothing.
 */
#include "input/DebugKeys.h"

#include "engine/core/ComponentRegistry.h"

BB_REGISTER_COMPONENT(DebugKeys)

void DebugKeys::startListeningDown(engine::input::KeyCode, const KeyCallback&) {}
void DebugKeys::startListeningUp(engine::input::KeyCode, const KeyCallback&) {}
void DebugKeys::stopListeningDown(engine::input::KeyCode, const KeyCallback&) {}
void DebugKeys::stopListeningUp(engine::input::KeyCode, const KeyCallback&) {}

// Unnamed parameters show that the key has no influence on the answer.
bool DebugKeys::getKey(engine::input::KeyCode) { return false; }
bool DebugKeys::getKeyDown(engine::input::KeyCode) { return false; }
bool DebugKeys::getKeyUp(engine::input::KeyCode) { return false; }
void DebugKeys::startListeningKeyDown(engine::input::KeyCode, const KeyCallback&) {}
void DebugKeys::startListeningKeyUp(engine::input::KeyCode, const KeyCallback&) {}
void DebugKeys::stopListeningKeyDown(engine::input::KeyCode, const KeyCallback&) {}
void DebugKeys::stopListeningKeyUp(engine::input::KeyCode, const KeyCallback&) {}
