#pragma once
// One replay button: grows in when shown, shrinks away and switches off when hidden.
#include "engine/core/Component.h"

#include <glm/vec3.hpp>

class WatchReplayButton : public engine::Component {
public:
    static constexpr float TWEEN_DURATION = 0.2f; // real time

    // Nothing if already showing; otherwise switch on and grow from nothing. A button still
    // shrinking away grows back instead of switching off at the end.
    void show();
    // Nothing if already off; otherwise shrink from full size and switch off at the end.
    void hide();
    void tween(glm::vec3 _from, glm::vec3 _to, bool _hideOnComplete);
    void onTweenFinish();

private:
    bool m_hiding = false;
};
