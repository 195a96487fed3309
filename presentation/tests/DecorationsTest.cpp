// The stadium's decorations: quality switches, spinners and flyers, paused or not.
#include "presentation/CrowdCheer.h"
#include "presentation/DisableOnLowQuality.h"
#include "presentation/Mobile.h"
#include "presentation/MobilePart.h"
#include "presentation/RotateThisLocal.h"
#include "presentation/ToggleByQuality.h"
#include "presentation/ToggleQualityHi.h"
#include "presentation/ToggleQualityLo.h"

#include "match/GameController.h"
#include "match/Scores.h"
#include "persistence/GameQuality.h"

#include "engine/core/DataFolder.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Testing.h"
#include "engine/core/Time.h"
#include "engine/core/tests/CaseFolder.h"
#include "engine/core/Unattended.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include <memory>

namespace {

// Puts decoration components into a bare test engine, steps it a counted number of frames and
// compares what is shown, turned, moved or lifted with what those frames should give. A frame is
// 1/60 s, so rates become plain sums. The components answer to settings shared by the whole
// process: the quality level, the time scale, the Unattended switch and the match events. The
// fixture puts quality and time scale back after a case, while a case that switches Unattended on
// has to switch it off itself.
class Decorations : public ::testing::Test {
protected:
    void SetUp() override {
        engine::testing::useAsFreshDataFolder(
            engine::testing::caseFolder(std::filesystem::path(BUMPBALL_TEST_TMP) / "Decorations"));
        GameQuality::resetForNewRun();
        eng = std::make_unique<engine::testing::TestEngine>();
    }
    void TearDown() override {
        // The engine goes first, so the decorations are gone before the time scale and the quality
        // level are put back.
        eng.reset();
        engine::Time::setTimeScale(1.0f);
        GameQuality::resetForNewRun();
        engine::app::resetPersistentDataPath();
    }

    static engine::Transform* point(const char* name, glm::vec3 at) {
        engine::GameObject* o = engine::createObject(name);
        o->transform().setPosition(at);
        return &o->transform();
    }

