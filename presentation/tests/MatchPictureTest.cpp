// The whole game booted off-screen into a quick match, photographed mid-play: the match picture is
// the right kind of picture (mostly pitch, with four team-coloured characters), and the match
// camera closes in on a scorer. Only the pictures are drawn. The pictures are kept in the build
// tree (presentation-pictures/) for people to look at; `make pictures` adds close-ups.
#include "presentation/CameraFollow.h"
#include "presentation/CupDisplay.h"
#include "presentation/tests/PictureBlobs.h"

#include "app/StateBinding.h"
#include "app/tests/BootedGame.h"
#include "match/GameController.h"
#include "match/GoalTracker.h"
#include "match/Player.h"
#include "scripted/QuickMatch.h"
#include "match/Team.h"
#include "match/Teams.h"
#include "match/VictoryCondition.h"
#include "physics/BaseCharacter.h"
#include "physics/CharacterMovement.h"
#include "physics/PhysicsBall.h"

#include "engine/anim/Animator.h"
#include "engine/core/DataFolder.h"
#include "engine/core/Find.h"
#include "engine/core/Log.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Random.h"
#include "engine/core/Testing.h"
#include "engine/core/Transform.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/render/tests/OffscreenGl.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int WIDTH = 1280;
constexpr int HEIGHT = 720;

std::filesystem::path pictureFolder() {
    // Beside the test's scratch folder, which other cases may wipe.
    return std::filesystem::path(BUMPBALL_TEST_TMP).parent_path() / "presentation-pictures";
}

using picture::isGrass;
bool isRedTeam(const engine::Color& c) {
    const glm::vec3 v = picture::hsv(c);
    return (v.x > 340.0f || v.x < 12.0f) && v.y > 0.55f && v.z > 0.3f;
}
bool isBlueTeam(const engine::Color& c) {
    const glm::vec3 v = picture::hsv(c);
    return v.x > 195.0f && v.x < 225.0f && v.y > 0.45f && v.z > 0.45f;
}

// Where the playing area lies in the picture (image rows run top-down).
struct PictureRect {
    float minX, minY, maxX, maxY;
    bool holds(float x, float y) const { return x >= minX && x <= maxX && y >= minY && y <= maxY; }
};
PictureRect pitchInPicture(const engine::Camera& camera) {
    PictureRect r{1e9f, 1e9f, -1e9f, -1e9f};
    for (const glm::vec3 corner : {glm::vec3(-10, 0, -6), glm::vec3(10, 0, -6), glm::vec3(-10, 0, 6), glm::vec3(10, 0, 6)}) {
        const glm::vec3 p = camera.worldToScreenPoint(corner, glm::vec2(WIDTH, HEIGHT));
        r = {std::min(r.minX, p.x), std::min(r.minY, HEIGHT - p.y), std::max(r.maxX, p.x), std::max(r.maxY, HEIGHT - p.y)};
    }
    return r;
}

// Character-sized, round patches on the pitch: a character is some thousand pixels here, a fan
// in the stands a few dozen, a goal post a thin strip; the score display sits off the pitch.
// A character's band or the ball in front of it may split it into two patches, so patches are
// matched to where the team's characters stand rather than counted.
struct TeamSighting {
    int charactersSeen = 0;
    int strays = 0; // team-coloured round patches on the pitch away from every team mate
};
TeamSighting sightTeam(const engine::Image& img, const picture::Kind& kind, const PictureRect& pitch,
                       const std::vector<glm::vec2>& characters) {
    constexpr float NEAR_PIXELS = 70.0f;
    TeamSighting sighting;
    std::vector<bool> seen(characters.size(), false);
    for (const picture::Blob& b : picture::blobs(img, kind)) {
        const glm::vec2 centre(0.5f * static_cast<float>(b.minX + b.maxX), 0.5f * static_cast<float>(b.minY + b.maxY));
        if (b.area < 500 || !b.roundish() || !pitch.holds(centre.x, centre.y)) {
            continue;
        }
        bool nearTeamMate = false;
        for (std::size_t i = 0; i < characters.size(); ++i) {
            if (glm::distance(characters[i], centre) < NEAR_PIXELS) {
                seen[i] = true;
                nearTeamMate = true;
            }
        }
        sighting.strays += nearTeamMate ? 0 : 1;
    }
    sighting.charactersSeen = static_cast<int>(std::count(seen.begin(), seen.end(), true));
    return sighting;
}

