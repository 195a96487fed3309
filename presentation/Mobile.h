#pragma once
// A flying decoration: a set of flyers of which one is in the air at a time. Each finished
// flight starts the next one between random start and end points (either way round).
// Scene data starts it: registerListeners() and a first onComplete() (the template's
// StartActions do that), and followsQuality hides it in low quality.
#include "engine/core/Component.h"
#include "engine/core/Random.h"
#include "engine/core/Ref.h"

#include <optional>
#include <vector>

class MobilePart;

class Mobile : public engine::Component {
public:
    std::vector<engine::Ref<engine::Transform>> startTargets;
    std::vector<engine::Ref<engine::Transform>> midTargets;
    std::vector<engine::Ref<engine::Transform>> endTargets;
    std::vector<engine::Ref<MobilePart>> parts;
    float delay = 0.0f; // kept for the scene data; nothing waits on it
    engine::Ref<MobilePart> current;
    // Subscribes onQualityChanged to the graphics setting when it starts.
    bool followsQuality = false;

    void registerListeners();
    void onComplete();
    void onQualityChanged(bool _low);

    void start() override;
    void onDestroy() override;
    void describe(engine::FieldVisitor& f) override;

private:
    std::optional<engine::Random::State> m_draws; // the flyers' own generator
};
