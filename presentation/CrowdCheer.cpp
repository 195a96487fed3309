/*
 * Animates the stands from a countdown, m_left, and a running clock, m_time. Match events call
 * cheer, update advances both values and pose turns them into section heights and raised cards.
 * start must collect the sections first, since pose moves only those.
 */
#include "presentation/CrowdCheer.h"

#include "match/GameController.h"
#include "match/Scores.h"
#include "match/VictoryCondition.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Unattended.h"

#include <algorithm>
#include <cmath>

BB_REGISTER_COMPONENT(CrowdCheer)

namespace {
constexpr float kTwoPi = 6.2831853f;
} // namespace

void CrowdCheer::describe(engine::FieldVisitor& f) {
    f.field("goalCheerSeconds", goalCheerSeconds);
    f.field("victoryCheerSeconds", victoryCheerSeconds);
    f.field("bounceHeight", bounceHeight);
    f.field("bouncesPerSecond", bouncesPerSecond);
    f.field("waveHeight", waveHeight);
    f.field("waveLapSeconds", waveLapSeconds);
}

void CrowdCheer::start() {
    findSections();
    // Removing before adding keeps a single subscription if start runs more than once.
    Scores::scoresChangedEvent.remove(this, &CrowdCheer::onGoal);
    Scores::scoresChangedEvent.add(this, &CrowdCheer::onGoal);
    GameController::postRoundEvent.remove(this, &CrowdCheer::onPostRound);
    GameController::postRoundEvent.add(this, &CrowdCheer::onPostRound);
    GameController::gameEndedEvent.remove(this, &CrowdCheer::stopCheering);
    GameController::gameEndedEvent.add(this, &CrowdCheer::stopCheering);
}

void CrowdCheer::onDestroy() {
    Scores::scoresChangedEvent.remove(this, &CrowdCheer::onGoal);
    GameController::postRoundEvent.remove(this, &CrowdCheer::onPostRound);
    GameController::gameEndedEvent.remove(this, &CrowdCheer::stopCheering);
}

void CrowdCheer::findSections() {
    m_sections.clear();
    for (engine::Transform* child : transform().children()) {
        Section s;
        s.transform = child;
        // The seated position is stored once and pose adds the lift to it, so lifts don't pile up
        // from frame to frame.
        s.rest = child->localPosition();
        for (engine::Transform* part : child->children()) {
            if (part->gameObject().name() == "Cards") {
                s.cards = &part->gameObject();
            }
        }
        // Shifts each bounce by 1.7 radians from the previous section, so neighbours don't jump in
        // step.
        s.phase = static_cast<float>(m_sections.size()) * 1.7f;
        m_sections.push_back(s);
    }
    // The children are listed in order round the stadium, so the wave follows that order.
    for (std::size_t i = 0; i < m_sections.size(); ++i) {
        m_sections[i].angle = kTwoPi * static_cast<float>(i) / static_cast<float>(m_sections.size());
    }
}

void CrowdCheer::cheer(float _seconds) {
    // The clock restarts only from rest. Resetting it during a cheer would drop the crowd to its
    // seats and make it rise again.
    if (m_left <= 0.0f) {
        m_time = 0.0f;
    }
    m_left = std::max(m_left, _seconds);
}

void CrowdCheer::stopCheering() {
    m_left = 0.0f;
    m_time = 0.0f;
    // Strength 0 puts the sections back at rest and takes the cards down.
    pose(0.0f);
}

void CrowdCheer::onGoal() { cheer(goalCheerSeconds); }

void CrowdCheer::onPostRound() {
    if (VictoryCondition::getWinner() != TeamID::none) {
        cheer(victoryCheerSeconds);
    }
}

void CrowdCheer::update() {
    if (m_left <= 0.0f) {
        return;
    }
    const float dt = engine::Time::deltaTime();
    m_time += dt;
    m_left -= dt;
    if (m_left <= 0.0f) {
        stopCheering();
        return;
    }
    if (engine::Unattended::on()) {
        return; // the stands keep time but stay seated
    }
    // Rise in a quarter second, settle over the last half second.
    pose(std::clamp(std::min(m_time / 0.25f, m_left / 0.5f), 0.0f, 1.0f));
}

void CrowdCheer::pose(float _strength) {
    // Angle of the crest: with a lap of 2.2 seconds, 0.55 seconds in is a quarter turn. The lower
    // bound of 0.1 prevents division by zero.
    const float crest = std::fmod(m_time / std::max(0.1f, waveLapSeconds), 1.0f) * kTwoPi;
    for (const Section& s : m_sections) {
        // The absolute value makes two hops of each sine cycle, hence the factor 0.5: 2.4 bounces
        // a second need a 1.2 Hz sine.
        const float bounce = std::fabs(std::sin(kTwoPi * bouncesPerSecond * 0.5f * m_time + s.phase));
        // The sixth power narrows the crest: 45 degrees away the wave is down to about 0.125.
        // Negative cosines are cut first, or the even power would raise a second crest on the
        // opposite side.
        const float wave = std::pow(std::max(0.0f, std::cos(s.angle - crest)), 6.0f);
        const float lift = _strength * (bounceHeight * bounce + waveHeight * wave);
        s.transform->setLocalPosition(s.rest + glm::vec3(0.0f, lift, 0.0f));
        if (s.cards) {
            // A wave above 0.3 means within about 35 degrees of the crest.
            s.cards->setActive(_strength > 0.0f && wave > 0.3f);
        }
    }
}
