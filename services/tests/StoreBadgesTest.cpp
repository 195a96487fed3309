// The store badge rotation and the version line.
#include "ServicesFixture.h"
#include "services/OpenWindowScript.h"
#include "services/StorePromoBadges.h"
#include "services/VelkorBuildInfo.h"
#include "services/VersionInfoLabel.h"
#include "uikit/VelkorLabel.h"
#include "uikit/VelkorUITween.h"

#include "engine/core/Application.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/UiLabel.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

namespace {

using ::testing::ElementsAre;

// A badge that writes down what the strip asks of it, and when (game seconds).
class RecordingBadge : public VelkorUITween {
public:
    // Both pointers must be set before the strip first calls a badge, as note() uses them without
    // a check. Journal and times grow together, so entry i of one belongs to entry i of the other.
    std::vector<std::string>* journal = nullptr;
    std::vector<float>* times = nullptr;
    void tweenIn() override { note("in"); }
    void tweenOut() override { note("out"); }
    void setOutImmediately() override { note("hidden"); }

private:
    void note(const char* what) {
        journal->push_back(gameObject().name() + " " + what);
        times->push_back(engine::Time::time());
    }
};

// All badges of a strip write into the same two lists, which gives the order of calls across
// badges.
class StoreBadgesTest : public ServicesFixture {
protected:
    // A strip with `count` badges, made inactive so its fields are set before it wakes.
    StorePromoBadges* strip(int count) {
        engine::GameObject* o = engine::createObject("Badges");
        o->setActive(false);
        auto* badges = o->addComponent<StorePromoBadges>();
        for (int i = 0; i < count; ++i) {
            auto* badge = engine::createObject("B" + std::to_string(i))->addComponent<RecordingBadge>();
            badge->journal = &journal;
            badge->times = &times;
            badges->badgeTweeners.emplace_back(badge);
        }
        return badges;
    }
    std::vector<std::string> journal;
    std::vector<float> times;
};

TEST_F(StoreBadgesTest, WithOneBadgeTheSameBadgeShrinksAndRegrowsEvery3Point2Seconds) {
    StorePromoBadges* badges = strip(1);
    badges->gameObject().setActive(true);
    eng->run(2); // start, then one frame later the first badge
    EXPECT_EQ(badges->index, 0);
    const float shownAt = engine::Time::time();
    // Drops the entries of waking up and of the first showing, so the journal starts with the
    // first change.
    journal.clear();
    times.clear();
    // Counted from shownAt, the badge goes out at 3.0 s, in at 3.2, out at 6.2 and in at 6.4. The
    // next change would come at 9.4, so 7 s hold exactly these four.
    eng->run(60 * 7);
    EXPECT_THAT(journal, ElementsAre("B0 out", "B0 in", "B0 out", "B0 in"));
    ASSERT_EQ(times.size(), 4u);
    EXPECT_NEAR(times[0] - shownAt, 3.0f, 0.05f);
    EXPECT_NEAR(times[1] - times[0], 0.2f, 0.05f);
    EXPECT_NEAR(times[2] - times[0], 3.2f, 0.05f);
    EXPECT_NEAR(times[3] - times[1], 3.2f, 0.05f);
}

TEST_F(StoreBadgesTest, ReEnablingRestartsAtTheShownBadgeFromAFullyHiddenStrip) {
    StorePromoBadges* badges = strip(3);
    badges->gameObject().setActive(true);
    eng->run(60 * 4); // one hand-over done
    // Read from the strip and not assumed, so the test holds whichever badge the rotation has
    // reached.
    const int shown = badges->index;
    badges->setEnabled(false);
    const std::size_t before = journal.size();
    // Ten seconds would cover three changes if the rotation still ran.
    eng->run(60 * 10);
    EXPECT_EQ(journal.size(), before) << "nothing moves while off";
    journal.clear();
    badges->setEnabled(true);
    // All badges are hidden from last to first before the shown one comes in, so a badge caught
    // half-way by the switch-off cannot stay visible. This happens within setEnabled(), before a
    // frame is run.
    EXPECT_THAT(journal, ElementsAre("B2 hidden", "B1 hidden", "B0 hidden", "B" + std::to_string(shown) + " in"));
}

TEST_F(StoreBadgesTest, ABadgeWithoutAStoreLinkOpensNothing) {
    int opened = 0;
    // Counts the call and reports success, as the count is above zero after the increment.
    engine::Application::setUrlOpener([&](const std::string&) { return ++opened > 0; });
    StorePromoBadges* badges = strip(3);
    badges->urlTool = engine::Ref<OpenWindowScript>(badges->gameObject().addComponent<OpenWindowScript>());
    // With three badges, -1 lies before the first and 3 after the last; those indexes must open
    // nothing either.
    for (int i = -1; i < 4; ++i) {
        badges->index = i;
        badges->openURL_UI();
    }
    EXPECT_EQ(opened, 0);
    // The opener refers to the local counter, so it is taken away before the counter goes out of
    // scope.
    engine::Application::setUrlOpener({});
}

TEST_F(StoreBadgesTest, TheVersionLineNamesVersionAndBuildDate) {
    engine::GameObject* o = engine::createObject("Version");
    o->setActive(false);
    auto* uiLabel = o->addComponent<engine::UiLabel>();
    o->addComponent<VelkorLabel>();
    auto* version = o->addComponent<VersionInfoLabel>();
    // Done while the object is still inactive, so the label is known by the time the component
    // wakes and writes its text.
    version->takeOwnLabel();
    o->setActive(true);
    eng->runFrame();
    VelkorBuildInfo& info = VelkorBuildInfo::getInstance();
    EXPECT_EQ(uiLabel->text, "VER " + info.getVersion() + " BUILD " + info.getBuildDateString());
    // The first check takes the version from the same source as the label. This one compares with
    // the build's own constant, so a wrong version in that source is noticed.
    EXPECT_EQ(uiLabel->text.rfind("VER " BUMPBALL_VERSION " BUILD ", 0), 0u) << uiLabel->text;
}

} // namespace