class MatchPicture : public ::testing::Test {
protected:
    void SetUp() override {
        gl = std::make_unique<engine::rendertest::OffscreenGl>(WIDTH, HEIGHT);
        if (!gl->ok()) {
            GTEST_SKIP() << "no off-screen GL context, so no match picture (" << gl->error() << ")";
        }
        std::filesystem::create_directories(pictureFolder());
        engine::Random::seed(20240601); // the same match whatever ran before
        engine::QualitySettings::setQualityLevel(engine::QualitySettings::kHigh);
        game = std::make_unique<BootedGame>(
            engine::testing::caseFolder(BUMPBALL_TEST_TMP),
            BootedGame::Options{.width = WIDTH, .height = HEIGHT, .beforeBoot = [this](engine::Engine& e) {
                                    renderer = e.addSystem(std::make_unique<engine::RenderSystem>());
                                    // Only the pictures are drawn; the frames in between are not.
                                    renderer->setDrawing(false);
                                }});
        eng = &game->eng();
        ASSERT_TRUE(renderer->ready());
    }
    void TearDown() override {
        game.reset(); // GL objects go while the context is current
        gl.reset();
        engine::log::setEchoToStderr(true);
    }
    template <class F>
    bool runUntil(F condition, int maxFrames) {
        return game->runUntil(condition, maxFrames);
    }
    engine::Image photo(const std::string& name) {
        eng->runFrame();
        engine::Image img = renderer->renderToImage(1);
        const std::filesystem::path file = pictureFolder() / (name + ".png");
        EXPECT_TRUE(img.savePng(file.string())) << file;
        std::cout << "[ picture  ] " << file.string() << "\n";
        return img;
    }
    // A photo when the case keeps pictures, else just the frame it would have been taken in.
    void snap(const std::string& name) {
        if (keepPhotos) {
            photo(name);
        } else {
            eng->runFrame();
        }
    }

    // A quick match with all four seats, a moment after kick-off: the computer seats are on the
    // move, nobody can have scored yet.
    void playJustPastKickOff();
    // The four seats side by side facing the camera (one stunned), seen close and from above, then
    // seat 0 scores with the match camera following again.
    void poseTheSeatsThenScore();

    bool keepPhotos = false;
    BaseCharacter* scorerCharacter = nullptr;
    std::unique_ptr<engine::rendertest::OffscreenGl> gl;
    std::unique_ptr<BootedGame> game;
    engine::testing::TestEngine* eng = nullptr;
    engine::RenderSystem* renderer = nullptr;
};

// Pictures for people to look at, asserting nothing: `make pictures` takes them.
class MatchPhotos : public MatchPicture {};

std::vector<BaseCharacter*> charactersBySeat() {
    std::vector<BaseCharacter*> seats(4, nullptr);
    for (BaseCharacter* c : engine::findObjectsOfType<BaseCharacter>()) {
        if (const Player* p = c->player(); p && p->playerIndex() >= 0 && p->playerIndex() < 4) {
            seats[static_cast<std::size_t>(p->playerIndex())] = c;
        }
    }
    return seats;
}

// Holds a body where the picture wants it.
void pin(engine::Transform& t, glm::vec3 at, float yawDegrees) {
    if (auto* body = t.gameObject().getComponent<engine::Rigidbody>()) {
        body->setKinematic(true);
    }
    t.setPosition(at);
    t.setRotation(engine::angleAxis(yawDegrees, glm::vec3(0.0f, 1.0f, 0.0f)));
}

} // namespace

