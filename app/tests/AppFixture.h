#pragma once
// A fresh engine with the bus, the state machine and the built state tree, and a trace of every
// node's enter/exit events and of StateChangeComplete.
#include "app/AllStates.h"
#include "app/AppReset.h"
#include "app/EventManager.h"
#include "app/GameState.h"
#include "app/VelkorGame.h"
#include "engine/core/Engine.h"
#include "engine/core/Find.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

class AppFixture : public ::testing::Test {
protected:
    void SetUp() override {
        resetAppForNewRun();
        m_engine = std::make_unique<engine::Engine>(engine::Engine::Config{});
        engine::createObject("EventManager")->addComponent<EventManager>();
        engine::createObject("VelkorGame")->addComponent<VelkorGame>();
        AllStates::initializeOutsideFieldInitializers();
        AllStates::setEntryState(entryState());
    }
    void TearDown() override {
        m_engine.reset();
        resetAppForNewRun();
    }

    static GameState* entryState();

    // Records "enter X" / "exit X" for every node and "complete" for StateChangeComplete.
    void traceEverything() {
        for (const auto& [id, node] : AllStates::states()) {
            const std::string name = gameStateName(id);
            node->enterStateEvent.add(&trace, [this, name] { trace.push_back("enter " + name); });
            node->exitStateEvent.add(&trace, [this, name] { trace.push_back("exit " + name); });
        }
        EventManager::StartListening(VelkorEvent::StateChangeComplete, &trace,
                                     [this] { trace.push_back("complete"); });
    }

    void initializeMachine() { VelkorGame::initialize(); }

    std::string leafName() const {
        GameState* leaf = VelkorGame::Instance() ? VelkorGame::Instance()->currentState() : nullptr;
        return leaf ? gameStateName(leaf->id()) : "none";
    }

    std::unique_ptr<engine::Engine> m_engine;
    std::vector<std::string> trace;
};

#include "app/PreGameState.h"

inline GameState* AppFixture::entryState() {
    return AllStates::preGameState;
}
