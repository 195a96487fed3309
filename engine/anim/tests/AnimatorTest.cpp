/*
 * Drives Animator through a small controller built in JSON, whose clips each hold the child Body
 * at a known x, so one number tells which state or blend is showing. The fixture's tests set
 * parameters and then call step, which evaluates the animator directly for a chosen time; a few
 * run whole engine frames instead. The controller tests at the end build their own engine and
 * cover broken descriptions and the authored Character graph.
 */
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Find.h"
#include "engine/core/Log.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

using engine::AnimationClip;
using engine::Animator;
using engine::AnimatorController;
using nlohmann::json;

namespace {

// A clip that holds the body at one x position (constant, so blends are easy to read).
json holdX(float x, bool loop = true, float length = 1.0f) {
    // The only key sits at time 0, so the length has to be stated to give the clip a duration. The
    // key also fixes y and z at 0, which shows when a clip replaces the rest pose.
    return {{"loop", loop},
            {"length", length},
            {"curves", {{{"path", "Body"}, {"property", "localPosition"}, {"keys", {{0, x, 0, 0}}}}}}};
}

std::shared_ptr<const AnimationClip> holdClip(float x) { return AnimationClip::fromJson(holdX(x), "hold"); }

// Idle (x 0) <-> Run (x 2) on a bool, a one-shot Jump (x 5, 0.5 s) on a trigger, a Hurt pose
// (x 7) on an int, a Dance slot (x 1) and a second layer that holds x 4.
json testController() {
    // The order of states and layers matters to the tests: Dance is state 4 of layer 0, Top is
    // layer 1 and Extra is layer 2. Both upper layers start at weight 0, so x comes from Base
    // alone until a test raises them. Jump leaves without a condition, through an exit time
    // counted in clip lengths: 1.0 means 0.5 s here. Rest has no clip on purpose of showing the
    // rest pose.
    return {{"parameters",
             {{{"name", "Running"}, {"type", "bool"}},
              {{"name", "Jump"}, {"type", "trigger"}},
              {{"name", "Direction"}, {"type", "int"}, {"default", -1}},
              {{"name", "Speed"}, {"type", "float"}}}},
            {"layers",
             {{{"name", "Base"},
               {"defaultState", "Idle"},
               {"states",
                {{{"name", "Idle"}, {"clip", holdX(0)}},
                 {{"name", "Run"}, {"clip", holdX(2)}},
                 {{"name", "Jump"}, {"clip", holdX(5, false, 0.5f)}},
                 {{"name", "Hurt"}, {"clip", holdX(7)}},
                 {{"name", "Dance"}, {"slot", "Dance"}, {"clip", holdX(1)}},
                 {{"name", "Rest"}}}},
               {"transitions",
                {{{"from", "Any"}, {"to", "Jump"}, {"duration", 0}, {"conditions", {{{"param", "Jump"}}}}},
                 {{"from", "Any"},
                  {"to", "Hurt"},
                  {"duration", 0},
                  {"conditions", {{{"param", "Direction"}, {"mode", "equals"}, {"value", 2}}}}},
                 {{"from", "Idle"},
                  {"to", "Run"},
                  {"duration", 0.2},
                  {"conditions", {{{"param", "Running"}, {"mode", "if"}}}}},
                 {{"from", "Run"},
                  {"to", "Idle"},
                  {"duration", 0.2},
                  {"conditions", {{{"param", "Running"}, {"mode", "ifNot"}}}}},
                 {{"from", "Hurt"},
                  {"to", "Idle"},
                  {"duration", 0},
                  {"conditions", {{{"param", "Direction"}, {"mode", "less"}, {"value", 0}}}}},
                 {{"from", "Jump"}, {"to", "Idle"}, {"duration", 0}, {"exitTime", 1.0}},
                 {{"from", "Idle"},
                  {"to", "Dance"},
                  {"duration", 0},
                  {"conditions", {{{"param", "Speed"}, {"mode", "greater"}, {"value", 3.5}}}}},
                 {{"from", "Idle"},
                  {"to", "Rest"},
                  {"duration", 0.5},
                  {"conditions", {{{"param", "Speed"}, {"mode", "less"}, {"value", -1}}}}}}}},
              {{"name", "Top"},
               {"weight", 0},
               {"states", {{{"name", "Hold"}, {"clip", holdX(4)}}}}},
              {{"name", "Extra"},
               {"weight", 0},
               {"blending", "additive"},
               {"states", {{{"name", "Nudge"}, {"clip", holdX(2)}}}}}}}};
}

// The engine member is constructed before SetUp runs, so it exists when the objects are created.
// The raw pointers are only handles; the tests never delete through them.
class AnimatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        model = engine::createObject("Model");
        body = engine::createObject("Body", &model->transform());
        // This position is the rest pose that later tests expect to return, so it is set before
        // the animator gets its controller. It differs from the clips' values in both x and y,
        // which makes the two poses easy to tell apart.
        body->transform().setLocalPosition({-3.0f, 0.5f, 0.0f});
        animator = model->addComponent<Animator>();
        animator->setController(AnimatorController::fromJson(testController(), "Test"));
    }
    float bodyX() const { return body->transform().localPosition().x; }
    // A step of 0 still evaluates the graph, so a test can start a transition without moving its
    // fade forward.
    void step(float seconds) { animator->evaluate(seconds); }

    engine::Engine eng{engine::Engine::Config{BUMPBALL_ASSETS_DIR}};
    engine::GameObject* model = nullptr;
    engine::GameObject* body = nullptr;
    Animator* animator = nullptr;
};