void MatchPicture::playJustPastKickOff() {
    std::string error;
    const auto spec = QuickMatchSpec::parse("human,ai,ai,human", error);
    ASSERT_TRUE(spec) << error;
    bool kickOff = false;
    GameController::roundStartedEvent.add(&kickOff, [&kickOff] { kickOff = true; });
    QuickMatch::arm(*spec);
    ASSERT_TRUE(runUntil([] { return GameController::ingameRunning(); }, 600)) << "the quick match never started";
    ASSERT_TRUE(runUntil([&kickOff] { return kickOff; }, 600)) << "the first round never started";
    GameController::roundStartedEvent.remove(&kickOff);
    for (int i = 0; i < 75; ++i) {
        eng->runFrame();
    }
}

void MatchPicture::poseTheSeatsThenScore() {
    engine::Camera* camera = engine::Camera::main();
    ASSERT_NE(camera, nullptr);
    // A close look at the four seats side by side, facing the camera, one of them stunned.
    std::vector<BaseCharacter*> seats = charactersBySeat();
    for (BaseCharacter* c : seats) {
        ASSERT_NE(c, nullptr);
    }
    auto* follow = engine::findObjectOfType<CameraFollow>();
    ASSERT_NE(follow, nullptr);
    follow->setEnabled(false);
    const glm::vec3 cameraPlace = camera->transform().localPosition();
    const glm::quat cameraTurn = camera->transform().localRotation();
    engine::Transform* ball = PhysicsBall::InstanceTransform();
    ASSERT_NE(ball, nullptr);
    pin(*ball, glm::vec3(0.0f, 0.5f, -1.6f), 0.0f);
    const float xs[4] = {-3.3f, -1.1f, 1.1f, 3.3f};
    for (int i = 0; i < 4; ++i) {
        pin(seats[static_cast<std::size_t>(i)]->transform(), glm::vec3(xs[i], 0.0f, 0.0f), 180.0f + (i - 1.5f) * 14.0f);
    }
    if (CharacterMovement* stunned = seats[2]->movement.get()) {
        stunned->setEnabled(true);
        stunned->stun(1.0f);
    }
    camera->transform().setPosition(glm::vec3(0.0f, 5.0f, -11.0f));
    camera->transform().setRotation(engine::lookRotation(glm::vec3(0.0f, 0.9f, 0.0f) - glm::vec3(0.0f, 5.0f, -11.0f)));
    for (int i = 0; i < 20; ++i) {
        eng->runFrame();
    }
    snap("seats");

    // The same four as the match camera sees them, closer.
    const glm::vec3 above(0.0f, 11.0f, -9.2f);
    camera->transform().setPosition(above);
    camera->transform().setRotation(engine::lookRotation(glm::vec3(0.0f, 0.5f, 0.0f) - above));
    snap("seats-above");

    // Seat 0 scores: the match camera closes in on the scorer, who dances.
    camera->transform().setLocalPosition(cameraPlace);
    camera->transform().setLocalRotation(cameraTurn);
    follow->setEnabled(true);
    engine::Transform* scorer = &seats[0]->transform();
    GoalTracker::lastKicked = scorer;
    ball->gameObject().getComponent<engine::Rigidbody>()->setKinematic(false);
    ball->setPosition(glm::vec3(10.9f, 0.5f, 0.0f)); // in the goal that credits red
    if (engine::Rigidbody* body = PhysicsBall::InstanceBody()) {
        body->setVelocity(glm::vec3(0.0f));
    }
    for (int i = 0; i < 90; ++i) {
        eng->runFrame();
    }
    snap("goal");
    scorerCharacter = seats[0];
}

