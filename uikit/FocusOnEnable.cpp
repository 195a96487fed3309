/*
 * Moves the input focus to a chosen press area after the component is enabled. onEnable() only
 * sets a flag, and the next update() acts on it.
 */
#include "uikit/FocusOnEnable.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"
#include "engine/ui/UiPressArea.h"
#include "engine/ui/UiRoot.h"

BB_REGISTER_COMPONENT(FocusOnEnable)

void FocusOnEnable::onEnable() { m_pending = true; }

void FocusOnEnable::update() {
    // A frame later: the screen's areas are placed and listed by then.
    if (!m_pending) {
        return;
    }
    // Cleared before the look-ups, so each enabling gets one try, even when the target or root is
    // missing.
    m_pending = false;
    engine::UiPressArea* area = target.get();
    engine::UiRoot* root = engine::UiRoot::main();
    if (area && root) {
        root->input().setFocus(area);
        root->input().showFocus();
    }
}

void FocusOnEnable::describe(engine::FieldVisitor& f) { f.field("target", target); }