TEST_F(AnimatorTest, StartsInTheDefaultStateAndPosesTheChild) {
    step(0.0f);
    EXPECT_EQ(animator->currentStateName(), "Idle");
    EXPECT_FLOAT_EQ(bodyX(), 0.0f);
    // Body was placed at y 0.5; reading 0 proves that the clip's pose was written even though no
    // time has passed.
    EXPECT_FLOAT_EQ(body->transform().localPosition().y, 0.0f);
    EXPECT_EQ(animator->layerCount(), 3);
    EXPECT_EQ(animator->getInteger("Direction"), -1) << "default from the data";
}

TEST_F(AnimatorTest, BoolTransitionsCrossFadeBothWays) {
    step(0.1f);
    animator->setBool("Running", true);
    EXPECT_TRUE(animator->getBool("Running"));
    // Starts the fade at its very beginning, so the following 0.1 s is exactly half of the 0.2 s
    // duration. Another 0.15 s takes it past the end.
    step(0.0f);
    EXPECT_TRUE(animator->isInTransition());
    EXPECT_EQ(animator->nextStateName(), "Run");
    step(0.1f);
    EXPECT_NEAR(bodyX(), 1.0f, 1e-4f) << "half-way through a 0.2 s fade from 0 to 2";
    step(0.15f);
    EXPECT_FALSE(animator->isInTransition());
    EXPECT_EQ(animator->currentStateName(), "Run");
    EXPECT_FLOAT_EQ(bodyX(), 2.0f);

    animator->setBool(Animator::stringToHash("Running"), false); // by id, as callers keep them
    step(0.0f);
    // A single step longer than the whole fade must finish it and land on the target state.
    step(0.3f);
    EXPECT_EQ(animator->currentStateName(), "Idle");
    EXPECT_FLOAT_EQ(bodyX(), 0.0f);
}

// A moment is a copy of the layers' playback state. Showing one only poses the objects, so the
// live graph, by then settled in Run, must neither move nor change.
TEST_F(AnimatorTest, AnEarlierMomentIsShownAndTheLivePoseComesBack) {
    step(0.1f);
    animator->setBool("Running", true);
    step(0.0f);
    step(0.1f);
    const Animator::Moment halfWay = animator->moment(); // mid cross-fade
    EXPECT_EQ(halfWay.layerCount, 3);
    EXPECT_NEAR(halfWay.layers[0].fade, 0.5f, 1e-4f);
    // Lets the live fade finish, so that the live pose (x 2) and the saved one (x 1) differ.
    step(0.3f);
    ASSERT_FLOAT_EQ(bodyX(), 2.0f);

    animator->showMoment(halfWay);
    EXPECT_NEAR(bodyX(), 1.0f, 1e-4f) << "the pose of that moment";
    EXPECT_EQ(animator->currentStateName(), "Run") << "the live states carry on untouched";
    EXPECT_FALSE(animator->isInTransition());
    animator->repose();
    EXPECT_FLOAT_EQ(bodyX(), 2.0f);

    Animator::Moment broken = halfWay;
    // The controller has six states in layer 0, so 99 names none of them. The other layers have
    // weight 0 and add nothing, which leaves the live x of 2.
    broken.layers[0].state = 99; // from another graph: that layer keeps the live pose
    animator->showMoment(broken);
    EXPECT_FLOAT_EQ(bodyX(), 2.0f);
}

