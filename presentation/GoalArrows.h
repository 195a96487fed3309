#pragma once
// "Which goal is mine": at every kick-off a team-coloured arrow on each half points at the goal
// that team attacks (goals wear their defenders' colours, so a new player cannot tell from the
// goal alone). The arrows come with the round's set-up and go a moment after the whistle; a
// team nobody plays gets none.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

class GoalArrows : public engine::Component {
public:
    // How long after the whistle the arrows stay (game time).
    static constexpr float AFTER_KICK_OFF_SECONDS = 1.5f;

    engine::Ref<engine::GameObject> redArrow;
    engine::Ref<engine::GameObject> blueArrow;

    bool areShown() const { return m_shown; }

    void awake() override;
    void onDestroy() override;
    void describe(engine::FieldVisitor& f) override;
    std::string_view typeName() const override { return "GoalArrows"; }

private:
    void onPreRound();
    void onRoundStarted();
    void hide();
    void show(bool _on);
    engine::Routine hideLater();

    engine::RoutineHandle m_pending;
    bool m_shown = false;
};