TEST_F(MatchPicture, AMatchInPlayShowsThePitchAndFourTeamColouredCharacters) {
    playJustPastKickOff();
    if (HasFatalFailure()) {
        return;
    }
    const engine::Image match = photo("match");
    const float grass = picture::share(match, isGrass);
    EXPECT_GT(grass, 0.3f) << "the pitch should fill most of the view";
    engine::Camera* camera = engine::Camera::main();
    ASSERT_NE(camera, nullptr);
    const PictureRect pitch = pitchInPicture(*camera);
    std::vector<glm::vec2> redPlaces;
    std::vector<glm::vec2> bluePlaces;
    for (BaseCharacter* c : charactersBySeat()) {
        ASSERT_NE(c, nullptr);
        const glm::vec3 p = camera->worldToScreenPoint(c->transform().position() + glm::vec3(0.0f, 0.8f, 0.0f),
                                                       glm::vec2(WIDTH, HEIGHT));
        const glm::vec2 place(p.x, static_cast<float>(HEIGHT) - p.y);
        (c->player()->playerIndex() % 2 == 0 ? redPlaces : bluePlaces).push_back(place);
    }
    const TeamSighting red = sightTeam(match, isRedTeam, pitch, redPlaces);
    const TeamSighting blue = sightTeam(match, isBlueTeam, pitch, bluePlaces);
    EXPECT_EQ(red.charactersSeen, 2) << "red characters seen";
    EXPECT_EQ(blue.charactersSeen, 2) << "blue characters seen";
    EXPECT_EQ(red.strays, 0) << "red patches where no red character stands";
    EXPECT_EQ(blue.strays, 0) << "blue patches where no blue character stands";
}

TEST_F(MatchPicture, TheMatchCameraClosesInOnTheScorerWhoDances) {
    playJustPastKickOff();
    if (HasFatalFailure()) {
        return;
    }
    snap("match");
    poseTheSeatsThenScore();
    if (HasFatalFailure()) {
        return;
    }
    auto* follow = engine::findObjectOfType<CameraFollow>();
    engine::Transform* scorer = &scorerCharacter->transform();
    const glm::vec3 offset = follow->rigTransform->position() - scorer->position();
    EXPECT_LT(glm::length(glm::vec2(offset.x, offset.z)), 1.5f) << "the camera closes in on the scorer";
    auto* dancer = scorerCharacter->gameObject().getComponentInChildren<engine::Animator>();
    ASSERT_NE(dancer, nullptr);
    EXPECT_TRUE(dancer->isInState("Dance") || dancer->nextStateName() == "Dance") << dancer->currentStateName();
}

TEST_F(MatchPhotos, DISABLED_TheSeatsCloseUpAndTheGoal) {
    keepPhotos = true;
    playJustPastKickOff();
    if (HasFatalFailure()) {
        return;
    }
    photo("match");
    poseTheSeatsThenScore();
}

TEST_F(MatchPhotos, DISABLED_TheWinnersScreen) {
    keepPhotos = true;
    playJustPastKickOff();
    if (HasFatalFailure()) {
        return;
    }
    // A one-goal match, won by red at once.
    VictoryCondition::setTargetGoalCount(1);
    PhysicsBall* ball = engine::findObjectOfType<PhysicsBall>();
    ASSERT_NE(ball, nullptr);
    ball->transform().setPosition(glm::vec3(10.9f, 0.5f, 0.0f)); // in the goal that credits red
    if (engine::Rigidbody* body = PhysicsBall::InstanceBody()) {
        body->setVelocity(glm::vec3(0.0f));
    }
    const auto matchWon = [] {
        GameStateID leaf{};
        return currentLeafStateId(leaf) && leaf == GameStateID::EndGameWait;
    };
    ASSERT_TRUE(runUntil(matchWon, 60 * 20)) << "the match was never won";
    for (int i = 0; i < 40; ++i) {
        eng->runFrame();
    }
    photo("victory");
    for (int i = 0; i < 60; ++i) {
        eng->runFrame();
    }
    photo("victory-wins");
    for (CupDisplay* cup : engine::findObjectsOfType<CupDisplay>(true)) {
        EXPECT_TRUE(cup->gameObject().activeInHierarchy()) << "the winner's cup is up";
    }
    VictoryCondition::setTargetGoalCount(VictoryCondition::DEFAULT_GOAL_LIMIT);
}
