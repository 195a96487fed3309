#pragma once

namespace engine {

// Whether anybody watches or touches this run. A run that draws nothing and takes no input (the
// match simulator) turns it on; the UI then skips layout, input and drawing, animators stand
// still, particles age without moving, and the pitch's onlookers (camera, flags, blimp, crowd)
// rest. Nothing in play reads any of them, so seeded results stay the same either way.
class Unattended {
public:
    static void set(bool on);
    static bool on();
};

} // namespace engine
