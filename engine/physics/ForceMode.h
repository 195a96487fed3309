#pragma once
// How a force or torque handed to a body changes its motion in the next physics step.

namespace engine {

enum class ForceMode {
    Force = 0,          // continuous: dv = F * dt / m (torques through the inertia tensor)
    Acceleration = 1,   // continuous, mass ignored: dv = a * dt
    Impulse = 2,        // at once: dv = J / m
    VelocityChange = 3, // at once, mass ignored: dv = v
};

} // namespace engine
