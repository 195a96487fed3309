#pragma once
// A headless engine with a clock the test sets, an empty data folder, and an effect group built
// in code from short test clips.
#include "app/AppReset.h"
#include "engine/core/tests/CaseFolder.h"
#include "audio/AudioGroup.h"
#include "audio/AudioManager.h"
#include "audio/EffectAudioGroup.h"
#include "audio/GameAudioItem.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioClips.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/DataFolder.h"
#include "engine/core/Engine.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

class AudioFixture : public ::testing::Test {
protected:
    void SetUp() override {
        folder = engine::testing::caseFolder(std::filesystem::path(BUMPBALL_TEST_TMP) / "data");
        engine::testing::useAsFreshDataFolder(folder);
        engine::audio::AudioClips::setRoot(std::filesystem::path(BUMPBALL_ASSETS_DIR) / "sounds");
        resetAppForNewRun();
        startEngine();
    }

    void TearDown() override {
        eng.reset();
        resetAppForNewRun();
        engine::app::resetPersistentDataPath();
        engine::log::setEchoToStderr(true);
    }

    // A fresh engine, as after a restart; the data folder stays.
    void startEngine(const std::filesystem::path& assetsRoot = {}) {
        eng.reset();
        now = 0.0;
        engine::Engine::Config config;
        config.assetsRoot = assetsRoot;
        config.headless = true;
        config.clock = [this] { return now; };
        eng = std::make_unique<engine::Engine>(config);
    }

    // One frame at `seconds` of real time since start.
    void frameAt(double seconds) {
        now = seconds;
        eng->runFrame();
    }

    static engine::audio::ClipPtr testClip(const std::string& name, float seconds = 0.5f) {
        std::vector<float> samples(static_cast<std::size_t>(seconds * engine::audio::AudioClip::kSampleRate), 0.25f);
        return engine::audio::AudioClip::fromMono(name, samples);
    }

    // A manager whose effect group has `channels` channels and `slots` item slots, each slot
    // holding an item with its own clip ("clip0", "clip1", ...), unless listed in `emptySlots`.
    AudioManager* makeManager(int channels, int slots, const std::vector<int>& emptySlots = {}) {
        engine::GameObject* root = engine::createObject("AudioManager");
        auto* manager = root->addComponent<AudioManager>();
        engine::GameObject* effectsObject = engine::createObject("Effects", &root->transform());
        group = effectsObject->addComponent<EffectAudioGroup>();
        group->channels = channels;
        items.clear();
        for (int i = 0; i < slots; ++i) {
            if (std::find(emptySlots.begin(), emptySlots.end(), i) != emptySlots.end()) {
                group->items.emplace_back();
                items.push_back(nullptr);
                continue;
            }
            engine::GameObject* itemObject =
                engine::createObject("Item" + std::to_string(i), &effectsObject->transform());
            auto* item = itemObject->addComponent<GameAudioItem>();
            item->clip = testClip("clip" + std::to_string(i));
            group->items.emplace_back(item);
            items.push_back(item);
        }
        manager->audioEffects = group;
        return manager;
    }

    // The channel an item's clip is sounding on, or nullptr.
    engine::audio::AudioSource* sourceOf(const GameAudioItem& item) const { return item.source.get(); }

    std::filesystem::path folder;
    double now = 0.0;
    std::unique_ptr<engine::Engine> eng;
    EffectAudioGroup* group = nullptr;
    std::vector<GameAudioItem*> items;
};
