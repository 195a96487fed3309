/*
 * Keeps a decoration flying by chaining flights. registerListeners subscribes onComplete to each
 * flyer's completedEvent, and onComplete picks a flyer and its end points and starts it, so a
 * finished flight leads to the next. The random picks run inside an OwnDraws scope, which swaps
 * this object's generator state in and the shared one back out.
 */
#include "presentation/Mobile.h"

#include "presentation/MobilePart.h"

#include "persistence/GameQuality.h"
#include "util/SceneActions.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"

#include <optional>

BB_REGISTER_COMPONENT(Mobile)

namespace {

const bool kActions = SceneActions::add("registerListeners", &Mobile::registerListeners) &&
                      SceneActions::add("onComplete", &Mobile::onComplete);

// Flyers draw from a generator of their own, so a decoration in the sky never changes the
// shared draws that steer the computer players (a seeded match plays the same with or
// without it).
class OwnDraws {
public:
    // The shared state is copied before the body reseeds the generator; the other way round it
    // would be lost.
    explicit OwnDraws(std::optional<engine::Random::State>& _own) : m_own(_own), m_shared(engine::Random::state()) {
        if (!m_own) {
            engine::Random::seed(kFlyerSeed);
        } else {
            engine::Random::setState(*m_own);
        }
    }
    // Saves where the flyers' sequence got to before restoring the shared state, so the next
    // flight continues it instead of repeating the first.
    ~OwnDraws() {
        m_own = engine::Random::state();
        engine::Random::setState(m_shared);
    }
    OwnDraws(const OwnDraws&) = delete;
    OwnDraws& operator=(const OwnDraws&) = delete;

private:
    static constexpr std::uint32_t kFlyerSeed = 0x5ca1ab1e;
    std::optional<engine::Random::State>& m_own;
    engine::Random::State m_shared;
};

template <class T>
T* pick(const std::vector<engine::Ref<T>>& _from) {
    // Needs a non-empty list, which onComplete checks before drawing. The result can still be null
    // if the chosen reference is empty.
    return _from[static_cast<std::size_t>(engine::Random::range(0, static_cast<int>(_from.size())))].get();
}

} // namespace

void Mobile::describe(engine::FieldVisitor& f) {
    (void)kActions;
    f.field("startTargets", startTargets);
    f.field("midTargets", midTargets);
    f.field("endTargets", endTargets);
    f.field("parts", parts);
    f.field("delay", delay);
    f.field("followsQuality", followsQuality);
}

void Mobile::start() {
    if (followsQuality) {
        GameQuality::gameQualityChanged.remove(this, &Mobile::onQualityChanged);
        GameQuality::gameQualityChanged.add(this, &Mobile::onQualityChanged);
        // Applies the present setting at once, since the event reports only later changes.
        onQualityChanged(GameQuality::isUsingLowQuality());
    }
}

void Mobile::onDestroy() { GameQuality::gameQualityChanged.remove(this, &Mobile::onQualityChanged); }

void Mobile::registerListeners() {
    for (const auto& part : parts) {
        if (MobilePart* flyer = part.get()) {
            flyer->completedEvent.remove(this, &Mobile::onComplete);
            flyer->completedEvent.add(this, &Mobile::onComplete);
        }
    }
}

void Mobile::onComplete() {
    if (parts.empty() || startTargets.empty() || midTargets.empty() || endTargets.empty()) {
        engine::log::warning("Mobile " + gameObject().name() + " needs parts and start, mid and end targets");
        return;
    }
    // Must stay alive through the last draw below; its destructor gives the shared generator back.
    const OwnDraws draws(m_draws);
    current = pick(parts);
    engine::Transform* from = pick(startTargets);
    engine::Transform* mid = pick(midTargets);
    engine::Transform* to = pick(endTargets);
    // Half of the flights run from an end target to a start target.
    if (engine::Random::value() < 0.5f) {
        std::swap(from, to);
    }
    if (MobilePart* flyer = current.get()) {
        flyer->start(from, mid, to);
    }
}

// The subscription is dropped only in onDestroy, so a hidden object can still be brought back.
void Mobile::onQualityChanged(bool _low) { gameObject().setActive(!_low); }