TEST_F(AnimatorTest, IntegerAndFloatConditionsCompareWithTheirValues) {
    animator->setInteger("Direction", 1);
    step(0.1f);
    EXPECT_EQ(animator->currentStateName(), "Idle");
    animator->setInteger("Direction", 2);
    // The transition to Hurt has no duration, so state and pose both change within the one step
    // that finds the condition true.
    step(0.1f);
    EXPECT_EQ(animator->currentStateName(), "Hurt");
    EXPECT_FLOAT_EQ(bodyX(), 7.0f);
    // Direction is still 2, so the condition still holds; restarting on it would play Hurt from
    // its beginning at each evaluation.
    step(0.1f);
    EXPECT_EQ(animator->currentStateName(), "Hurt") << "an Any transition does not restart its own state";
    animator->setInteger("Direction", -1);
    step(0.1f);
    EXPECT_EQ(animator->currentStateName(), "Idle");

    // Exactly the threshold of the Dance transition, so a comparison that included equality would
    // leave Idle here.
    animator->setFloat("Speed", 3.5f);
    step(0.1f);
    EXPECT_EQ(animator->currentStateName(), "Idle") << "greater is strict";
    animator->setFloat("Speed", 3.6f);
    step(0.1f);
    EXPECT_EQ(animator->currentStateName(), "Dance");
}

TEST_F(AnimatorTest, TriggersAreUsedUpByTheTransitionTheyFire) {
    step(0.1f);
    animator->setTrigger("Jump");
    step(0.1f);
    EXPECT_EQ(animator->currentStateName(), "Jump");
    EXPECT_FLOAT_EQ(bodyX(), 5.0f);
    // Jump has now played for at most 0.4 s of its 0.5 s. The next step brings it to at least 0.6
    // s, past the exit time.
    step(0.3f);
    EXPECT_EQ(animator->currentStateName(), "Jump") << "the one-shot is not over before its exit time";
    step(0.3f);
    EXPECT_EQ(animator->currentStateName(), "Idle") << "left at the end of the clip";
    step(0.1f);
    EXPECT_EQ(animator->currentStateName(), "Idle") << "the trigger was used up, no second jump";

    animator->setTrigger("Jump");
    // The trigger is withdrawn before any evaluation could see it, so nothing fires.
    animator->resetTrigger("Jump");
    step(0.1f);
    EXPECT_EQ(animator->currentStateName(), "Idle");
}

// Jump can be entered from any state at once, so only the running fade holds it back. The steps
// keep the fade unfinished at first, then the 0.2 s step completes it.
TEST_F(AnimatorTest, ATriggerSetDuringACrossFadeFiresAfterIt) {
    animator->setBool("Running", true);
    step(0.05f);
    ASSERT_TRUE(animator->isInTransition());
    animator->setTrigger("Jump");
    step(0.05f);
    EXPECT_TRUE(animator->isInTransition()) << "a running cross-fade is not interrupted";
    EXPECT_EQ(animator->nextStateName(), "Run");
    // One step both ends the fade and takes the waiting Jump transition, so Run is never seen as
    // the current state in between.
    step(0.2f);
    EXPECT_EQ(animator->currentStateName(), "Jump") << "the trigger stayed set and fired afterwards";
}

TEST_F(AnimatorTest, LayerWeightBlendsOverrideAndAdditiveLayers) {
    struct Case {
        int layer;
        float weight;
        float expected;
    };
    // Idle holds x 0, so the results can be read directly. The override layer moves x towards 4 by
    // its weight, giving 2 at 0.5, while the additive layer adds its own x of 2 times the weight,
    // giving 1 at 0.5.
    const Case cases[] = {
        {1, 0.0f, 0.0f}, {1, 0.5f, 2.0f}, {1, 1.0f, 4.0f}, {1, 7.0f, 4.0f}, // clamped to 1
        {2, 0.5f, 1.0f}, {2, 1.0f, 2.0f},                                   // adds on top of x 0
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.layer) + " at " + std::to_string(c.weight));
        // Both weights are cleared first because they persist between cases; otherwise the
        // additive cases would still carry the override layer's 4.
        animator->setLayerWeight(1, 0.0f);
        animator->setLayerWeight(2, 0.0f);
        animator->setLayerWeight(c.layer, c.weight);
        step(0.05f);
        EXPECT_NEAR(bodyX(), c.expected, 1e-4f);
    }
    EXPECT_EQ(animator->layerIndex("Top"), 1);
    EXPECT_FLOAT_EQ(animator->layerWeight(0), 1.0f) << "layer 0 always plays in full";
}

