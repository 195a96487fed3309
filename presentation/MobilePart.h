#pragma once
// One flyer of a flying decoration (a blimp, a plane with a banner): hidden until started, then
// it turns into its direction of travel and flies from the start point to the end point on
// unscaled time, so it keeps flying while a match is paused.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

#include <glm/vec3.hpp>

#include <vector>

class MobilePart : public engine::Component {
public:
    // Raised when a flight reaches its end point.
    engine::Event<> completedEvent;
    float speed = 1.0f;        // units per second
    float rotateSpeed = 45.0f; // degrees per second
    int currentIndex = 0;
    glm::vec3 prevPosition{0.0f};
    std::vector<engine::Ref<engine::Transform>> path; // start and end

    using engine::Component::start;
    // Flies from `_start` to `_end`; the middle point is not used.
    void start(engine::Transform* _start, engine::Transform* _mid, engine::Transform* _end);
    // Ends the flight: the part stops and its object hides.
    void onComplete();

    void awake() override;
    void update() override;
    void describe(engine::FieldVisitor& f) override;
};
