/*
 * Announces a toggle's value to both kinds of listener, at start and whenever
 * triggerChangeEvents() is called.
 */
#include "menus/BaseEnumToggle.h"

#include "engine/core/ComponentRegistry.h"

void BaseEnumToggle::triggerChangeEvents() {
    valueChangedSceneEvent.invoke();
    valueChangedEvent.raise();
}

void BaseEnumToggle::start() { triggerChangeEvents(); }

void BaseEnumToggle::describe(engine::FieldVisitor& f) { valueChangedSceneEvent.describe(f, "valueChangedSceneEvent"); }
