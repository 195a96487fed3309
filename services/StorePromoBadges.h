#pragma once
// The store badges: one at a time, each about 3 s, the next growing in 0.2 s after the previous
// starts shrinking, cyclic from a random first badge. A tap opens the shown badge's store link
// (none while the game has no store pages).
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

#include <vector>

class OpenWindowScript;
class VelkorUITween;

class StorePromoBadges : public engine::Component {
public:
    std::vector<engine::Ref<VelkorUITween>> badgeTweeners;
    engine::Ref<OpenWindowScript> urlTool;
    int index = -1; // the badge shown now; -1 before the first is chosen

    void show(int _index);
    void hide(int _index);
    void hideAllImmediate();
    void openURL_UI();

    void awake() override;
    void start() override;
    void onEnable() override;
    void onDisable() override;
    void describe(engine::FieldVisitor& f) override;

private:
    engine::Routine chooseFirstBadge();
    engine::Routine badgeRoutine();
    void enableStep();
    VelkorUITween* badge(int _index) const;

    engine::RoutineHandle m_badgeRoutine;
};
