/*
 * Invokes its action list from the start hook; scene data names that list "call".
 */
#include "util/StartActions.h"

#include "engine/core/ComponentRegistry.h"

BB_REGISTER_COMPONENT(StartActions)

void StartActions::start() { targets.invoke(); }

void StartActions::describe(engine::FieldVisitor& f) { targets.describe(f, "call"); }
