#pragma once
// A tween: a factor running 0..1 over `duration` seconds after `delay`, shaped by an easing (or a
// custom curve) and applied by the subclass (position, scale, alpha). It owns no widget; it runs
// on real time unless `ignoreTimeScale` is turned off, so menus animate while the game is paused.
//
// Enabling the component lets it run, disabling it stops it where it is. A "once" tween that
// reaches its end disables itself, then raises onFinished (listeners may play it again).
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/UiEasing.h"

#include <glm/vec2.hpp>

#include <functional>
#include <vector>

namespace engine {

class UiTween : public Component {
public:
    enum class Style { Once = 0, Loop = 1, PingPong = 2 };

    float duration = 1.0f;
    float delay = 0.0f;
    UiEase method = UiEase::Linear;
    bool steeperCurves = false;
    Style style = Style::Once;
    bool ignoreTimeScale = true; // real time; false runs on game time
    // Custom curve keys (time, value), piecewise linear; used instead of `method` when not empty.
    std::vector<glm::vec2> curve;
    // A curve given in code; wins over `curve` and `method`.
    std::function<float(float)> customCurve;

    Event<> onFinished;

    // 0 at the start, 1 at the end, whatever the direction.
    float tweenFactor() const { return m_factor; }
    void setTweenFactor(float factor);
    bool playingForward() const { return m_direction > 0; }
    // Starts again from the beginning of the current direction (waiting `delay` again).
    void resetToBeginning();
    void playForward() { play(true); }
    void playReverse() { play(false); }
    void play(bool forward);
    void toggle() { play(m_direction < 0); }
    // Applies the value for a factor now.
    void sample(float factor, bool finished);
    float easedFactor(float factor) const;

    void update() override;
    void describe(FieldVisitor& f) override;

protected:
    virtual void onSample(float eased, bool finished) = 0;

    // The "begin" helpers of the subclasses: reuse or add the tween on `object`, set it up as a
    // fresh linear once-tween and let it run forward.
    template <class T>
    static T* prepare(GameObject& object, float duration, float delay) {
        T* tween = object.getComponent<T>();
        if (tween == nullptr) {
            tween = object.addComponent<T>();
        }
        tween->beginSetup(duration, delay);
        return tween;
    }
    void beginSetup(float duration, float delay);
    // prepare() from the present value to `to`; a zero duration lands there at once.
    template <class T, class V>
    static T* beginTo(GameObject& object, float duration, const V& to, float delay) {
        T* tween = prepare<T>(object, duration, delay);
        tween->from = tween->value();
        tween->to = to;
        if (duration <= 0.0f) {
            tween->sample(1.0f, true);
            tween->setEnabled(false);
        }
        return tween;
    }

private:
    float m_factor = 0.0f;
    int m_direction = 1;
    bool m_started = false;
    double m_startTime = 0.0;
};

} // namespace engine
