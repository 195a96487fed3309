// A character bound to a seat: naming, button forwarding, spawn placement, the greeting sounds
// and the lifecycle switches.
#include "match/tests/MatchWorld.h"

#include "audio/AudioManager.h"
#include "audio/EffectAudioGroup.h"
#include "input/PlayerInput.h"
#include "match/Player.h"
#include "match/PlayerSpawnPoint.h"
#include "match/PlayerSpawner.h"
#include "match/Players.h"
#include "physics/BaseCharacter.h"
#include "physics/PhysicsCharacter.h"
#include "presentation/CameraFollow.h"

#include "engine/core/MathUtil.h"

#include <algorithm>

namespace {

// A match world with an audio manager whose effect group holds no items. Every sound asked for
// then leaves a "not found" line in the log, and the tests count those lines.
class Character : public MatchWorld {
protected:
    void SetUp() override {
        MatchWorld::SetUp();
        engine::GameObject* root = engine::createObject("AudioManager");
        auto* manager = root->addComponent<AudioManager>();
        manager->audioEffects = engine::createObject("Effects", &root->transform())->addComponent<EffectAudioGroup>();
        AudioManager::init();
    }
    int played(AudioID id) const { return sounds.count("audio id " + audioIdName(id) + " not found"); }
    // Copies of the effect template in the world (or, while the template is missing, attempts).
    int effects(const std::string& path) const {
        // Takes the part after the last slash: "a/b" gives "b(Clone)". Without a slash, rfind
        // returns npos, and npos + 1 wraps to 0, so the whole path is kept.
        const std::string clone = path.substr(path.rfind('/') + 1) + "(Clone)";
        int n = sounds.count("resource not found: " + path);
        for (const auto& o : engine::detail::worldObjects()) {
            // Copies already marked for destruction are left out, since they stay in the world's
            // list until the destruction completes.
            n += o->name() == clone && !o->isDestroyPending() ? 1 : 0;
        }
        return n;
    }
    // Compares addresses without reading through `t`, so it can be asked about a transform that
    // has already been destroyed.
    static bool followed(engine::Transform* t) {
        return std::any_of(CameraFollow::targets.begin(), CameraFollow::targets.end(),
                           [t](const auto& r) { return r.get() == t; });
    }

    engine::log::LogCapture sounds;
};

// Creating the player is enough to name, greet and follow the character, but it and its movement
// stay disabled until Activate(). Deactivate() later switches off the movement alone.
TEST_F(Character, SetUpNamesGreetsAndForwardsTheButton) {
    Player* p = Players::createPlayer(2);
    BaseCharacter* c = p->character();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->gameObject().name(), "PlayerCharacter2");
    EXPECT_EQ(c->player(), p);
    EXPECT_EQ(played(AudioID::Cheer2), 1);
    EXPECT_EQ(effects(BaseCharacter::APPEAR_EFFECT), 1);
    EXPECT_TRUE(followed(&c->transform()));
    EXPECT_FALSE(c->enabled()) << "stands still until its round";
    ASSERT_NE(c->movement.get(), nullptr);
    EXPECT_FALSE(c->movement->enabled());

    // The press arrives although the movement is disabled; Activate() must then drop it.
    p->input->pressedEvent.raise();
    EXPECT_TRUE(c->movement->buttonDown);
    c->Activate();
    EXPECT_TRUE(c->enabled());
    EXPECT_TRUE(c->movement->enabled());
    EXPECT_FALSE(c->movement->buttonDown) << "a press from before the round does not drive";
    // The direction is read after activation, so the flip below comes from this one press and
    // release.
    const bool direction = c->movement->isTurningClockwise;
    p->input->pressedEvent.raise();
    p->input->releasedEvent.raise();
    EXPECT_EQ(c->movement->isTurningClockwise, !direction);
    c->Deactivate();
    EXPECT_TRUE(c->enabled());
    EXPECT_FALSE(c->movement->enabled());
}

