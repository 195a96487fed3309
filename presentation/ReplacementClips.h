#pragma once
// The celebration clips a character may draw each round: dances for the scorer, cheers for the
// scorer's team mate, and fails. One instance, made from the resource "ReplacementClips".
//
// Template data: { "name": "ReplacementClips", "components": [ { "type": "ReplacementClips",
//   "danceClips": ["Bumper/DanceSpin", "Bumper/DanceHop"], "failClips": [...], "teamCelebrationClips": [...] } ] }
#include "engine/anim/AnimationClip.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <memory>
#include <string>
#include <vector>

class ReplacementClips : public engine::Component {
public:
    static constexpr const char* RESOURCE_PATH = "ReplacementClips";

    // Clip names (assets/animation/clips/<name>.json).
    std::vector<std::string> danceClips;
    std::vector<std::string> failClips;
    std::vector<std::string> teamCelebrationClips;

    static ReplacementClips* Instance() { return s_instance.get(); }

    // Makes the one instance from the resource, once (start-up calls it).
    static void Init();
    // A clip drawn uniformly from the list; nullptr (and an error line) for an empty list.
    static std::shared_ptr<const engine::AnimationClip> getRandomDance();
    static std::shared_ptr<const engine::AnimationClip> getRandomFail();
    static std::shared_ptr<const engine::AnimationClip> getRandomTeamCelebration();

    void awake() override;
    void onDestroy() override;
    void describe(engine::FieldVisitor& f) override;
    std::string_view typeName() const override { return "ReplacementClips"; }

    // A new run looks for the resource again.
    static void resetForNewRun() { s_loadTried = false; }

private:
    static std::shared_ptr<const engine::AnimationClip> pick(std::vector<std::string> ReplacementClips::*_list,
                                                             const char* _listName);

    static inline engine::Ref<ReplacementClips> s_instance;
    // Loaded once per run: a missing or empty resource must not be instantiated again on every pick.
    static inline bool s_loadTried = false;
};
