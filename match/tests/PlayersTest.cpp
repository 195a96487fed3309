/*
 * Checks how players take, share and give up the four seats, and how their input, character and AI
 * follow the match. Most tests create players by seat index in a full match world, drive the
 * states and frames, and read the result from the player, its team or the scene. Even seats play
 * for red on the left, odd seats for blue on the right. The last fixture leaves the pitch out so
 * that the test can place its own spawn markers.
 */
#include "MatchWorld.h"

#include "input/PlayerInput.h"
#include "match/Player.h"
#include "match/PlayerSpawner.h"
#include "match/Players.h"
#include "physics/BaseCharacter.h"
#include "ai/CharacterAIMistakes.h"

#include <SDL_events.h>

namespace {

// A match world that also counts team status changes and can send touches.
class Seats : public MatchWorld {
protected:
    void SetUp() override {
        MatchWorld::SetUp();
        // Subscribed after the world is built, so the count starts at zero for the test's own
        // joins and leaves.
        Team::teamStatusChanged.add(this, [this] { ++statusChanges; });
    }
    void leave(Player* p) {
        p->destroy();
        frames(1); // destruction completes at the end of the frame
    }
    // Takes screen units with y upwards and converts them to SDL's 0 to 1 range with y downwards.
    // The point (60, 60) becomes x = 0.06 and y = 0.9, near the bottom left corner.
    void fingerDown(SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = SDL_FINGERDOWN;
        e.tfinger.touchId = 3;
        e.tfinger.fingerId = id;
        e.tfinger.x = x / 1000.0f;
        e.tfinger.y = 1.0f - y / 600.0f;
        input->handleSdlEvent(e);
    }

    int statusChanges = 0;
};

// Searches the scene instead of asking the players, so a duplicate or a leftover character is
// counted too.
int liveCharacters() { return static_cast<int>(engine::findObjectsOfType<BaseCharacter>().size()); }

} // namespace

// A lone player has its team's whole half. The second one cuts it into bottom and top, which also
// changes the area of the player already seated, and each join raises one status change.
TEST_F(Seats, SecondPlayerOfATeamSplitsItsHalfAndLeavingGivesItBack) {
    Player* first = Players::createPlayer(0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->input->inputArea, InputArea::Left);
    EXPECT_EQ(statusChanges, 1);

    Player* second = Players::createPlayer(2);
    EXPECT_EQ(first->input->inputArea, InputArea::BottomLeft);
    EXPECT_EQ(second->input->inputArea, InputArea::TopLeft);
    EXPECT_EQ(statusChanges, 2);

    Player* blue = Players::createPlayer(1);
    EXPECT_EQ(blue->input->inputArea, InputArea::Right) << "the other team is not split";
    EXPECT_EQ(first->input->inputArea, InputArea::BottomLeft);

    // The area must grow back without any call on the first player; the blue player still counts
    // towards the total of 2.
    leave(second);
    EXPECT_EQ(first->input->inputArea, InputArea::Left);
    EXPECT_EQ(Teams::get(TeamID::red)->playerCount(), 1);
    EXPECT_EQ(Teams::getTotalPlayerCount(), 2);
}

TEST_F(Seats, SeatsPlayForTheirTeamUnderTheirSeatName) {
    Player* players[4];
    for (int i = 0; i < 4; ++i) {
        players[i] = Players::createPlayer(i);
        ASSERT_NE(players[i], nullptr);
        // Object names count from 1 while seats count from 0: seat 0 is "Player1".
        EXPECT_EQ(players[i]->gameObject().name(), "Player" + std::to_string(i + 1));
        EXPECT_EQ(players[i]->playerIndex(), i);
    }
    EXPECT_EQ(players[0]->myTeam()->id(), TeamID::red);
    EXPECT_EQ(players[2]->myTeam()->id(), TeamID::red);
    EXPECT_EQ(players[1]->myTeam()->id(), TeamID::blue);
    EXPECT_EQ(players[3]->myTeam()->id(), TeamID::blue);
    EXPECT_EQ(players[3]->input->inputArea, InputArea::TopRight);
    // Only seats 0 to 3 exist; an index past them yields null and no player.
    EXPECT_EQ(Players::createPlayer(4), nullptr);
}

TEST_F(Seats, HumansAndComputers) {
    EXPECT_FALSE(Teams::anyHumanPlaying());
    EXPECT_FALSE(Teams::areTeamsReadyToPlay());
    Player* red = Players::createPlayer(0);
    Player* blue = Players::createPlayer(1);
    red->setAiControlled(true);
    blue->setAiControlled(true);
    // One player on each side makes the teams ready even if both are computers; readiness and
    // human presence are separate questions.
    EXPECT_TRUE(Teams::areTeamsReadyToPlay());
    EXPECT_FALSE(Teams::anyHumanPlaying());
    EXPECT_FALSE(Teams::get(TeamID::red)->hasHumanPlayers());
    blue->setAiControlled(false);
    EXPECT_TRUE(Teams::anyHumanPlaying());
    EXPECT_TRUE(Teams::get(TeamID::blue)->hasHumanPlayers());
}

TEST_F(Seats, AiFlagRaisesOnceAndSwitchesTheAi) {
    Player* p = Players::createPlayer(1);
    int changes = 0;
    p->aiControlUsageChanged.add(this, [&changes] { ++changes; });
    ASSERT_NE(p->characterAI.get(), nullptr) << "every seat gets its AI with its character";
    // A new seat belongs to a person, so its AI exists but is switched off. Handing the seat over
    // enables that component instead of creating one.
    EXPECT_FALSE(p->characterAI->enabled());
    p->setAiControlled(true);
    EXPECT_EQ(changes, 1);
    EXPECT_TRUE(p->characterAI->enabled());
    EXPECT_TRUE(p->input->aiControlled);
}

