// Replay, advert, rating and store hooks.
#include "ServicesFixture.h"
#include "services/OpenWindowScript.h"
#include "services/RatePrompt.h"
#include "services/ReplayButtons.h"
#include "services/ReplaySharing.h"
#include "services/SetLabelDisableIfNoSupport.h"
#include "services/StoreLinks.h"
#include "services/VelkorAdSystem.h"
#include "uikit/DisabledLooks.h"

#include "engine/core/Application.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/UiMethods.h"
#include "engine/ui/UiTweens.h"
#include "match/GameController.h"

#include <string>
#include <vector>

namespace {

// Some cases replace the application's URL opener with one that writes into their own locals, so
// an empty opener is put back before the engine goes.
class PromotionTest : public ServicesFixture {
protected:
    void TearDown() override {
        engine::Application::setUrlOpener({});
        ServicesFixture::TearDown();
    }
    // The replay controller with two shown buttons.
    ReplaySharing* replayController() {
        // Builds the strip and its two buttons first and then hands the strip to the controller.
        // The buttons' objects are active from the start, so they count as shown without a call to
        // show().
        auto* strip = engine::createObject("ReplayButtons")->addComponent<ReplayButtons>();
        for (const char* name : {"Watch", "WatchFromPause"}) {
            strip->buttons.emplace_back(engine::createObject(name)->addComponent<WatchReplayButton>());
        }
        auto* sharing = engine::createObject("ReplaySharing")->addComponent<ReplaySharing>();
        sharing->buttons = engine::Ref<ReplayButtons>(strip);
        return sharing;
    }
};

// The controller listens to the match's events and tells its strip to hide. No one calls hide()
// here, so the shrinking proves that the subscription works.
TEST_F(PromotionTest, AfterEveryRoundTheReplayButtonsShrinkAwayAndSwitchOff) {
    ReplaySharing* sharing = replayController();
    GameController::postRoundEvent.raise();
    auto& buttons = sharing->buttons->buttons;
    eng->run(6); // 0.1 s: shrinking
    // After 6 of the frames the scale must lie strictly between 0 and 1: a button that vanished at
    // once or had not begun would fail. By frame 18, 0.3 s, the object itself is off.
    const float half = buttons[0]->transform().localScale().x;
    EXPECT_GT(half, 0.0f);
    EXPECT_LT(half, 1.0f);
    eng->run(12);
    for (auto& b : buttons) {
        EXPECT_FALSE(b->gameObject().activeSelf());
    }
    // Hidden ones stay hidden; nothing else of the match reaches them.
    GameController::postRoundEvent.raise();
    GameController::roundStartedEvent.raise();
    GameController::gamePausedEvent.raise();
    GameController::gameEndedEvent.raise();
    EXPECT_FALSE(buttons[0]->gameObject().activeSelf());

    // The frame after destroy() lets the removal take effect. The button is then shown again and
    // the event raised once more; if the dead controller still listened, the button would be gone
    // 20 frames later.
    engine::destroy(&sharing->gameObject());
    eng->runFrame();
    buttons[0]->show();
    eng->run(20);
    GameController::postRoundEvent.raise();
    eng->run(20);
    EXPECT_TRUE(buttons[0]->gameObject().activeSelf()); // the controller's subscriptions went with it
}

TEST_F(PromotionTest, ShowingAVisibleButtonDoesNotRestartItsAnimation) {
    auto* button = engine::createObject("Watch")->addComponent<WatchReplayButton>();
    button->gameObject().setActive(false);
    button->show();
    eng->run(6);
    const float midway = button->transform().localScale().x;
    // The second call comes while the button is still growing. A restart would drop the scale back
    // to the start, so one frame later it would be below midway and not above it.
    button->show();
    eng->runFrame();
    EXPECT_GT(button->transform().localScale().x, midway);
    eng->run(20);
    EXPECT_FLOAT_EQ(button->transform().localScale().x, 1.0f);
    EXPECT_TRUE(button->gameObject().activeSelf());
}

TEST_F(PromotionTest, AButtonAskedBackWhileShrinkingAwayGrowsBackAndStays) {
    auto* button = engine::createObject("Watch")->addComponent<WatchReplayButton>();
    // hide() ends by switching the object off. A show() in between has to cancel that ending as
    // well as turn the scale round, which is why the test waits 20 frames, past the moment the old
    // shrink would have finished.
    button->hide();
    eng->run(6); // half-way out
    const float midway = button->transform().localScale().x;
    ASSERT_LT(midway, 1.0f);
    button->show();
    eng->run(20);
    EXPECT_TRUE(button->gameObject().activeSelf()) << "not switched off by the old shrink";
    EXPECT_FLOAT_EQ(button->transform().localScale().x, 1.0f);
}

TEST_F(PromotionTest, UnsupportedReplayLabelsGreyOutAndComeBackInListOrder) {
    std::vector<std::string> calls;
    // Stands in for the real looks and writes each call into one list shared by both objects, so
    // the order between them can be checked and not just the calls of each.
    struct Look : BaseDisabled {
        std::vector<std::string>* calls = nullptr;
        void setDisbaled() override { calls->push_back(gameObject().name() + " off"); }
        void setEnabled() override { calls->push_back(gameObject().name() + " on"); }
    };
    auto* labels = engine::createObject("ReplayLabels")->addComponent<SetLabelDisableIfNoSupport>();
    for (const char* name : {"Watch", "Share"}) {
        auto* look = engine::createObject(name)->addComponent<Look>();
        look->calls = &calls;
        labels->disabledComponents.emplace_back(look);
    }
    labels->disabledComponents.emplace_back(); // a missing one is skipped
    eng->run(2);
    EXPECT_TRUE(calls.empty()) << "nothing on start";
    // True means greyed out, false means back to normal. Both directions go through the list from
    // front to back.
    labels->disableComponents(true);
    labels->disableComponents(false);
    EXPECT_EQ(calls, (std::vector<std::string>{"Watch off", "Share off", "Watch on", "Share on"}));
}

TEST_F(PromotionTest, TheReplayButtonsTapNamesAreKnownAndDoNothing) {
    ReplaySharing* sharing = replayController();
    for (const char* method : {"UI_playReplay", "UI_playReplayFromPause", "UI_shareReplay"}) {
        // invoke() returns whether the name is known to the object, so a tap name that a scene
        // uses but the code has lost shows up here. With nothing recorded, the three calls leave
        // the buttons as they are.
        EXPECT_TRUE(engine::UiMethods::invoke(*sharing, method)) << method;
    }
    EXPECT_TRUE(sharing->buttons->buttons[0]->gameObject().activeSelf());
    // Names are matched as strings, and this one is spelt Ui_ where the three above have UI_.
    EXPECT_TRUE(engine::UiMethods::invoke(*sharing, "Ui_hide"));
    eng->run(20);
    EXPECT_FALSE(sharing->buttons->buttons[0]->gameObject().activeSelf());
}

TEST_F(PromotionTest, NoAdvertIsEverPreloaded) {
    VelkorAdSystem::initialize();
    VelkorAdSystem::show();
    EXPECT_FALSE(VelkorAdSystem::hasAdPreloaded());
    EXPECT_FALSE(VelkorAdSystem::isAdCurrentlyShown());
}

TEST_F(PromotionTest, TheRatingManagerIsMadeOnceAtStartAndItsFailuresAreWarnings) {
    RatePrompt::initialize();
    RatePromptManager* manager = RatePrompt::manager();
    ASSERT_NE(manager, nullptr);
    // The manager can also be reached by its object name, and that must lead to the same object.
    EXPECT_EQ(engine::findObject(RatePromptManager::MANAGER_NAME), &manager->gameObject());
    // Capturing starts after initialize(), so whatever that logs does not count. The single line
    // at the end is the failed review; the debug call adds none.
    engine::log::LogCapture log;
    manager->requestReview();
    EXPECT_EQ(log.count("rate prompt failed: NoStore"), 1);
    RatePromptDebug::Log("quiet");
    EXPECT_EQ(log.lines().size(), 1u);
}

TEST_F(PromotionTest, StoreLinksAreEmptyProductDataSoABadgeOpensNothing) {
    std::vector<std::string> opened;
    engine::Application::setUrlOpener([&](const std::string& url) {
        opened.push_back(url);
        // The opener reports success, so a false from openLink() shows that an empty link was
        // turned away before it got here.
        return true;
    });
    auto* tool = engine::createObject("Links")->addComponent<OpenWindowScript>();
    // Starts below zero on purpose: an index without a badge also has to give an empty link.
    for (int index = -1; index <= 3; ++index) {
        EXPECT_EQ(StoreLinks::linkFor(index), "") << index;
        EXPECT_FALSE(tool->openLink(StoreLinks::linkFor(index)));
    }
    EXPECT_TRUE(opened.empty());
    // A real address does get through, exactly once, so the silence above is not due to an opener
    // that was not connected.
    EXPECT_TRUE(tool->openLink("https://example.org/bumpball"));
    EXPECT_EQ(opened, std::vector<std::string>{"https://example.org/bumpball"});
}

} // namespace