TEST_F(AnimatorTest, ClipSlotsCanBeReplacedWhilePlaying) {
    // Passes the 3.5 threshold into Dance, the state with a named slot. No transition leads out of
    // Dance on its own here, so the state stays put while its clip is swapped.
    animator->setFloat("Speed", 4.0f);
    step(0.1f);
    ASSERT_EQ(animator->currentStateName(), "Dance");
    EXPECT_FLOAT_EQ(bodyX(), 1.0f);

    animator->setOverride("Dance", holdClip(3.0f));
    step(0.1f);
    EXPECT_FLOAT_EQ(bodyX(), 3.0f) << "the new clip plays at once";
    EXPECT_EQ(animator->currentStateName(), "Dance");

    engine::ClipOverrides round;
    round["Dance"] = holdClip(6.0f);
    round["Fail"] = holdClip(9.0f); // a slot this controller does not have is harmless
    animator->setOverrides(round);
    step(0.1f);
    EXPECT_FLOAT_EQ(bodyX(), 6.0f);

    // With no override left, the slot falls back to the clip given in the controller, which holds
    // x 1.
    animator->clearOverrides();
    step(0.1f);
    EXPECT_FLOAT_EQ(bodyX(), 1.0f);

    animator->setOverride("Dance", std::string_view("Character/Hop")); // authored clip by name
    ASSERT_NE(animator->overrides().find("Dance"), animator->overrides().end());
    // Asks for state 4 of layer 0, Dance, without a step in between: the replacement has to be
    // visible before the next evaluation.
    EXPECT_EQ(animator->clipOf(0, 4)->name(), "Character/Hop");
}

TEST_F(AnimatorTest, ValuesNoClipAnimatesReturnToRest) {
    step(0.1f);
    EXPECT_FLOAT_EQ(bodyX(), 0.0f);
    // Below the -1 threshold, so Idle fades to Rest over 0.5 s. Rest has no clip, so the target is
    // Body's starting position.
    animator->setFloat("Speed", -2.0f);
    step(0.0f);
    // Half of the fade, so x is half-way from 0 to -3.
    step(0.25f);
    EXPECT_NEAR(bodyX(), -1.5f, 1e-4f) << "half-way from the idle pose back to the rest pose";
    step(0.5f);
    EXPECT_EQ(animator->currentStateName(), "Rest");
    EXPECT_FLOAT_EQ(bodyX(), -3.0f);
    // The y value returns as well, though the test only watched x during the fade.
    EXPECT_FLOAT_EQ(body->transform().localPosition().y, 0.5f);
}

TEST_F(AnimatorTest, PlayAndCrossFadeJumpToStatesFromCode) {
    animator->setBool("Running", true); // or the graph would leave Run at once
    EXPECT_TRUE(animator->play("Run"));
    step(0.0f);
    EXPECT_FLOAT_EQ(bodyX(), 2.0f);
    // Half of the 0.5 s fade puts x midway between Run's 2 and Hurt's 7, which is 4.5.
    EXPECT_TRUE(animator->crossFade("Hurt", 0.5f));
    step(0.25f);
    EXPECT_NEAR(bodyX(), 4.5f, 1e-4f);
    engine::log::LogCapture capture;
    EXPECT_FALSE(animator->play("Nowhere"));
    EXPECT_TRUE(capture.contains("Nowhere"));
}

TEST_F(AnimatorTest, UnknownParametersAndWrongTypesAreReportedOnceAndIgnored) {
    engine::log::LogCapture capture;
    // Repeats the same mistakes so that the counts below can tell a single report from one per
    // call.
    for (int i = 0; i < 3; ++i) {
        animator->setBool("Flying", true);
        animator->setTrigger("Running");
    }
    // Reading the unknown name gives false, and adds no report of its own, as the count of one
    // below includes this call.
    EXPECT_FALSE(animator->getBool("Flying"));
    // Setting a trigger on a bool must leave the bool as it was, not switch it on.
    EXPECT_FALSE(animator->getBool("Running"));
    EXPECT_EQ(capture.count("Flying"), 1);
    EXPECT_EQ(capture.count("is a bool, not a trigger"), 1);
    // The controller has three layers, so 9 is out of range: it is reported and changes nothing.
    animator->setLayerWeight(9, 1.0f);
    EXPECT_TRUE(capture.contains("no layer 9"));
    step(0.1f);
    EXPECT_EQ(animator->currentStateName(), "Idle");
}

