#pragma once
// A headless engine with one seat played by an AI and a character that stands still unless a
// test moves it: the AI's decisions are read off PlayerInput::aiButtonDown frame by frame.
#include "app/AppReset.h"
#include "ai/CharacterAI.h"
#include "ai/SharedAISensor.h"
#include "input/PlayerInput.h"
#include "match/GameController.h"
#include "match/Player.h"
#include "match/Team.h"
#include "match/Teams.h"
#include "physics/BaseCharacter.h"
#include "physics/CharacterMovement.h"

#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/Template.h"
#include "engine/core/Testing.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

class AIWorld : public ::testing::Test {
protected:
    static constexpr float FRAME = 1.0f / 60.0f;

    void SetUp() override {
        engine::log::setEchoToStderr(false);
        eng = std::make_unique<engine::testing::TestEngine>();
        Teams::loadTeams();
        engine::Random::seed(12345);
    }

    void TearDown() override {
        eng.reset();
        resetAppForNewRun();
        engine::log::setEchoToStderr(true);
    }

    // A seat with its input and the AI of type T (not enabled), on team `_team`.
    template <class T>
    T* makeSeat(TeamID _team = TeamID::red) {
        engine::GameObject* object = engine::createObject("Player");
        input = object->addComponent<PlayerInput>();
        player = object->addComponent<Player>();
        player->input = input;
        T* ai = object->addComponent<T>();
        ai->setEnabled(false);
        Teams::get(_team)->addPlayer(player);
        makeCharacter();
        ai->setup(character);
        return ai;
    }

    // At `_position`, facing `_yawDegrees` clockwise from +z. Its body is out of the physics
    // world, so it stays where the test puts it and reads its pose from the transform.
    void makeCharacter(const glm::vec3& _position = glm::vec3(0.0f), float _yawDegrees = 0.0f) {
        engine::GameObject* object = engine::createObject("Character");
        body = object->addComponent<engine::Rigidbody>();
        body->setEnabled(false);
        movement = object->addComponent<CharacterMovement>();
        character = object->addComponent<BaseCharacter>();
        place(_position, _yawDegrees);
    }

    void place(const glm::vec3& _position, float _yawDegrees) {
        character->transform().setPosition(_position);
        character->transform().setRotation(engine::angleAxis(_yawDegrees, glm::vec3(0.0f, 1.0f, 0.0f)));
    }

    // A sensor whose targetable area is the union of the boxes (centre, size).
    SharedAISensor* makeSensor(const std::vector<std::pair<glm::vec3, glm::vec3>>& _boxes) {
        engine::GameObject* object = engine::createObject("AISensor");
        auto* sensor = object->addComponent<SharedAISensor>();
        int i = 0;
        for (const auto& [centre, size] : _boxes) {
            engine::GameObject* shape = engine::createObject("Area" + std::to_string(i++), &object->transform());
            shape->transform().setPosition(centre);
            shape->transform().setLocalScale(size);
            auto* renderer = shape->addComponent<engine::MeshRenderer>();
            renderer->setMesh("Cube");
            sensor->aiBoundsShapes.emplace_back(renderer);
        }
        return sensor;
    }

    bool button() const { return input->aiButtonDown; }
    // aiButtonDown after each of the next n frames.
    std::string buttonTrace(int n) {
        std::string trace;
        for (int i = 0; i < n; ++i) {
            eng->runFrame();
            trace += button() ? '1' : '0';
        }
        return trace;
    }
    // Frames until the button reads `_down` (at most `_maxFrames`); -1 if it never does.
    int framesUntilButton(bool _down, int _maxFrames) {
        for (int i = 0; i <= _maxFrames; ++i) {
            if (button() == _down) {
                return i;
            }
            eng->runFrame();
        }
        return -1;
    }

    std::unique_ptr<engine::testing::TestEngine> eng;
    PlayerInput* input = nullptr;
    Player* player = nullptr;
    BaseCharacter* character = nullptr;
    CharacterMovement* movement = nullptr;
    engine::Rigidbody* body = nullptr;
};
