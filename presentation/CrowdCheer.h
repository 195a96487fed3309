#pragma once
// The spectators react: on a goal the stands bounce, a wave runs round the stadium and colour
// cards go up where it passes; a won match starts a longer cheer. Each child object is one
// section of the crowd (its own mesh), listed in order round the stadium, with an inactive
// "Cards" child holding its cards.
// Sections only move as a whole, so a cheer costs a few transforms a frame. It runs on game
// time: a paused match freezes the crowd mid-jump.
#include "engine/core/Component.h"

#include <glm/vec3.hpp>

#include <vector>

class CrowdCheer : public engine::Component {
public:
    float goalCheerSeconds = 3.5f;
    float victoryCheerSeconds = 9.0f;
    float bounceHeight = 0.16f;     // units
    float bouncesPerSecond = 2.4f;
    float waveHeight = 0.45f;       // units at the crest
    float waveLapSeconds = 2.2f;    // once round the stadium

    // Starts a cheer of `_seconds` (a longer one already running is kept).
    void cheer(float _seconds);
    void stopCheering();
    bool cheering() const { return m_left > 0.0f; }
    // Seconds the current cheer has been going.
    float cheerTime() const { return m_time; }

    void start() override;
    void onDestroy() override;
    void update() override;
    void describe(engine::FieldVisitor& f) override;

private:
    struct Section {
        engine::Transform* transform = nullptr;
        engine::GameObject* cards = nullptr;
        glm::vec3 rest{0.0f};
        float angle = 0.0f; // round the stadium, radians
        float phase = 0.0f; // of its bounce
    };

    void findSections();
    void onGoal();
    void onPostRound();
    void pose(float _strength);

    std::vector<Section> m_sections;
    float m_left = 0.0f;
    float m_time = 0.0f;
};