TEST_F(AnimatorTest, RunsEveryFrameOnGameTimeAndFreezesAtTimeScaleZero) {
    animator->setBool("Running", true);
    eng.runFrame();
    // The frames have to cover the 0.2 s fade in total for Run to be settled by the check.
    for (int i = 0; i < 30; ++i) {
        eng.runFrame();
    }
    EXPECT_EQ(animator->currentStateName(), "Run");
    EXPECT_FLOAT_EQ(bodyX(), 2.0f);
    engine::Time::setTimeScale(0.0f);
    // Clearing the bool gives the graph a reason to leave Run, so the check shows that a fade
    // makes no progress while no game time passes.
    animator->setBool("Running", false);
    for (int i = 0; i < 30; ++i) {
        eng.runFrame();
    }
    EXPECT_FLOAT_EQ(bodyX(), 2.0f) << "a paused game holds its pose";
    // The time scale is set through a static call and not on this fixture, so it is put back for
    // whatever runs next.
    engine::Time::setTimeScale(1.0f);
}

TEST(AnimatorControllerTest, BrokenDataIsReportedAndTheRestStillWorks) {
    engine::Engine eng(engine::Engine::Config{BUMPBALL_ASSETS_DIR});
    engine::log::LogCapture capture;
    // Holds nine separate mistakes: an unknown parameter type, a repeated parameter, a missing
    // default state, a missing clip, a repeated state, and four transitions with an unknown
    // target, an unknown parameter, a mode that does not suit a bool, and no condition at all.
    const json description = {
        {"parameters", {{{"name", "On"}, {"type", "bool"}}, {{"name", "Odd"}, {"type", "colour"}}, {{"name", "On"}, {"type", "int"}}}},
        {"layers",
         {{{"defaultState", "Missing"},
           {"states", {{{"name", "A"}}, {{"name", "B"}, {"clip", "Character/MissingFromBrokenGraph"}}, {{"name", "A"}}}},
           {"transitions",
            {{{"from", "A"}, {"to", "Nowhere"}, {"conditions", {{{"param", "On"}}}}},
             {{"from", "A"}, {"to", "B"}, {"conditions", {{{"param", "Unknown"}}}}},
             {{"from", "A"}, {"to", "B"}, {"conditions", {{{"param", "On"}, {"mode", "greater"}, {"value", 1}}}}},
             {{"from", "Any"}, {"to", "B"}},
             {{"from", "A"}, {"to", "B"}, {"conditions", {{{"param", "On"}}}}}}}}}}};
    const auto controller = AnimatorController::fromJson(description, "Broken");
    EXPECT_EQ(controller->parameters().size(), 1u);
    ASSERT_EQ(controller->layers().size(), 1u);
    const auto& layer = controller->layers()[0];
    EXPECT_EQ(layer.states.size(), 2u);
    // An unknown default falls back to the first state, A, from which the one remaining transition
    // starts.
    EXPECT_EQ(layer.defaultState, 0);
    EXPECT_EQ(layer.transitions.size(), 1u) << "only the sound transition is kept";
    // B is kept without a clip, so a missing clip costs the pose but not the state.
    EXPECT_EQ(layer.states[1].clip, nullptr);
    EXPECT_GE(capture.count(engine::log::Level::Error), 9);

    auto* animator = engine::createObject("Thing")->addComponent<Animator>();
    animator->setController(controller);
    // Works only if the first of the two On parameters, the bool, was the one kept.
    animator->setBool("On", true);
    // The transition gives no duration, so its default applies; the two evaluations, 0.3 s
    // together, must be enough to complete it.
    animator->evaluate(0.1f);
    animator->evaluate(0.2f);
    EXPECT_EQ(animator->currentStateName(), "B");
}

