/*
 * Steps the goal limit held by VictoryCondition up or down by one, wrapping at the ends, or puts
 * the default back.
 */
#include "menus/GoalLimitControls.h"

#include "match/VictoryCondition.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/ui/UiMethods.h"

BB_REGISTER_COMPONENT(GoalLimitControls)
BB_REGISTER_UI_METHOD(GoalLimitControls, UI_more)
BB_REGISTER_UI_METHOD(GoalLimitControls, UI_less)
BB_REGISTER_UI_METHOD(GoalLimitControls, UI_resetDefaults)

void GoalLimitControls::UI_more() {
    const int next = VictoryCondition::targetGoalCount() + 1;
    VictoryCondition::setTargetGoalCount(next);
    // Tests next, not the stored count, so the wrap does not depend on what the setter makes of a
    // number past the end.
    if (next > VictoryCondition::DEFAULT_GOAL_MAX) {
        VictoryCondition::setTargetGoalCount(VictoryCondition::DEFAULT_GOAL_MIN);
    }
}

void GoalLimitControls::UI_less() {
    const int next = VictoryCondition::targetGoalCount() - 1;
    VictoryCondition::setTargetGoalCount(next);
    // From 1, next is 0, so the limit goes to DEFAULT_GOAL_MAX.
    if (next <= 0) {
        VictoryCondition::setTargetGoalCount(VictoryCondition::DEFAULT_GOAL_MAX);
    }
}

void GoalLimitControls::UI_resetDefaults() { VictoryCondition::setTargetGoalCount(VictoryCondition::DEFAULT_GOAL_LIMIT); }
