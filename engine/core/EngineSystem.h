#pragma once
// A module plugged into the frame loop (physics, renderer, audio, input).
namespace engine {

class GameObject;

class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    // First thing in a frame: gather input events.
    virtual void onInput() {}
    // Once per physics step, after every component's fixedUpdate; dt is the step length.
    virtual void onPhysicsStep(float /*dt*/) {}
    // After the late updates.
    virtual void onRender() {}
    // Last thing in a frame, after destructions and scene loads completed.
    virtual void onFrameEnd() {}
    // An object is about to be freed (its components already got onDestroy).
    virtual void onObjectDestroyed(GameObject& /*object*/) {}
};

} // namespace engine