TEST_F(Seats, TouchOnTheCornerTakesTheAiSeatBackForGood) {
    Player* p = Players::createPlayer(0); // alone: the left half, taken back from its bottom corner
    p->setAiControlled(true);
    enterPlay();
    // 126 frames, enough to get past the countdown; the seat's input is off until then.
    runSeconds(2.1f);
    ASSERT_TRUE(p->input->enabled());
    fingerDown(1, 400, 500); // inside the half, away from the corner
    frames(2);
    EXPECT_TRUE(p->aiControlled());
    fingerDown(2, 60, 60);
    // The first frame hands the seat over, and the touch counts as a press only in the frame after
    // it. Finger 1 is still down, as no release was sent.
    frames(1);
    EXPECT_FALSE(p->aiControlled());
    frames(1);
    EXPECT_TRUE(p->input->isPressed()) << "the human's touch now drives the seat";
    EXPECT_FALSE(p->characterAI->enabled());
}

TEST_F(Seats, CreatingTheCharacterTwiceMakesOne) {
    Player* p = Players::createPlayer(3);
    BaseCharacter* c = p->character();
    ASSERT_NE(c, nullptr);
    p->createCharacter();
    EXPECT_EQ(p->character(), c);
    EXPECT_EQ(liveCharacters(), 1);
    // The character's name uses the seat index as it is, unlike the player's object, which would
    // be "Player4" here.
    EXPECT_EQ(c->gameObject().name(), "PlayerCharacter3");
}

TEST_F(Seats, CharactersStartOnTheirSeatsMarker) {
    Player* p = Players::createPlayer(2);
    const PlayerSpawnPoint* marker = PlayerSpawner::getSpawnposition(2);
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(marker->playerTargetIndex, 2);
    // Compared exactly, which works because no frame has run since the character was placed.
    EXPECT_EQ(p->character()->transform().position(), marker->getSpawnPosition());
}

TEST_F(Seats, PlayerFollowsTheMatch) {
    Player* p = Players::createPlayer(0);
    enterPlay();
    BaseCharacter* c = p->character();
    ASSERT_NE(c, nullptr);
    EXPECT_FALSE(c->enabled()) << "still until kick-off";
    EXPECT_FALSE(p->input->enabled());
    runSeconds(2.1f);
    EXPECT_TRUE(c->enabled());
    EXPECT_TRUE(p->input->enabled());

    // Placing the ball in the goal box scores through the normal detection, which needs a frame to
    // notice it. The round then ends and the input goes off.
    ball()->setPosition(redCreditedGoal());
    frames(1);
    EXPECT_FALSE(p->input->enabled());

    quitToMenu();
    // Going back to the menu removes the character but keeps the player; the frame lets the
    // destruction complete.
    frames(1);
    EXPECT_EQ(p->character(), nullptr);
    EXPECT_EQ(liveCharacters(), 0);
    EXPECT_FALSE(p->input->enabled());
}

TEST_F(Seats, PauseOutsidePlayDoesNotHandTheControlsBackEarly) {
    Player* p = Players::createPlayer(0);
    enterPlay();
    // Only 30 frames, so the pause falls inside the countdown. Resuming must restore what held
    // before the pause, not simply switch the controls on.
    runSeconds(0.5f);
    pause();
    resume();
    EXPECT_FALSE(p->input->enabled()) << "the countdown is still running";
    EXPECT_FALSE(p->character()->enabled());
    runSeconds(2.0f);
    EXPECT_TRUE(p->input->enabled());
    // The same pause in open play does give the controls back, and at once: no frame runs between
    // these checks.
    pause();
    EXPECT_FALSE(p->input->enabled());
    resume();
    EXPECT_TRUE(p->input->enabled());
}

TEST_F(Seats, LeavingRemovesThePlayerItsCharacterAndItsPlace) {
    Player* p = Players::createPlayer(1);
    ASSERT_EQ(liveCharacters(), 1);
    // Joining has already raised a change, so leaving is measured against the count so far.
    const int before = statusChanges;
    leave(p);
    EXPECT_EQ(liveCharacters(), 0);
    EXPECT_EQ(Teams::get(TeamID::blue)->playerCount(), 0);
    EXPECT_EQ(statusChanges, before + 1);
}

class SpawnMarkers : public MatchWorld {
protected:
    // gtest constructs the fixture before it calls SetUp(), where the flag is read.
    SpawnMarkers() { withPitch = false; }
};

TEST_F(SpawnMarkers, FoundBySeatWhateverTheirOrder) {
    // Created out of order on purpose: a look-up by creation order would return marker 3 for seat
    // 0.
    for (int index : {3, 0, 2, 1}) {
        engine::GameObject* o = engine::createObject("Marker" + std::to_string(index));
        o->transform().setPosition({static_cast<float>(index), 0.0f, 0.0f});
        o->addComponent<PlayerSpawnPoint>()->playerTargetIndex = index;
    }
    // Markers made in code get their index after they registered: the look-up still finds them.
    for (int seat = 0; seat < 4; ++seat) {
        ASSERT_NE(PlayerSpawner::getSpawnposition(seat), nullptr);
        EXPECT_EQ(PlayerSpawner::getSpawnposition(seat)->playerTargetIndex, seat);
    }
    // Capturing starts just before the bad look-up, so the single error counted is the one for
    // seat 7, which has no marker.
    engine::log::LogCapture capture;
    EXPECT_EQ(PlayerSpawner::getSpawnposition(7), nullptr);
    EXPECT_EQ(capture.count(engine::log::Level::Error), 1);
}
