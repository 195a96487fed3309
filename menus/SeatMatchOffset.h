#pragma once
// Moves a seat control aside while a match is on, so it leaves room for the match screen's own
// corners (the top seats make way for the scores), and puts it back for the menus.
#include "engine/core/Component.h"

#include <glm/vec2.hpp>

class SeatMatchOffset : public engine::Component {
public:
    // UI pixels the control moves by in a match.
    glm::vec2 matchOffset{0.0f};

    void onEnterGameplay();
    void onEnterMenus();

    void start() override;
    void onDestroy() override;
    void describe(engine::FieldVisitor& f) override;
    std::string_view typeName() const override { return "SeatMatchOffset"; }

private:
    void hookStates();
    void follow(bool _on);
    void shift(glm::vec2 _by);

    bool m_moved = false;
};
