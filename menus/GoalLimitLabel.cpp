/*
 * Writes VictoryCondition's goal limit on a label at start and again on goalCountChangedEvent.
 */
#include "menus/GoalLimitLabel.h"

#include "match/VictoryCondition.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/ui/UiLabel.h"

#include <string>

BB_REGISTER_COMPONENT(GoalLimitLabel)

void GoalLimitLabel::refresh() {
    if (engine::UiLabel* l = label.get()) {
        l->setText(std::to_string(VictoryCondition::targetGoalCount()));
    }
}

void GoalLimitLabel::start() {
    if (!label) {
        label = gameObject().getComponent<engine::UiLabel>();
    }
    // The event belongs to VictoryCondition, not to this object, so onDestroy must take the
    // listener off again.
    VictoryCondition::goalCountChangedEvent.add(this, &GoalLimitLabel::refresh);
    // The event tells only of later changes, so the present limit is written here.
    refresh();
}

void GoalLimitLabel::onDestroy() { VictoryCondition::goalCountChangedEvent.remove(this, &GoalLimitLabel::refresh); }

void GoalLimitLabel::describe(engine::FieldVisitor& f) { f.field("label", label); }
