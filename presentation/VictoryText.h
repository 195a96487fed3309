#pragma once
// The post-game banner: the winner's name in its pure colour scales in with the cup beside it,
// and a second later "WINS" appears under it. With no winner it shows nothing.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

#include <string>

namespace engine {
class UiLabel;
}

class VictoryText : public engine::Component {
public:
    static inline const std::string winner = "\nWINS";
    static inline const std::string blue = "BLUE";
    static inline const std::string red = "RED";

    engine::Ref<engine::UiLabel> _label;
    float tweenInDuration = 0.5f;

    void onEnable() override;
    void onDisable() override;
    void describe(engine::FieldVisitor& f) override;

private:
    engine::Routine addWins();
    engine::RoutineHandle m_pending;
};