    std::unique_ptr<engine::testing::TestEngine> eng;
};

TEST_F(Decorations, QualityTogglesShowTheirTargetInOneSettingOnly) {
    struct Case {
        bool enabledOnLow;
        bool low;
        bool shown;
    };
    // The target shows exactly when the two flags agree: enabledOnLow false with low false gives
    // shown, enabledOnLow false with low true gives hidden.
    const Case cases[] = {{true, true, true}, {true, false, false}, {false, true, false}, {false, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "enabledOnLowQuality " << c.enabledOnLow << ", low " << c.low);
        // Starts from the opposite setting, so the call after awake() is a real change. The check
        // follows that change with no frame between, so the toggle has to react to it at once and
        // not just read the setting when it wakes.
        GameQuality::setUsingLowQuality(!c.low);
        engine::GameObject* holder = engine::createObject("Holder");
        engine::GameObject* shown = engine::createObject("Target");
        auto* toggle = holder->addComponent<ToggleByQuality>();
        toggle->target = shown;
        toggle->enabledOnLowQuality = c.enabledOnLow;
        toggle->awake();
        GameQuality::setUsingLowQuality(c.low);
        EXPECT_EQ(shown->activeSelf(), c.shown);
        engine::destroy(holder);
        engine::destroy(shown);
        eng->frames(1);
    }
}

TEST_F(Decorations, LowQualityHidesAndHighQualityBringsBack) {
    engine::GameObject* detail = engine::createObject("Detail");
    detail->addComponent<DisableOnLowQuality>();
    EXPECT_TRUE(detail->activeSelf());
    ToggleQualityLo lo;
    ToggleQualityHi hi;
    EXPECT_TRUE(hi.isCurrentState());
    lo.applyLogic();
    EXPECT_TRUE(lo.isCurrentState());
    EXPECT_FALSE(hi.isCurrentState());
    EXPECT_FALSE(detail->activeSelf());
    hi.applyLogic();
    EXPECT_TRUE(detail->activeSelf());
    EXPECT_FALSE(GameQuality::isUsingLowQuality());
}

TEST_F(Decorations, NobodyWatchingStopsSpinnersFlagsAndFlyers) {
    engine::GameObject* fan = engine::createObject("Spinner");
    fan->addComponent<RotateThisLocal>()->rotationSpeed = glm::vec3(0.0f, 90.0f, 0.0f);
    engine::GameObject* blimp = engine::createObject("Blimp");
    auto* flyer = blimp->addComponent<MobilePart>();
    eng->frames(1);
    flyer->start(point("From", {0, 10, 0}), nullptr, point("To", {100, 10, 0}));
    eng->frames(10);
    const float turned = fan->transform().localEulerAngles().y;
    const float flown = blimp->transform().position().x;

    engine::Unattended::set(true);
    eng->frames(30);
    // Compared exactly, since not even one step of 1.5 degrees may slip through in the 30
    // unattended frames.
    EXPECT_EQ(fan->transform().localEulerAngles().y, turned);
    EXPECT_EQ(blimp->transform().position().x, flown);
    engine::Unattended::set(false);
    eng->frames(30);
    // 30 frames at 1.5 degrees add 45, so a margin of 10 tells real turning from a stray step, and
    // the total of about 61 stays clear of the wrap at 360.
    EXPECT_GT(fan->transform().localEulerAngles().y, turned + 10.0f) << "watched again, it turns again";
    EXPECT_GT(blimp->transform().position().x, flown);
}

TEST_F(Decorations, APausedMatchStopsTheSpinnersButNotTheFlyers) {
    engine::GameObject* fan = engine::createObject("Spinner");
    fan->addComponent<RotateThisLocal>()->rotationSpeed = glm::vec3(0.0f, 90.0f, 0.0f);
    engine::GameObject* blimp = engine::createObject("Blimp");
    auto* flyer = blimp->addComponent<MobilePart>();
    eng->frames(1);
    ASSERT_FALSE(blimp->activeSelf()) << "a flyer waits hidden until it is started";
    flyer->start(point("From", {0, 10, 0}), nullptr, point("To", {100, 10, 0}));
    eng->frames(30);
    const float turned = fan->transform().localEulerAngles().y;
    const float flown = blimp->transform().position().x;
    EXPECT_NEAR(turned, 31 * 1.5f, 0.1f); // 90 degrees a second, 31 frames of 1/60 s
    EXPECT_GT(flown, 0.0f);

    engine::Time::setTimeScale(0.0f);
    eng->frames(60);
    EXPECT_NEAR(fan->transform().localEulerAngles().y, turned, 1e-3f) << "the spinner waits for the match";
    // 60 frames are one real second. The flyer must count unscaled time to cover its unit here, as
    // scaled time adds nothing at scale 0.
    EXPECT_NEAR(blimp->transform().position().x, flown + 1.0f, 0.02f) << "the flyer keeps its one unit a second";
    engine::Time::setTimeScale(1.0f);
    eng->frames(30);
    // 30 frames at 1.5 degrees make 45. The tolerance is less than one frame's turn, so a skipped
    // or doubled frame shows up.
    EXPECT_NEAR(fan->transform().localEulerAngles().y, turned + 45.0f, 1.0f);
}

TEST_F(Decorations, AFlightThatEndsWhereItStartedCompletesOnItsSecondFrame) {
    engine::GameObject* plane = engine::createObject("Plane");
    auto* flyer = plane->addComponent<MobilePart>();
    int completed = 0;
    // Only the address matters: it identifies the listener, whatever value is stored there.
    const char key = 0;
    eng->frames(1);
    flyer->completedEvent.add(&key, [&completed] { ++completed; });
    engine::Transform* spot = point("Spot", {3, 8, -2});
    flyer->start(spot, nullptr, spot);
    eng->frames(1);
    EXPECT_EQ(completed, 0);
    // With no distance to cover, the first frame still only brings the index to 1; the event has
    // to wait for the second.
    EXPECT_EQ(flyer->currentIndex, 1);
    eng->frames(1);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(plane->activeSelf()) << "a finished flyer hides";
}

TEST_F(Decorations, EveryFinishedFlightStartsTheNextWithOneFlyerAloft) {
    engine::GameObject* set = engine::createObject("Flyers");
    auto* mobile = set->addComponent<Mobile>();
    for (const char* name : {"Blimp", "Plane"}) {
        engine::GameObject* part = engine::createObject(name, &set->transform());
        auto* flyer = part->addComponent<MobilePart>();
        // At one unit a second the 40-unit route would take 40 s; at 20 it takes 2 s, so several
        // flights fit into the test.
        flyer->speed = 20.0f;
        mobile->parts.emplace_back(flyer);
    }
    mobile->startTargets = {point("West", {-20, 8, 0})};
    mobile->midTargets = {point("Middle", {0, 8, 0})};
    mobile->endTargets = {point("East", {20, 8, 0})};
    eng->frames(1);
    mobile->registerListeners();
    const engine::Random::State shared = engine::Random::state();
    // Called by hand with no flight finished, this launches the first one; from then on the
    // listeners registered above keep the chain going.
    mobile->onComplete();
    EXPECT_EQ(engine::Random::state(), shared) << "flyers leave the players' random draws alone";
    int flights = 0;
    const char key = 0;
    for (const auto& part : mobile->parts) {
        part->completedEvent.add(&key, [&flights] { ++flights; });
    }
    for (int frame = 0; frame < 600; ++frame) {
        eng->frames(1);
        int aloft = 0;
        for (const auto& part : mobile->parts) {
            aloft += part->gameObject().activeSelf() ? 1 : 0;
        }
        // Checked after every frame, so the next flyer has to be up in the same frame in which the
        // last one hides; a gap of one frame would count 0.
        ASSERT_EQ(aloft, 1) << "frame " << frame;
        ASSERT_LE(std::fabs(mobile->current->transform().position().x), 20.0f + 1e-3f);
    }
    // 40 units at 20 a second: about five flights in ten seconds.
    EXPECT_GE(flights, 4);
    // 600 frames are 10 s and a flight takes 2 s, so five is the ceiling. Four is allowed because
    // frames lost between flights push the fifth past the end: one extra frame each would finish
    // it at frame 605.
    EXPECT_LE(flights, 5);
}

TEST_F(Decorations, TheCrowdCheersAGoalFreezesWhilePausedAndSitsDownAfter) {
    engine::GameObject* crowd = engine::createObject("Crowd");
    std::vector<engine::GameObject*> sections;
    std::vector<engine::GameObject*> cards;
    for (int i = 0; i < 8; ++i) {
        engine::GameObject* section = engine::createObject("S" + std::to_string(i), &crowd->transform());
        section->transform().setLocalPosition({static_cast<float>(i), 0.0f, 0.0f});
        engine::GameObject* held = engine::createObject("Cards", &section->transform());
        held->setActive(false);
        sections.push_back(section);
        cards.push_back(held);
    }
    auto* cheer = crowd->addComponent<CrowdCheer>();
    eng->frames(1);
    ASSERT_FALSE(cheer->cheering());

    const auto lifted = [&] {
        float sum = 0.0f;
        for (auto* section : sections) {
            sum += section->transform().localPosition().y;
        }
        return sum;
    };
    const auto cardsUp = [&] {
        int up = 0;
        for (auto* held : cards) {
            up += held->activeSelf() ? 1 : 0;
        }
        return up;
    };
    Scores::scoresChangedEvent.raise();
    EXPECT_TRUE(cheer->cheering());
    int mostCards = 0;
    for (int frame = 0; frame < 60; ++frame) {
        eng->frames(1);
        // Keeps the peak over the whole second, because a single look could catch a frame in which
        // no cards are up.
        mostCards = std::max(mostCards, cardsUp());
    }
    EXPECT_GT(lifted(), 0.0f) << "the stands are up";
    EXPECT_GT(mostCards, 0) << "cards go up where the wave passes";
    EXPECT_LT(mostCards, 8) << "but not everywhere at once";

    engine::Time::setTimeScale(0.0f);
    const float frozen = lifted();
    const float time = cheer->cheerTime();
    // 120 frames would be two seconds of cheering at normal scale, so any use of unscaled time
    // shows in both comparisons.
    eng->frames(120);
    EXPECT_FLOAT_EQ(lifted(), frozen) << "a paused match freezes the crowd mid-jump";
    EXPECT_FLOAT_EQ(cheer->cheerTime(), time);
    engine::Time::setTimeScale(1.0f);

    // Runs the full cheer length although 60 frames of it are already spent, which leaves a second
    // in hand.
    eng->frames(static_cast<int>(cheer->goalCheerSeconds * 60.0f));
    EXPECT_FALSE(cheer->cheering());
    EXPECT_FLOAT_EQ(lifted(), 0.0f);
    EXPECT_EQ(cardsUp(), 0);
    for (int i = 0; i < 8; ++i) {
        // The cheer may change height only: each section must still have the x it was given, 0 to
        // 7.
        EXPECT_FLOAT_EQ(sections[static_cast<std::size_t>(i)]->transform().localPosition().x, static_cast<float>(i));
    }

    // The end of the match sits everyone down at once.
    cheer->cheer(9.0f);
    // 20 frames are a third of a second out of nine, so the cheer can't have run out and it takes
    // the event to end it.
    eng->frames(20);
    GameController::gameEndedEvent.raise();
    EXPECT_FALSE(cheer->cheering());
    EXPECT_FLOAT_EQ(lifted(), 0.0f);
}

TEST_F(Decorations, NobodyWatchingTheCrowdKeepsItsSeatThroughAGoal) {
    engine::GameObject* crowd = engine::createObject("Crowd");
    engine::GameObject* section = engine::createObject("S0", &crowd->transform());
    auto* cheer = crowd->addComponent<CrowdCheer>();
    eng->frames(1);
    engine::Unattended::set(true);
    Scores::scoresChangedEvent.raise();
    eng->frames(30);
    const float seated = section->transform().localPosition().y;
    const bool cheering = cheer->cheering();
    engine::Unattended::set(false);
    EXPECT_EQ(seated, 0.0f);
    EXPECT_TRUE(cheering) << "the cheer still runs its time";
    // No second goal is raised, so the lift after these five frames comes from the cheer that kept
    // counting while nobody watched.
    eng->frames(5);
    EXPECT_GT(section->transform().localPosition().y, 0.0f) << "watched again, the stands are up";
}

} // namespace
