#pragma once
// A headless engine with physics, a floor, a sound probe and characters made from the game's
// own character template. Sounds are counted through the effect group's "not found" line: the
// probe's group holds no items, so every request is logged once.
#include "engine/core/tests/CaseFolder.h"
#include "app/AppReset.h"
#include "audio/AudioManager.h"
#include "audio/EffectAudioGroup.h"
#include "match/GameController.h"
#include "match/GoalTracker.h"
#include "physics/Layers.h"
#include "physics/BaseCharacter.h"
#include "physics/PhysicsBall.h"
#include "physics/PhysicsCharacter.h"
#include "physics/PhysicsSettings.h"
#include "presentation/CameraFollow.h"

#include "engine/core/DataFolder.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Template.h"
#include "engine/core/Testing.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>

// A turn about +y; the half turn is exact, so a point dead ahead stays exactly on the centre line.
inline glm::quat yaw(float degrees) {
    if (degrees == 180.0f) {
        return glm::quat(0.0f, 0.0f, 1.0f, 0.0f);
    }
    return glm::angleAxis(glm::radians(degrees), glm::vec3(0.0f, 1.0f, 0.0f));
}

class CharacterWorld : public ::testing::Test {
protected:
    void SetUp() override {
        folder = engine::testing::caseFolder(std::filesystem::path(BUMPBALL_TEST_TMP) / "chars");
        engine::testing::useAsFreshDataFolder(folder);
        resetAppForNewRun();
        eng = std::make_unique<engine::testing::TestEngine>();
        engine::PhysicsSystem::ensure(*eng);
        makeSoundProbe();
        if (withFloor) {
            engine::GameObject* floor = engine::createObject("Floor");
            floor->setLayer(Layers::Ground);
            floor->transform().setPosition({0.0f, -0.5f, 0.0f});
            floor->addComponent<engine::BoxCollider>()->setSize({60.0f, 1.0f, 60.0f});
        }
    }

    void TearDown() override {
        eng.reset();
        resetAppForNewRun();
        engine::app::resetPersistentDataPath();
        engine::log::setEchoToStderr(true);
    }

    void makeSoundProbe() {
        engine::GameObject* root = engine::createObject("AudioManager");
        auto* manager = root->addComponent<AudioManager>();
        manager->audioEffects = engine::createObject("Effects", &root->transform())->addComponent<EffectAudioGroup>();
        AudioManager::init();
    }

    // How often the sound was asked for since the test started (or since sounds.clear()).
    int played(AudioID id) const { return sounds.count("audio id " + audioIdName(id) + " not found"); }

    // A character from the game's template, on the floor at `position` facing `yawDegrees`.
    PhysicsCharacter* spawn(const glm::vec3& position, float yawDegrees = 0.0f) {
        engine::Template* tpl = engine::Resources::load(CHARACTER);
        EXPECT_NE(tpl, nullptr);
        if (!tpl) {
            return nullptr;
        }
        engine::GameObject* object = engine::instantiate(*tpl, position, yaw(yawDegrees));
        auto* pc = object->getComponent<PhysicsCharacter>();
        EXPECT_NE(pc, nullptr);
        return pc;
    }

    // Switched on and in a round, as at kick-off.
    static void play(PhysicsCharacter* pc) {
        pc->gameObject().getComponent<BaseCharacter>()->Activate();
        pc->onRoundStart();
    }

    // Runs frames until `n` more physics steps have happened.
    void steps(int n) {
        const float until = engine::Time::fixedTime() + (static_cast<float>(n) - 0.5f) * engine::Time::fixedDeltaTime();
        while (engine::Time::fixedTime() < until) {
            eng->runFrame();
        }
    }
    void seconds(float s) { eng->frames(static_cast<int>(s * 60.0f + 0.5f)); }

    static constexpr const char* CHARACTER = "Characters/Bumper";

    bool withFloor = true;
    std::filesystem::path folder;
    engine::log::LogCapture sounds;
    std::unique_ptr<engine::testing::TestEngine> eng;
};
