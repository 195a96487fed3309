#pragma once
// A desktop window can be resized or made full screen: when the screen's pixel size changes,
// the UI's virtual size and the seats' touch regions are computed again for the new size.
#include "engine/core/Component.h"
#include "engine/core/Event.h"

#include <glm/vec2.hpp>

class ScreenSizeFollower : public engine::Component {
public:
    // After the sizes were computed again.
    static inline engine::Event<> screenSizeChangedEvent;

    // Makes the one follower (surviving scene loads) if there is none; remembers the size now.
    static ScreenSizeFollower* ensure();

    // Computes again if the screen size differs from the last one seen; true if it did.
    bool follow();

    static void resetForNewRun();

    void awake() override;
    void update() override;
    std::string_view typeName() const override { return "ScreenSizeFollower"; }

private:
    glm::ivec2 m_seen{0, 0};
};
