/*
 * Keeps a single component holding clip names and hands out random clips from it. Init() makes
 * that component from a resource, and each pick calls Init() first, so a pick works even before
 * the start-up step has run. Whichever instance awakes first takes the shared reference and gives
 * it up when destroyed.
 */
#include "presentation/ReplacementClips.h"

#include "app/StartupPlaceholders.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/Template.h"

BB_REGISTER_COMPONENT(ReplacementClips)

void ReplacementClips::Init() {
    if (s_instance || s_loadTried) {
        return;
    }
    // Marked before loading, so a failed attempt also counts and later picks return null without
    // trying again.
    s_loadTried = true;
    engine::Template* tpl = engine::Resources::load(RESOURCE_PATH);
    if (!tpl) {
        return; // the loader has said what is missing
    }
    engine::GameObject* object = engine::instantiate(*tpl);
    object->markDontDestroyOnLoad();
    // awake() may already have claimed the reference during instantiate(); the search covers the
    // case where it has not.
    if (!s_instance) {
        if (auto* clips = object->getComponentInChildren<ReplacementClips>(true)) {
            s_instance = clips;
        } else {
            engine::log::error("the resource \"ReplacementClips\" holds no ReplacementClips component");
        }
    }
}

void ReplacementClips::awake() {
    if (!s_instance) {
        s_instance = this;
    }
}

void ReplacementClips::onDestroy() {
    // A second instance that never held the reference must not clear it for the one that does.
    if (s_instance.get() == this) {
        s_instance.reset();
    }
}

// The list is passed as a pointer to member because the instance it belongs to is known only after
// Init().
std::shared_ptr<const engine::AnimationClip> ReplacementClips::pick(std::vector<std::string> ReplacementClips::*_list,
                                                                    const char* _listName) {
    Init();
    ReplacementClips* self = s_instance.get();
    if (!self) {
        return nullptr;
    }
    const std::vector<std::string>& list = self->*_list;
    if (list.empty()) {
        engine::log::error(std::string("ReplacementClips: ") + _listName + " is empty; the slot keeps its own clip");
        return nullptr;
    }
    // The upper bound has to be exclusive: with 3 clips the index may be 0, 1 or 2.
    const int index = engine::Random::range(0, static_cast<int>(list.size()));
    return engine::AnimationClip::load(list[static_cast<std::size_t>(index)]);
}

std::shared_ptr<const engine::AnimationClip> ReplacementClips::getRandomDance() {
    return pick(&ReplacementClips::danceClips, "danceClips");
}

std::shared_ptr<const engine::AnimationClip> ReplacementClips::getRandomFail() {
    return pick(&ReplacementClips::failClips, "failClips");
}

std::shared_ptr<const engine::AnimationClip> ReplacementClips::getRandomTeamCelebration() {
    return pick(&ReplacementClips::teamCelebrationClips, "teamCelebrationClips");
}

void ReplacementClips::describe(engine::FieldVisitor& f) {
    f.field("danceClips", danceClips);
    f.field("failClips", failClips);
    f.field("teamCelebrationClips", teamCelebrationClips);
}

const startup::Provided clipOverridesAtStartUp{startup::Step::animationClipOverrides, &ReplacementClips::Init};