TEST(AnimatorControllerTest, TheAuthoredCharacterDataLoadsCleanly) {
    engine::Engine eng(engine::Engine::Config{BUMPBALL_ASSETS_DIR});
    // Empties both caches first, since data cached by an earlier test would not be read again and
    // its messages would be missed.
    AnimationClip::clearCache();
    AnimatorController::clearCache();
    engine::log::LogCapture capture;
    const auto controller = AnimatorController::load("Character");
    ASSERT_NE(controller, nullptr);
    // Prints the first message on failure; the empty check avoids indexing a list that has no
    // lines.
    EXPECT_EQ(capture.lines().size(), 0u) << (capture.lines().empty() ? "" : capture.lines()[0].text);
    for (const auto& layer : controller->layers()) {
        for (const auto& state : layer.states) {
            EXPECT_NE(state.clip, nullptr) << state.name;
        }
    }
    // Names the game looks up must exist in the authored data; findParameter gives a negative
    // index for a missing one.
    for (const char* name : {"Running", "PushDirection", "Celebrate", "CelebrateSelf", "CelebrateTeam"}) {
        EXPECT_GE(controller->findParameter(name), 0) << name;
    }
    // The next test sets the push layer's weight by the number 1, so its position is checked and
    // not just its presence.
    EXPECT_EQ(controller->findLayer("PushStun"), 1);
}

// The round characters as the game drives them: running, a push on the second layer, a goal
// celebration with a clip drawn for the round.
TEST(AnimatorControllerTest, CharacterGraphRunsCelebratesAndBlendsThePushLayer) {
    engine::Engine eng(engine::Engine::Config{BUMPBALL_ASSETS_DIR});
    // Builds the character as a template with the animator on a child, so the override is read
    // from component data and not set by a call.
    const json description = {{"name", "Tenor"},
                              {"children",
                               {{{"name", "Model"},
                                 {"components",
                                  {{{"type", "Animator"},
                                    {"controller", "Character"},
                                    {"overrides", {{"Dance", "Character/Bump"}}}}}}}}}};
    engine::Template tpl(description, "test:Tenor");
    engine::GameObject* tenor = engine::instantiate(tpl);
    auto* animator = tenor->getComponentInChildren<Animator>();
    ASSERT_NE(animator, nullptr);
    ASSERT_NE(animator->controller(), nullptr);
    // Relies on the authored graph having its Dance slot at state 2 of layer 0, so reordering
    // those states would break this check.
    EXPECT_EQ(animator->clipOf(0, 2)->name(), "Character/Bump") << "override from the template";
    engine::Transform& model = animator->transform();

    eng.runFrame();
    EXPECT_EQ(animator->currentStateName(), "Idle");
    animator->setBool("Running", true);
    for (int i = 0; i < 20; ++i) {
        eng.runFrame();
    }
    EXPECT_EQ(animator->currentStateName(), "Run");

    // Push: the push layer at full weight leans the body back.
    animator->setLayerWeight(1, 1.0f);
    animator->setInteger("PushDirection", -1);
    for (int i = 0; i < 10; ++i) {
        eng.runFrame();
    }
    EXPECT_EQ(animator->currentStateName(1), "Pushed");
    // Angles come back within a full turn, so a backward lean of -20 degrees reads as 340. That is
    // why a large number here means a backward lean and a small one a forward lean.
    const float leanWithPush = engine::eulerDegrees(model.localRotation()).x;
    EXPECT_GT(leanWithPush, 300.0f) << "leaning back (negative pitch)";
    // Only the weight changes and PushDirection stays at -1, so the return of the run's pose is
    // due to the weight alone.
    animator->setLayerWeight(1, 0.0f);
    eng.runFrame();
    const float leanWithout = engine::eulerDegrees(model.localRotation()).x;
    EXPECT_LT(leanWithout, 20.0f) << "the run's forward lean is back";

    // The bool is set before the trigger and both before the next frame, so the graph sees them
    // together when it evaluates.
    animator->setBool("CelebrateSelf", true);
    animator->setTrigger("Celebrate");
    eng.runFrame();
    eng.runFrame();
    // Accepts Dance as current or next, because the fade into it may still be running after two
    // frames.
    EXPECT_TRUE(animator->isInState("Dance") || animator->nextStateName() == "Dance");
    // Both bools are cleared so that nothing sends the graph back to Dance or Run; the frames
    // below then give it time to settle in Idle.
    animator->setBool("CelebrateSelf", false);
    animator->setBool("Running", false);
    for (int i = 0; i < 40; ++i) {
        eng.runFrame();
    }
    EXPECT_EQ(animator->currentStateName(), "Idle");
}

} // namespace
