#pragma once
// The three tweens: an object's local position, its local scale, and the alpha of the widget on
// it. begin() reuses (or adds) the tween on the object, starts it from the present value to `to`
// as a linear once-tween and plays it forward.
#include "engine/ui/UiTween.h"

#include <glm/vec3.hpp>

namespace engine {

class UiTweenPosition : public UiTween {
public:
    glm::vec3 from{0.0f};
    glm::vec3 to{0.0f};

    static UiTweenPosition* begin(GameObject& object, float duration, glm::vec3 position, float delay = 0.0f);
    glm::vec3 value() const;
    void setValue(const glm::vec3& v);
    void describe(FieldVisitor& f) override;

protected:
    void onSample(float eased, bool finished) override;
};

class UiTweenScale : public UiTween {
public:
    glm::vec3 from{1.0f};
    glm::vec3 to{1.0f};

    static UiTweenScale* begin(GameObject& object, float duration, glm::vec3 scale, float delay = 0.0f);
    glm::vec3 value() const;
    void setValue(const glm::vec3& v);
    void describe(FieldVisitor& f) override;

protected:
    void onSample(float eased, bool finished) override;
};

class UiTweenAlpha : public UiTween {
public:
    float from = 1.0f;
    float to = 1.0f;

    static UiTweenAlpha* begin(GameObject& object, float duration, float alpha, float delay = 0.0f);
    // The alpha of the first widget on the object (1 without one).
    float value() const;
    void setValue(float a);
    void describe(FieldVisitor& f) override;

protected:
    void onSample(float eased, bool finished) override;
};

} // namespace engine