// The character is moved away first, otherwise a reset that does nothing would pass. Rotations are
// compared by angle because a quaternion and its negative describe the same turn.
TEST_F(Character, ReturnsToItsSpawnPoint) {
    Player* p = Players::createPlayer(1);
    BaseCharacter* c = p->character();
    ASSERT_NE(c, nullptr);
    c->transform().setPositionAndRotation({1, 0, 1}, glm::quat(1, 0, 0, 0));
    c->resetPosition();
    const PlayerSpawnPoint* spawn = PlayerSpawner::getSpawnposition(1);
    ASSERT_NE(spawn, nullptr);
    EXPECT_EQ(c->transform().position(), spawn->getSpawnPosition());
    EXPECT_LT(engine::angleBetween(c->transform().rotation(), spawn->getSpawnRotation()), 0.01f);
}

TEST_F(Character, ComputerTakeOverIsGreetedAndHandingBackIsSilent) {
    Player* p = Players::createPlayer(0);
    ASSERT_NE(p->character(), nullptr);
    // The greeting at creation already asked for Cheer2; without clearing, it would be counted
    // again here.
    sounds.clear();
    p->setAiControlled(false);
    EXPECT_EQ(played(AudioID::RobotWakeUp) + played(AudioID::Cheer2), 0);
    EXPECT_EQ(effects(BaseCharacter::AI_TOGGLE_EFFECT), 0);
    p->setAiControlled(true);
    EXPECT_EQ(played(AudioID::RobotWakeUp), 1);
    EXPECT_EQ(played(AudioID::Cheer2), 1);
    EXPECT_EQ(effects(BaseCharacter::AI_TOGGLE_EFFECT), 1);
}

TEST_F(Character, DestroyWavesGoodbyeAndLetsGoOfTheInput) {
    Player* p = Players::createPlayer(3);
    BaseCharacter* c = p->character();
    ASSERT_NE(c, nullptr);
    // Taken before the destruction, since the character must not be used afterwards; followed()
    // needs just the address.
    engine::Transform* t = &c->transform();
    const int pressedListeners = p->input->pressedEvent.listenerCount();
    // The sound and effect come at once, while the camera and the button listener are checked a
    // frame later. The count must fall by exactly one, so other listeners stay attached.
    c->destroy();
    EXPECT_EQ(played(AudioID::Disappointment), 1);
    EXPECT_EQ(effects(BaseCharacter::DISAPPEAR_EFFECT), 1);
    frames(1);
    EXPECT_FALSE(followed(t));
    EXPECT_EQ(p->input->pressedEvent.listenerCount(), pressedListeners - 1);
}

// Pausing disables the movement, which ends the stun without raising stunEndEvent and leaves
// currentRotationSpeed alone.
TEST_F(Character, AMatchPausedMidStunKeepsTheSpinLimitAndEndsTheStunSilently) {
    Player* p = Players::createPlayer(0);
    enterPlay();
    ASSERT_TRUE(runUntil([&] { return p->character() && p->character()->movement->enabled(); }));
    auto* pc = dynamic_cast<PhysicsCharacter*>(p->character()->movement.get());
    ASSERT_NE(pc, nullptr);
    int ends = 0;
    pc->stunEndEvent.add(this, [&] { ends++; });
    pc->onStunEnd(); // spinning with the full limit again
    const float limit = pc->currentRotationSpeed;
    pc->stun(1);
    // Puts the full limit back while the stun is running, so the check after the pause has a known
    // value to compare.
    pc->setRotateSpeed(limit);
    // Forgets ends raised during the preparation, so only the pause is measured.
    ends = 0;
    pause();
    EXPECT_FALSE(pc->enabled());
    EXPECT_FALSE(pc->isStunned());
    EXPECT_EQ(ends, 0);
    EXPECT_EQ(pc->currentRotationSpeed, limit) << "a pause keeps the spin limit";
    resume();
    ASSERT_TRUE(runUntil([&] { return pc->enabled(); }, 60 * 3));
}

} // namespace
