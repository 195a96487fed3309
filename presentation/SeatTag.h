#pragma once
// "Which one is me": a small tag over a human seat's character, in its team's colour, naming
// the button that plays it (its key, its pad or its phone). It shows from the set-up of every round until
// a few seconds after the whistle, and whenever the seat's button is held. It steps aside
// rather than cover the ball.
#include "engine/core/Component.h"
#include "engine/render/Rect.h"

#include <glm/vec2.hpp>

#include <string>

class BaseCharacter;

class SeatTag : public engine::Component {
public:
    // How long after the whistle the tags stay up (game time).
    static constexpr float AFTER_KICK_OFF_SECONDS = 3.0f;
    // Where the tag hangs, above the character's feet (world units).
    static constexpr float HEIGHT_ABOVE_FEET = 2.1f;

    // True while the tag is wanted now.
    bool shown() const;
    // What it reads: "PHONE" for a seat played on a phone, "PAD n A" on a pad, else its key.
    std::string text() const;
    // The tag's rectangle (pixels, y up) standing on `_anchor`, slid sideways just far enough to
    // leave the disc at `_ball` of radius `_ballRadius` uncovered.
    static engine::Rect place(glm::vec2 _anchor, glm::vec2 _size, glm::vec2 _ball, float _ballRadius);

    void awake() override;
    void onDestroy() override;
    void lateUpdate() override;
    std::string_view typeName() const override { return "SeatTag"; }

private:
    void onPreRound();
    void onRoundStarted();
    void onRoundOver();
    BaseCharacter* character() const;
    void draw() const;

    // From the round's set-up to the whistle the tag is up whatever the time says.
    bool m_beforeWhistle = false;
    float m_showUntil = -1.0f;
};
