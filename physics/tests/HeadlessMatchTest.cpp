// Four characters in a real match on the game's pitch, their buttons driven by a plain script:
// hold while facing the ball, let go to spin otherwise. The physics alone must make kicks,
// shoves and stuns happen.
#include "match/tests/MatchWorld.h"

#include "audio/AudioManager.h"
#include "audio/EffectAudioGroup.h"
#include "input/PlayerInput.h"
#include "match/Player.h"
#include "match/Players.h"
#include "physics/BaseCharacter.h"
#include "physics/PhysicsCharacter.h"
#include "physics/PhysicsSettings.h"

#include <glm/geometric.hpp>

#include <array>

namespace {

class HeadlessMatch : public MatchWorld {
protected:
    // Sounds are counted through the effect group's "not found" line (the group has no items).
    void makeSoundProbe() {
        engine::GameObject* root = engine::createObject("AudioManager");
        auto* manager = root->addComponent<AudioManager>();
        manager->audioEffects = engine::createObject("Effects", &root->transform())->addComponent<EffectAudioGroup>();
        AudioManager::init();
    }
    int played(AudioID id) const { return sounds.count("audio id " + audioIdName(id) + " not found"); }

    engine::log::LogCapture sounds;
};

// Hold while the ball is within this angle of the facing.
constexpr float AIM_DEGREES = 20.0f;

bool facesBall(const engine::Transform& character, const glm::vec3& ball) {
    glm::vec3 to = ball - character.position();
    to.y = 0.0f;
    if (glm::length(to) < 1e-3f) {
        return true;
    }
    return glm::dot(glm::normalize(to), character.forward()) > std::cos(glm::radians(AIM_DEGREES));
}

TEST_F(HeadlessMatch, ScriptedButtonsMakeKicksShovesAndStuns) {
    makeSoundProbe();
    std::array<Player*, 4> seats{};
    for (int i = 0; i < 4; ++i) {
        seats[static_cast<std::size_t>(i)] = Players::createPlayer(i);
        ASSERT_NE(seats[static_cast<std::size_t>(i)], nullptr);
        // The script writes the AI's wish; the seat's own AI stays off.
        seats[static_cast<std::size_t>(i)]->input->aiControlled = true;
    }
    enterPlay();
    ASSERT_TRUE(runUntil([] { return PhysicsBall::Instance() != nullptr; }));

    int stuns = 0;
    int pushes = 0;
    bool kickerNamed = false;
    std::array<engine::Ref<PhysicsCharacter>, 4> movers;
    const auto hook = [&] {
        for (std::size_t i = 0; i < 4; ++i) {
            BaseCharacter* c = seats[i]->character();
            auto* pc = c ? dynamic_cast<PhysicsCharacter*>(c->movement.get()) : nullptr;
            if (pc && movers[i].get() != pc) {
                movers[i] = pc;
                pc->stunnedEvent.add(this, [&] { stuns++; });
                pc->pushEvent.add(this, [&] { pushes++; });
            }
        }
    };

    const glm::vec3 spot = ball()->position();
    float farthest = 0.0f;
    for (int frame = 0; frame < 60 * 40; ++frame) {
        hook();
        if (engine::Transform* b = ball()) {
            farthest = std::max(farthest, glm::length(b->position() - spot));
            for (Player* p : seats) {
                if (BaseCharacter* c = p->character()) {
                    p->input->aiButtonDown = facesBall(c->transform(), b->position());
                }
            }
        }
        kickerNamed = kickerNamed || GoalTracker::lastKicked;
        eng->runFrame();
    }

    EXPECT_GT(played(AudioID::BallKick), 0) << "nobody touched the ball";
    EXPECT_TRUE(kickerNamed) << "nobody drove into the ball";
    EXPECT_GT(farthest, 2.0f) << "the ball never went anywhere";
    EXPECT_GT(played(AudioID::Bump2), 0) << "no two characters met";
    EXPECT_GT(pushes, 0) << "nobody shoved";
    EXPECT_GT(stuns, 0) << "nobody was stunned";
    std::printf("kick sounds %d, bumps %d, shoves %d, stuns %d, goals %d-%d\n", played(AudioID::BallKick),
                played(AudioID::Bump2), pushes, stuns, Scores::getScore(TeamID::red), Scores::getScore(TeamID::blue));
}

} // namespace
