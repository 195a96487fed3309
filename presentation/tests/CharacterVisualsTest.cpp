/*
 * Checks what players see of a character and the ball: team clothing, animation states, stun
 * stars, the ball's trail and the random celebration clips. Characters and ball come from the
 * game's own templates, so child paths, materials and animator states are tested along with the
 * code. One fixture dresses characters for given seats; a second builds on it with a character
 * that is set up and ready to animate. From there the tests call movement methods or raise match
 * events, then read the animator, renderers or particles, either at once or after some frames at
 * 60 to the second.
 */
#include "app/AppReset.h"
#include "engine/core/tests/CaseFolder.h"
#include "presentation/BallTrail.h"
#include "presentation/CharacterOutfit.h"
#include "presentation/PlayerAnimationController.h"
#include "presentation/ReplacementClips.h"
#include "presentation/StunParticles.h"

#include "match/GameController.h"
#include "match/GoalTracker.h"
#include "match/Player.h"
#include "match/Team.h"
#include "match/Teams.h"
#include "persistence/GameQuality.h"
#include "physics/BaseCharacter.h"
#include "physics/CharacterMovement.h"
#include "physics/PhysicsSettings.h"
#include "presentation/CameraFollow.h"

#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/core/DataFolder.h"
#include "engine/core/Find.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Template.h"
#include "engine/core/Testing.h"
#include "engine/core/Transform.h"
#include "engine/core/Unattended.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <set>
#include <string>

namespace {

// Supplies players, dressed characters and readers for what a character wears. Each test gets its
// own engine and data folder.
class CharacterLook : public ::testing::Test {
protected:
    void SetUp() override {
        folder = engine::testing::caseFolder(BUMPBALL_TEST_TMP);
        engine::testing::useAsFreshDataFolder(folder);
        // Teams are loaded before any player is made, because player() looks its team up.
        Teams::loadTeams();
        eng = std::make_unique<engine::testing::TestEngine>();
    }
    void TearDown() override {
        // The engine goes before the app's static state is reset, so components are destroyed
        // while that state still stands.
        eng.reset();
        resetAppForNewRun();
        engine::app::resetPersistentDataPath();
        engine::log::setEchoToStderr(true);
    }

    // Even seats play red and odd seats blue, so seats 0 and 2 are team mates, as are 1 and 3.
    static Player* player(int seat, bool ai = false) {
        auto* p = engine::createObject("Player" + std::to_string(seat))->addComponent<Player>();
        p->setup(seat);
        p->setTeam(Teams::get(seat % 2 == 0 ? TeamID::red : TeamID::blue));
        p->setAiControlled(ai);
        return p;
    }
    engine::GameObject* character() {
        engine::Template* tpl = engine::Resources::load("Characters/Bumper");
        EXPECT_NE(tpl, nullptr);
        return tpl ? engine::instantiate(*tpl) : engine::createObject("missing");
    }
    // Dresses a fresh character for a seat, as setting the character up does.
    engine::GameObject* dressed(Player* p) {
        engine::GameObject* c = character();
        c->getComponent<CharacterOutfit>()->Setup(p);
        return c;
    }
    // Names the shared material in one slot of a part; slot 0 of the body is the suit and slot 1
    // the band. A missing child, renderer or material gives "(none)", so a broken template shows
    // up as a failed comparison and not as a crash.
    static std::string material(engine::GameObject* c, const char* part, int slot) {
        engine::GameObject* o = c->findChild(part);
        const auto* r = o ? o->getComponent<engine::MeshRenderer>() : nullptr;
        const auto m = r ? r->sharedMaterial(slot) : nullptr;
        return m ? m->name() : "(none)";
    }
    // Looks at the part's own active flag, not at that of its parents. A part that does not exist
    // counts as hidden.
    static bool shown(engine::GameObject* c, const char* part) {
        engine::GameObject* o = c->findChild(part);
        return o && o->activeSelf();
    }

