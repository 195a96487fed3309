/*
 * Creates the rating manager at start-up, keeps a reference to it and routes its failure event to
 * the log. If the template is missing or lacks the component, initialize() returns early and
 * s_manager is not set.
 */
#include "services/RatePrompt.h"

#include "app/StartupPlaceholders.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Template.h"

namespace {
// Only the address matters: it identifies the subscription when adding and removing, and the value
// is never read.
const char failureKey = 0;
}

void RatePrompt::initialize() {
    engine::Template* tpl = engine::Resources::load(MANAGER_RESOURCE);
    if (!tpl) {
        return; // the loader has said what is missing
    }
    engine::GameObject* object = engine::instantiate(*tpl);
    object->setName(RatePromptManager::MANAGER_NAME);
    object->markDontDestroyOnLoad();
    RatePromptManager* manager = object->getComponent<RatePromptManager>();
    if (!manager) {
        engine::log::error(std::string("the resource \"") + MANAGER_RESOURCE + "\" holds no RatePromptManager");
        return;
    }
    s_manager = engine::Ref<RatePromptManager>(manager);
    // Removing under the same key first keeps it to one handler, so a failure is logged once.
    manager->failedEvent.remove(&failureKey);
    manager->failedEvent.add(&failureKey, [](RatePromptManager::Error e) { onRatePromptFailed(e); });
}

void RatePrompt::onRatePromptFailed(RatePromptManager::Error _error) {
    engine::log::warning(std::string("rate prompt failed: ") + RatePromptManager::errorName(_error));
}

const startup::Provided ratePromptAtStartUp{startup::Step::ratePrompt, &RatePrompt::initialize};
