// The effect library: the authored letter sparks are found by name, copies land under the
// library and go away by themselves, an unknown name is reported and gives nothing, and a
// score label bursts its team's sparks just below itself.
#include "app/AppReset.h"
#include "presentation/EffectLibrary.h"
#include "presentation/LabelEffectObject.h"

#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Testing.h"
#include "engine/core/Transform.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Runs the effect library on the game's assets and follows a burst from the lookup of its name to
// its removal. Each copy becomes a child of the library's root, so counting the root's children
// tells how many bursts are live. The library is one shared instance, which is why app state is
// reset both before the engine is built and after it is gone.
class Effects : public ::testing::Test {
protected:
    void SetUp() override {
        resetAppForNewRun();
        eng = std::make_unique<engine::testing::TestEngine>(BUMPBALL_ASSETS_DIR);
        EffectLibrary::Initialize();
        eng->frames(1);
    }
    void TearDown() override {
        eng.reset();
        resetAppForNewRun();
    }
    int liveEffects() const { return EffectLibrary::effectsRoot()->childCount(); }
    std::unique_ptr<engine::testing::TestEngine> eng;
};

TEST_F(Effects, TheLetterSparksAreFoundByNameAndRemoveThemselves) {
    EffectLibrary* first = EffectLibrary::Instance();
    EffectLibrary::Initialize();
    EXPECT_EQ(EffectLibrary::Instance(), first) << "made once";
    ASSERT_TRUE(first->effects.contains("LetterEffectRed"));
    ASSERT_TRUE(first->effects.contains("LetterEffectBlue"));
    engine::GameObject* sparks = EffectLibrary::getObject("LetterEffectRed", {1.0f, 2.0f, 3.0f});
    ASSERT_NE(sparks, nullptr);
    EXPECT_EQ(&sparks->transform().parent()->gameObject(), &first->gameObject());
    EXPECT_FLOAT_EQ(sparks->transform().position().y, 2.0f);
    EXPECT_EQ(liveEffects(), 1);
    eng->frames(120);
    EXPECT_EQ(liveEffects(), 0) << "a burst removes itself when its particles are done";
}

TEST_F(Effects, AnUnknownNameIsReportedAndGivesNothing) {
    // Capturing has to begin before the lookup, since the report is made during that call.
    engine::log::LogCapture log;
    EXPECT_EQ(EffectLibrary::getObject("LetterEffectGreen", {0.0f, 0.0f, 0.0f}), nullptr);
    EXPECT_TRUE(log.contains("LetterEffectGreen"));
    EXPECT_EQ(log.count(engine::log::Level::Error), 1);
    EXPECT_EQ(liveEffects(), 0);
}

TEST_F(Effects, AScoreLabelBurstsItsTeamsSparksJustBelowItself) {
    engine::GameObject* label = engine::createObject("RedScore");
    label->transform().setPosition({0.5f, 1.0f, 0.0f});
    // The label stays inactive while the component is added and given its team, so red is already
    // set when the label is activated.
    label->setActive(false);
    auto* effect = label->addComponent<LabelEffectObject>();
    effect->red = true;
    label->setActive(true);
    // No frame has run since activation, so the position is worked out by then: the label's y of
    // 1.0 plus EFFECT_OFFSET.
    EXPECT_FLOAT_EQ(effect->effectPosition.y, 1.0f + LabelEffectObject::EFFECT_OFFSET);
    effect->createEffect();
    ASSERT_EQ(liveEffects(), 1);
    // The name shows both that the red flag chose the effect and that a copy went under the root.
    EXPECT_EQ(EffectLibrary::effectsRoot()->children().front()->gameObject().name(), "LetterEffectRed(Clone)");
}

} // namespace