    std::filesystem::path folder;
    std::unique_ptr<engine::testing::TestEngine> eng;
};

// What one seat should wear, as a human or as a computer player: materials for body and band, and
// which cap is on.
struct SeatLook {
    int seat;
    bool ai;
    const char* body;
    const char* band;
    bool redCap;
    bool blueCap;
};

// Team mates share the body material and differ in the extras. Seats 0 and 3 wear a cap and the
// neutral band, seats 1 and 2 a coloured band and no cap. Computer control changes the body
// material and adds the key, but leaves band and cap alone.
TEST_F(CharacterLook, EverySeatWearsItsTeamAndTeamMatesNeverLookAlike) {
    const SeatLook looks[] = {
        {0, false, "Characters/Team1", "Characters/BandNeutral", true, false},
        {1, false, "Characters/Team2", "Characters/BandBlue", false, false},
        {2, false, "Characters/Team1", "Characters/BandRed", false, false},
        {3, false, "Characters/Team2", "Characters/BandNeutral", false, true},
        {0, true, "Characters/Team1Bot", "Characters/BandNeutral", true, false},
        {1, true, "Characters/Team2Bot", "Characters/BandBlue", false, false},
        {2, true, "Characters/Team1Bot", "Characters/BandRed", false, false},
        {3, true, "Characters/Team2Bot", "Characters/BandNeutral", false, true},
    };
    for (const SeatLook& l : looks) {
        SCOPED_TRACE("seat " + std::to_string(l.seat) + (l.ai ? " computer" : " human"));
        // A new player and character for each row, so nothing is carried over from the row before.
        engine::GameObject* c = dressed(player(l.seat, l.ai));
        EXPECT_EQ(material(c, "Visual/Model/Body", 0), l.body);
        EXPECT_EQ(material(c, "Visual/Pointer", 0), l.body) << "the facing arrow wears the body colour";
        EXPECT_EQ(material(c, "Visual/Model/Body", 1), l.band);
        EXPECT_EQ(shown(c, "Visual/Model/CapRed"), l.redCap);
        EXPECT_EQ(shown(c, "Visual/Model/CapBlue"), l.blueCap);
        EXPECT_EQ(shown(c, "Visual/Model/Key"), l.ai) << "the wind-up key marks a computer player";
    }
}

TEST_F(CharacterLook, NobodyWatchingACharacterIsStillDressedInItsTeam) {
    engine::Unattended::set(true);
    engine::GameObject* c = dressed(player(1, true));
    // Switched back before the checks, so a failed one cannot leave the static flag set for later
    // tests.
    engine::Unattended::set(false);
    EXPECT_EQ(material(c, "Visual/Model/Body", 0), "Characters/Team2Bot");
    EXPECT_EQ(material(c, "Visual/Model/Body", 1), "Characters/BandBlue");
}

// Setup() may run again on a character that is already dressed: it has to undo what no longer
// applies, here the key, and keep what still does, here the cap.
TEST_F(CharacterLook, HandingASeatToTheComputerAndBackRedressesIt) {
    Player* p = player(3);
    engine::GameObject* c = dressed(p);
    auto* outfit = c->getComponent<CharacterOutfit>();
    p->setAiControlled(true);
    outfit->Setup(p);
    EXPECT_EQ(material(c, "Visual/Model/Body", 0), "Characters/Team2Bot");
    EXPECT_TRUE(shown(c, "Visual/Model/Key"));
    EXPECT_TRUE(shown(c, "Visual/Model/CapBlue"));
    p->setAiControlled(false);
    outfit->Setup(p);
    EXPECT_EQ(material(c, "Visual/Model/Body", 0), "Characters/Team2");
    EXPECT_FALSE(shown(c, "Visual/Model/Key"));
}

TEST_F(CharacterLook, APlayerOnNoTeamKeepsItsBodyColour) {
    Player* p = player(0);
    // The team is taken away before dressing, so the outfit has no team colour to apply from the
    // start.
    p->setTeam(nullptr);
    engine::GameObject* c = dressed(p);
    EXPECT_EQ(material(c, "Visual/Model/Body", 0), "Characters/Team1") << "the template's own material stays";
    EXPECT_EQ(material(c, "Visual/Model/Body", 1), "Characters/BandNeutral");
    c->getComponent<CharacterOutfit>()->Setup(nullptr); // a broken set-up changes nothing
    EXPECT_EQ(material(c, "Visual/Model/Body", 0), "Characters/Team1");
}

TEST_F(CharacterLook, RedAndBlueDifferInLightnessNotOnlyInHue) {
    // Relative luminance of the material colours: players who cannot tell red from green still
    // tell a dark team from a light one.
    const auto lightness = [](const char* material) {
        const engine::Color c = engine::Material::load(material)->color();
        // These weights make green count most and blue least. Pure red, 0.2126, and pure blue,
        // 0.0722, would differ by just 0.1404 and miss the limit of 0.15, so the materials need a
        // real difference in brightness.
        return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b;
    };
    for (const auto& [red, blue] : {std::pair{"Characters/Team1", "Characters/Team2"},
                                    std::pair{"Characters/Team1Bot", "Characters/Team2Bot"},
                                    std::pair{"Characters/BandRed", "Characters/BandBlue"},
                                    std::pair{"Characters/CapRed", "Characters/CapBlue"}}) {
        SCOPED_TRACE(red);
        // The absolute difference is taken, so either team may be the darker one.
        EXPECT_GT(std::abs(lightness(red) - lightness(blue)), 0.15f);
    }
}

// ---------------------------------------------------------------- animation

class CharacterAnimation : public CharacterLook {
protected:
    // Dresses a red character on seat 0 and runs one frame before looking up its parts, so that
    // start-up code has had its turn. A failed ASSERT here stops the test body from running, which
    // is why the tests use the pointers without checking them.
    void SetUp() override {
        CharacterLook::SetUp();
        me = player(0);
        c = dressed(me);
        eng->frames(1);
        anim = c->getComponent<PlayerAnimationController>();
        ASSERT_NE(anim, nullptr);
        animator = anim->animator.get();
        movement = c->getComponent<BaseCharacter>()->movement.get();
        ASSERT_NE(animator, nullptr);
        ASSERT_NE(movement, nullptr);
        c->getComponent<BaseCharacter>()->setUp(me, nullptr);
    }
    // The weight of the layer that shows pushes and stuns over the base animation: 1 is fully
    // shown, 0 not at all.
    float pushLayer() const { return animator->layerWeight(PlayerAnimationController::PUSH_LAYER); }
    // The base layer's state now, or the one it is fading into.
    std::string baseState() const {
        // During a cross-fade the next state has a name and is the one of interest; outside a fade
        // the name is empty and the current state counts.
        const std::string& next = animator->nextStateName(0);
        return next.empty() ? animator->currentStateName(0) : next;
    }
    // Adding 0.5 rounds to the nearest frame, so a product such as 20.9999 gives 21 frames and is
    // not cut down to 20.
    void seconds(float s) { eng->frames(static_cast<int>(s * 60.0f + 0.5f)); }

    Player* me = nullptr;
    engine::GameObject* c = nullptr;
    PlayerAnimationController* anim = nullptr;
    engine::Animator* animator = nullptr;
    CharacterMovement* movement = nullptr;
};

TEST_F(CharacterAnimation, RunsWhileTheButtonIsHeld) {
    movement->buttonDown = true;
    // Two frames pass before the flag and the state are read, since the button is picked up by an
    // update and not by a call.
    eng->frames(2);
    EXPECT_TRUE(animator->getBool("Running"));
    EXPECT_EQ(baseState(), "Run");
    movement->buttonDown = false;
    eng->frames(2);
    EXPECT_FALSE(animator->getBool("Running"));
}

TEST_F(CharacterAnimation, APushShowsAtOnceAndFadesOverSixTenths) {
    movement->push();
    // The character's own push uses the code -1; a stun uses a code for the side it came from.
    // Both are set within the call, with no frame in between.
    EXPECT_EQ(animator->getInteger("PushDirection"), -1);
    EXPECT_FLOAT_EQ(pushLayer(), 1.0f);
    seconds(0.3f);
    // 0.3 s of a 0.6 s fade leaves half the weight.
    EXPECT_NEAR(pushLayer(), 0.5f, 0.03f);
    // 0.65 s in all, just past the end of the fade.
    seconds(0.35f);
    EXPECT_EQ(pushLayer(), 0.0f);
    EXPECT_FALSE(anim->blending);
}

TEST_F(CharacterAnimation, AStunFadesOverItsLengthButNoFasterThanThreeTenths) {
    struct Case {
        float strength;
        float fade;
    };
    // Full strength fades over 1 s, half strength over 0.575 s, and zero strength is held at the
    // floor of 0.3 s. The middle row is not the midpoint of the outer two, 0.65, so the fade is
    // not a straight line between them.
    for (const Case k : {Case{1.0f, 1.0f}, Case{0.5f, 0.575f}, Case{0.0f, 0.3f}}) {
        SCOPED_TRACE(k.strength);
        // Set before the stun, because stun() derives the direction code from this point.
        movement->setStunPoint(glm::vec3(-0.5f, 0.0f, 0.5f)); // from the left: code 2
        movement->stun(k.strength);
        EXPECT_EQ(animator->getInteger("PushDirection"), 2);
        EXPECT_EQ(anim->prevDir, 2);
        EXPECT_FLOAT_EQ(pushLayer(), 1.0f);
        EXPECT_NEAR(anim->blendDuration, k.fade, 1e-5f);
        // The extra 0.05 s, three frames, carries the run past the end of the fade.
        seconds(k.fade + 0.05f);
        EXPECT_EQ(pushLayer(), 0.0f);
    }
}

TEST_F(CharacterAnimation, EachRoundDrawsCelebrationsAndClearsTheLastOne) {
    // The clip lists have to exist before the round starts, since the event handler draws from
    // them.
    ReplacementClips::Init();
    ReplacementClips* clips = ReplacementClips::Instance();
    ASSERT_NE(clips, nullptr);
    animator->setBool("CelebrateSelf", true);
    // Starts a push so that the layer is at full weight; otherwise the zero checked below would
    // prove nothing.
    movement->push();
    GameController::preRoundEvent.raise();
    EXPECT_FALSE(animator->getBool("CelebrateSelf"));
    EXPECT_FALSE(animator->getBool("CelebrateTeam"));
    EXPECT_EQ(pushLayer(), 0.0f);
    EXPECT_FALSE(anim->blending);
    // True when the slot has an override and that clip's name is in the list. A slot without an
    // override counts as a failure.
    const auto drawnFrom = [](const std::vector<std::string>& list, const engine::ClipOverrides& o, const char* slot) {
        const auto it = o.find(slot);
        return it != o.end() && std::find(list.begin(), list.end(), it->second->name()) != list.end();
    };
    EXPECT_TRUE(drawnFrom(clips->danceClips, animator->overrides(), "Dance"));
    EXPECT_TRUE(drawnFrom(clips->failClips, animator->overrides(), "Fail"));
    EXPECT_TRUE(drawnFrom(clips->teamCelebrationClips, animator->overrides(), "Team"));
}

// One goal as seen by a red character: who scored, whether this character kicked last, and the
// state and flags it should end up with.
struct GoalCase {
    const char* name;
    bool animationsOn;
    TeamID scorer;
    bool iKickedLast;
    const char* reaction; // base layer state after the goal
    bool self;
    bool team;
};

class GoalReactions : public CharacterAnimation, public ::testing::WithParamInterface<GoalCase> {};

TEST_P(GoalReactions, TheScorerDancesTheMateCheersAnOwnGoalFails) {
    const GoalCase& k = GetParam();
    PhysicsSettings::useGoalAnimations = k.animationsOn ? BooleanAsEnum::True : BooleanAsEnum::False;
    // Seat 2 is red as well, so the mate can be the last kicker without changing teams.
    engine::GameObject* mate = dressed(player(2));
    // Has to be known before the goal is raised, because the reaction depends on who kicked last.
    GoalTracker::lastKicked = k.iKickedLast ? &c->transform() : &mate->transform();
    GoalTracker::goalTriggered.raise(k.scorer);
    EXPECT_EQ(animator->getBool("CelebrateSelf"), k.self);
    EXPECT_EQ(animator->getBool("CelebrateTeam"), k.team);
    // The flags change inside the event, but the animator needs a frame to act on them and enter
    // the new state.
    eng->frames(1);
    EXPECT_EQ(baseState(), k.reaction);
    // The flags must be cleared by the end of the celebration, or the character would go on
    // celebrating into the next round.
    GameController::postRoundEndCelebrationEvent.raise();
    EXPECT_FALSE(animator->getBool("CelebrateSelf"));
    EXPECT_FALSE(animator->getBool("CelebrateTeam"));
}

// The watched character is red. A blue goal from its own kick is an own goal and leads to "Fail"
// with both flags off, so that state is not driven by them. A blue goal after the mate's kick
// leaves it idle.
INSTANTIATE_TEST_SUITE_P(
    Goals, GoalReactions,
    ::testing::Values(GoalCase{"OwnTeamMyKick", true, TeamID::red, true, "Dance", true, false},
                      GoalCase{"OwnTeamMatesKick", true, TeamID::red, false, "Team", false, true},
                      GoalCase{"OwnGoal", true, TeamID::blue, true, "Fail", false, false},
                      GoalCase{"OtherTeamScores", true, TeamID::blue, false, "Idle", false, false},
                      GoalCase{"AnimationsOff", false, TeamID::red, true, "Idle", false, false}),
    [](const auto& p) { return std::string(p.param.name); });

// ---------------------------------------------------------------- stars and trail

TEST_F(CharacterAnimation, StarsCircleWhileStunnedAndGoOnceTheLastHasFaded) {
    engine::GameObject* stars = c->findChild("Visual/Stars");
    ASSERT_NE(stars, nullptr);
    auto* particles = stars->getComponent<engine::ParticleSystem>();
    EXPECT_FALSE(stars->activeSelf()) << "hidden until a stun";
    movement->stun(1.0f);
    EXPECT_TRUE(stars->activeSelf());
    EXPECT_TRUE(particles->isEmissionEnabled());
    // Particles come out over time, so a third of a second passes before they are counted.
    eng->frames(20);
    EXPECT_GT(particles->particleCount(), 0);
    movement->resetMovement(); // ends the stun
    EXPECT_FALSE(particles->isEmissionEnabled());
    // Emission stops at once but the object stays active, because hiding it now would make the
    // visible stars vanish in mid-air.
    EXPECT_TRUE(stars->activeSelf()) << "the last stars fade out first";
    // Long enough for the last stars to die, after which the object hides itself.
    seconds(1.5f);
    EXPECT_FALSE(stars->activeSelf());
}

// Low quality takes away the particles and not the information: the stun pose still plays for its
// full second.
TEST_F(CharacterAnimation, NoStarsInLowQualityButTheStunStillShows) {
    GameQuality::setUsingLowQuality(true);
    movement->stun(1.0f);
    EXPECT_FALSE(c->findChild("Visual/Stars")->activeSelf());
    EXPECT_FLOAT_EQ(pushLayer(), 1.0f);
    seconds(1.1f);
    EXPECT_EQ(pushLayer(), 0.0f);
}

TEST_F(CharacterLook, TheTrailShowsOnlyFasterThanItsThreshold) {
    engine::Template* tpl = engine::Resources::load("Game/Ball");
    ASSERT_NE(tpl, nullptr);
    engine::GameObject* ball = engine::instantiate(*tpl, glm::vec3(0.0f, 0.5f, 0.0f), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    // One frame lets the trail start, which is when it squares its threshold.
    eng->frames(1);
    auto* trail = ball->getComponentInChildren<BallTrail>();
    ASSERT_NE(trail, nullptr);
    auto* body = ball->getComponent<engine::Rigidbody>();
    auto* particles = trail->m_particles.get();
    ASSERT_NE(particles, nullptr);
    const float threshold = 7.0f; // the template's value, squared when the trail starts
    // 7 * 7 = 49. Comparing squared speeds gives the same answer as comparing speeds and needs no
    // square root.
    EXPECT_FLOAT_EQ(trail->particlesMagnitude, threshold * threshold);
    struct Case {
        glm::vec3 velocity;
        bool emits;
    };
    // Exactly 7 gives 49, which is not above 49, so there is no trail. 7.05 gives about 49.7 and
    // emits. (5, 5) gives 50 and emits although neither axis alone reaches 7; (4, 4) gives 32 and
    // does not.
    for (const Case k : {Case{glm::vec3(0.0f), false}, Case{glm::vec3(threshold, 0.0f, 0.0f), false},
                         Case{glm::vec3(0.0f, 0.0f, -7.05f), true}, Case{glm::vec3(5.0f, 0.0f, 5.0f), true},
                         Case{glm::vec3(4.0f, 0.0f, 4.0f), false}}) {
        SCOPED_TRACE(k.velocity.x + k.velocity.z);
        body->setVelocity(k.velocity);
        // Called directly and not through a frame, so no physics step can alter the velocity just
        // set.
        trail->update();
        EXPECT_EQ(particles->isEmissionEnabled(), k.emits);
    }
}

// ---------------------------------------------------------------- celebration clips

TEST_F(CharacterLook, EveryCelebrationListHasSeveralClipsAndEachGetsDrawn) {
    ReplacementClips::Init();
    ReplacementClips* clips = ReplacementClips::Instance();
    ASSERT_NE(clips, nullptr);
    using Draw = std::shared_ptr<const engine::AnimationClip> (*)();
    // Pairs each list with the function that draws from it, so one loop covers the three kinds.
    const std::pair<const std::vector<std::string>*, Draw> lists[] = {
        {&clips->danceClips, &ReplacementClips::getRandomDance},
        {&clips->failClips, &ReplacementClips::getRandomFail},
        {&clips->teamCelebrationClips, &ReplacementClips::getRandomTeamCelebration},
    };
    for (const auto& [list, draw] : lists) {
        // One clip alone would satisfy the comparison below without any variety, hence at least
        // two.
        ASSERT_GE(list->size(), 2u);
        std::set<std::string> seen;
        // With two equally likely clips, the chance of missing one in 200 draws is 2 in 2 to the
        // power of 200, so a failure points to the code and not to luck.
        for (int i = 0; i < 200; ++i) {
            const auto clip = draw();
            ASSERT_NE(clip, nullptr);
            seen.insert(clip->name());
        }
        // Equality works both ways: each listed clip was drawn, and nothing came from outside the
        // list.
        EXPECT_EQ(seen, std::set<std::string>(list->begin(), list->end()));
    }
}

TEST_F(CharacterAnimation, AnEmptyClipListIsReportedAndLeavesItsSlotAlone) {
    ReplacementClips::Init();
    ReplacementClips::Instance()->danceClips.clear();
    // Opened before the draw, because the message is logged during that call.
    engine::log::LogCapture log;
    EXPECT_EQ(ReplacementClips::getRandomDance(), nullptr);
    EXPECT_TRUE(log.contains("danceClips is empty"));
    GameController::preRoundEvent.raise();
    // No entry at all, not an entry holding null, so the slot keeps the clip it came with. The
    // other lists are still drawn from.
    EXPECT_EQ(animator->overrides().count("Dance"), 0u);
    EXPECT_EQ(animator->overrides().count("Fail"), 1u);
}

} // namespace
