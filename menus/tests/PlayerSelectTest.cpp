// The seat screen in the booted game, driven by keys, pads and clicks: seats join and leave, the
// background slides, the icon and the computer finger follow the seat, the play disc and the
// how-to-join texts take turns, and a team nobody joined stays empty. Photographs the screen in
// <build>/menus-pictures/seats-*.png to look at (skipped without GL).
#include "app/AllStates.h"
#include "app/BackStack.h"
#include "app/EventManager.h"
#include "app/GameInitialization.h"
#include "app/GameState.h"
#include "app/InitSceneLoader.h"
#include "app/VelkorGame.h"
#include "input/GamepadSeats.h"
#include "input/PlayerInput.h"
#include "match/GameController.h"
#include "match/Player.h"
#include "match/Teams.h"
#include "match/CharacterSelection.h"
#include "persistence/IntContainer.h"
#include "menus/AiFinger.h"
#include "menus/CharacterSelectionWidget.h"
#include "menus/ControllerLayoutTweak.h"
#include "menus/ControllerVisuals.h"
#include "menus/InstructionLabels.h"
#include "menus/PadButtonLabel.h"
#include "menus/PlayDiscTween.h"
#include "menus/PlayerButtonIcon.h"
#include "menus/PlayerSelectScript.h"
#include "menus/ScoreLabel.h"
#include "menus/ToggleAI.h"
#include "menus/tests/MenuPicture.h"
#include "uikit/ButtonBGTween.h"
#include "uikit/ButtonSubSprite.h"
#include "uikit/QuitPrompt.h"

#include "engine/core/Find.h"
#include "engine/core/Testing.h"
#include "engine/core/Transform.h"
#include "engine/core/Unattended.h"
#include "engine/input/tests/SdlEvents.h"
#include "engine/ui/UiLabel.h"
#include "engine/ui/UiPressArea.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include <string>

namespace {

// Indexed by seat from 0, so SEAT_KEYS[2] is Q, the key of the top-left seat.
constexpr SDL_Keycode SEAT_KEYS[4] = {SDLK_c, SDLK_n, SDLK_q, SDLK_i}; // the default bindings

// Drives the seat screen through the same keys, pads and clicks a player uses, and reads the
// result from the seats' own components. Seats are numbered from 0 in all its helpers.
class SeatScreen : public MenuPicture {
protected:
    void SetUp() override {
        MenuPicture::SetUp();
        GameInitialization::gameStartCountData->data = 2; // a returning player: no first-run tutorial
    }
    static GameStateID state() { return VelkorGame::Instance()->currentState()->id(); }
    // Lets tests name a state by its id; the base class waits for it by name. The default of 90
    // frames is a second and a half at 60 a second.
    bool reach(GameStateID _state, int _frames = 90) { return MenuPicture::reach(gameStateName(_state), _frames); }
    static PlayerSelectScript& seat(int _index) {
        PlayerSelectScript* s = PlayerSelectScript::ofSeat(_index);
        EXPECT_NE(s, nullptr) << "the menu scene has seat " << _index;
        return *s;
    }
    // Finds a component anywhere below the seat, so tests need not know which child carries the
    // switch, the finger or the label.
    template <class T>
    static T& part(int _index) {
        T* t = seat(_index).gameObject().getComponentInChildren<T>(true);
        EXPECT_NE(t, nullptr);
        return *t;
    }
    // How far the seat's background has slid in: 0 for an empty seat at rest, 1 for a taken one,
    // and values between while it moves.
    static float background(int _index) { return part<ButtonBGTween>(_index).currentValue; }
    // A click on the seat's PERSON / COMPUTER switch, which sits under the name toward the middle.
    void clickSwitch(int _index) {
        // Uses the position the switch has at this moment, cut to whole points. A seat that has
        // just been joined needs some frames first, because its switch pops in.
        const glm::vec3 at = part<ToggleAI>(_index).toggleContainer->transform().position();
        click(static_cast<int>(at.x), static_cast<int>(at.y));
    }
    // The name of the icon object on show, such as "Empty", "Human", "AI" or "Forward". It is an
    // empty string when there is no icon or it is inactive, which matches none of the names the
    // tests expect.
    static std::string shownIcon(int _index) {
        const engine::GameObject* icon = part<PlayerButtonIcon>(_index).currentIcon.get();
        return icon && icon->activeSelf() ? icon->name() : "";
    }
    static std::string name(int _index) { return part<ControllerVisuals>(_index).label->text; }
    // Where seat i's control sits on the 1280 x 720 screen (UI points, origin in the middle).
    static glm::ivec2 seatPoint(int _index) {
        // Even seats are on the left and odd ones on the right; 2 and 3 are at the top. Seat 3
        // gives (480, 280), the top right, on a screen that reaches 640 to the side and 360 up
        // from the middle.
        const int x = _index % 2 == 0 ? -480 : 480;
        const int y = _index >= 2 ? 280 : -280;
        return {x, y};
    }
    // "in" measures to the place where the finger hovers pulled back, any other marker to its
    // place off screen. Wrapping the literal in std::string compares the characters and not the
    // two pointers.
    static float fingerDistanceTo(int _index, const char* _marker) {
        const AiFinger& finger = part<AiFinger>(_index);
        const engine::GameObject* marker = _marker == std::string("in") ? finger.inPositionPulledBack.get()
                                                                          : finger.outPosition.get();
        return glm::length(finger.moveTransform->transform().position() - marker->transform().position());
    }
    // The flag alone does not tell whether the disc has finished growing, so its scale must have
    // arrived as well. While the disc is still popping in this is false.
    static bool discShown() {
        const auto* disc = engine::findObjectOfType<PlayDiscTween>();
        return disc && disc->isDiscShown && disc->transform().localScale().x > 0.99f;
    }
    // The height of the how-to-join texts: 0 at rest on screen, above 300 when they have left over
    // the top. Without any labels it gives -1, which fails both kinds of check.
    static float instructionY() {
        const auto labels = engine::findObjectsOfType<InstructionLabels>(true);
        return labels.empty() ? -1.0f : labels.front()->labelRightObject->transform().localPosition().y;
    }
};

} // namespace

TEST_F(SeatScreen, EachSeatKeyJoinsItsSeatAndAQuickSecondPressLeavesAgain) {
    // Seats alternate between the teams from left to right: 0 and 2 on the left are red, 1 and 3
    // on the right are blue.
    const TeamID teams[4] = {TeamID::red, TeamID::blue, TeamID::red, TeamID::blue};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE("seat " + std::to_string(i));
        EXPECT_EQ(name(i), "Empty");
        EXPECT_EQ(shownIcon(i), "Empty");
        key(SEAT_KEYS[i]);
        Player* p = seat(i).player();
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->playerIndex(), i);
        EXPECT_EQ(p->myTeam()->id(), teams[i]);
        EXPECT_NE(p->character(), nullptr) << "a joined seat stands on the pitch";
        EXPECT_EQ(shownIcon(i), "Human");
        EXPECT_EQ(p->gameObject().name(), "Player" + std::to_string(i + 1));
        EXPECT_EQ(name(i), "Player " + std::to_string(i + 1)) << "the object's name, its number apart";
        // Strictly between 0 and 1 proves that the slide has begun and is not over, so the next
        // press catches the seat in the middle of its movement.
        EXPECT_GT(background(i), 0.0f) << "sliding in";
        EXPECT_LT(background(i), 1.0f);
        key(SEAT_KEYS[i]); // again at once: gone, and the background slides out again
        EXPECT_EQ(seat(i).player(), nullptr);
        EXPECT_EQ(name(i), "Empty");
        frames(30);
        // Exactly 0, not nearly: half a second later the interrupted slide must have gone all the
        // way back.
        EXPECT_EQ(background(i), 0.0f);
    }
    frames(2);
    EXPECT_EQ(Teams::getTotalPlayerCount(), 0);
    EXPECT_EQ(state(), GameStateID::PreGame) << "joining never starts the match";
}

// The space goes between a name and the digits at its end. The edge cases stay as they are: a name
// that already has its space, one without digits, one of digits only, where there is no name to
// part them from, and the empty one.
TEST(SeatName, ANumberAtTheEndOfTheNameStandsApart) {
    const struct {
        const char* object;
        const char* shown;
    } cases[] = {{"Player1", "Player 1"}, {"Player12", "Player 12"}, {"Player 3", "Player 3"},
                 {"Keeper", "Keeper"},    {"42", "42"},              {"", ""}};
    for (const auto& c : cases) {
        EXPECT_EQ(ControllerVisuals::shownName(c.object), c.shown) << c.object;
    }
}

TEST_F(SeatScreen, AClickOnTheSeatJoinsItAndTheSeatShowsItsKey) {
    // Seat 3 is the one at the top right, so the key it shows further down must be I.
    const glm::ivec2 at = seatPoint(3);
    click(at.x, at.y);
    ASSERT_NE(seat(3).player(), nullptr);
    frames(30);
    EXPECT_EQ(background(3), 1.0f);
    const engine::GameObject* key = seat(3).gameObject().findChild("Key");
    ASSERT_NE(key, nullptr);
    EXPECT_EQ(key->getComponent<engine::UiLabel>()->text, "I");
    // More than half a second lies between the two clicks, so leaving does not depend on a quick
    // second press.
    click(at.x, at.y);
    EXPECT_EQ(seat(3).player(), nullptr);
}

TEST_F(SeatScreen, APadTakesTheLowestFreeSeatJoinsItAndTheSeatShowsThePad) {
    key(SDLK_c); // seat 1 is taken from the keyboard: the first pad goes to the next free seat
    pad(40, SDL_CONTROLLER_BUTTON_A);
    // The pad sends its events under 40, but the seat keeps the pad's index 0, and the badge
    // counts from 1 and shows "PAD 1".
    EXPECT_EQ(GamepadSeats::padOf(1), 0);
    ASSERT_NE(seat(1).player(), nullptr) << "the claiming press joins too";
    const PadButtonLabel& label = part<PadButtonLabel>(1);
    EXPECT_EQ(label.label->text, "PAD 1 A");
    EXPECT_TRUE(label.container->activeSelf());
    EXPECT_FALSE(part<PadButtonLabel>(0).container->activeSelf()) << "no pad, no badge";

    pad(40, SDL_CONTROLLER_BUTTON_X); // any playing button of the seat's pad
    EXPECT_EQ(seat(1).player(), nullptr) << "and the pad leaves again";
    // Pressed while seat 1 is empty again, so a Start that counted as a seat button would show up
    // as a new player there.
    pad(40, SDL_CONTROLLER_BUTTON_START);
    EXPECT_EQ(seat(1).player(), nullptr) << "Start is not a seat button";
    // Play needs at least one player, so this rests on seat 0, which the C key took at the
    // beginning.
    EXPECT_TRUE(reach(GameStateID::Play)) << "it presses the play disc: the first seat is still taken";
}

TEST_F(SeatScreen, TheComputerSwitchBringsTheFingerWhichPressesWithTheComputer) {
    key(SDLK_q);
    Player* p = seat(2).player();
    ASSERT_NE(p, nullptr);
    // Gives the switch time to pop in, as clickSwitch aims at the place where it is now.
    frames(20);
    ToggleAI& toggle = part<ToggleAI>(2);
    ASSERT_TRUE(toggle.toggleContainer->activeInHierarchy()) << "a taken seat shows its switch";
    clickSwitch(2);
    ASSERT_TRUE(p->aiControlled());
    EXPECT_EQ(shownIcon(2), "AI");
    EXPECT_TRUE(part<AiFinger>(2).isIn());
    frames(30);
    // The finger has 30 frames to travel; isIn() is already true before it has arrived, so the
    // distance is checked on its own.
    EXPECT_LT(fingerDistanceTo(2, "in"), 1.0f) << "hovering over the seat's button";
    photo("seats-computer");

    // The computer's presses reach the finger and the picture through the seat's input events.
    p->input->checkState(true);
    // No frame runs between checkState and these checks, so the press has to reach the finger and
    // the picture within the call itself.
    EXPECT_EQ(part<AiFinger>(2).targetScale, AiFinger::SCALE_PRESSED);
    EXPECT_TRUE(seat(2).gameObject().findChild("Button/Pressed")->activeSelf());
    p->input->checkState(false);
    EXPECT_FALSE(seat(2).gameObject().findChild("Button/Pressed")->activeSelf());

    frames(10);
    clickSwitch(2);
    EXPECT_FALSE(p->aiControlled());
    EXPECT_EQ(shownIcon(2), "Human");
    EXPECT_FALSE(part<AiFinger>(2).isIn());
    frames(30);
    // Turning the computer off sends the finger the other way, so it is now measured against the
    // out position.
    EXPECT_LT(fingerDistanceTo(2, "out"), 1.0f) << "back off screen";
}

TEST_F(SeatScreen, EverySeatsComputerSwitchHandsItToTheComputerAndBackWithoutLeaving) {
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        key(SEAT_KEYS[i]);
        Player* p = seat(i).player();
        ASSERT_NE(p, nullptr);
        frames(20);
        clickSwitch(i);
        // A click on the seat itself would take the player out. Finding the same Player object
        // shows that the click was taken by the switch alone, and the second click below has to
        // pass the same check.
        ASSERT_EQ(seat(i).player(), p) << "a click on the switch keeps the seat";
        EXPECT_TRUE(p->aiControlled());
        frames(10);
        clickSwitch(i);
        ASSERT_EQ(seat(i).player(), p);
        EXPECT_FALSE(p->aiControlled());
    }
}

TEST_F(SeatScreen, ASeatJoinedJustBeforePlayShowsNoComputerSwitchInTheMatch) {
    key(SDLK_c);
    // No frames are run by the test between joining and starting, so the change to Play meets the
    // switch before its pop-in is over.
    key(SDLK_RETURN); // at once, while the switch is still popping in
    ASSERT_TRUE(reach(GameStateID::Play));
    // A full second, so that a pop-in that went on into the match would have time to finish and be
    // seen.
    frames(60);
    const ToggleAI& toggle = part<ToggleAI>(0);
    // The switch counts as gone when it is inactive or when it has shrunk to nothing. Either is
    // enough, so both are read.
    const bool shown = toggle.toggleContainer->activeInHierarchy() &&
                       toggle.tweener->transform().localScale().x > 0.01f;
    EXPECT_FALSE(shown) << "the switch belongs to the seat screen";
}

TEST_F(SeatScreen, TheDiscComesWithTheFirstPlayerAndTheTextsWithTheLast) {
    frames(30);
    EXPECT_FALSE(discShown());
    // The texts and the disc are opposites: the texts stand at 0 while no seat is taken, and the
    // disc is shown as soon as one is.
    EXPECT_EQ(instructionY(), 0.0f) << "nobody joined: the how-to-join texts are in";
    photo("seats-empty");
    key(SDLK_n);
    frames(30);
    EXPECT_TRUE(discShown());
    EXPECT_GT(instructionY(), 300.0f) << "gone above the top edge";
    key(SDLK_i);
    frames(30);
    photo("seats-two");
    // Seat 1 leaves first although it joined first; seat 3 alone must keep the disc on screen and
    // the texts away.
    key(SDLK_n);
    frames(30);
    EXPECT_TRUE(discShown()) << "one player is still enough";
    key(SDLK_i);
    frames(30);
    EXPECT_FALSE(discShown());
    EXPECT_EQ(instructionY(), 0.0f);
}

TEST_F(SeatScreen, PlayNeedsAPlayerAndATeamNobodyJoinedStaysEmpty) {
    // Both play keys are tried with no seat taken. The 20 frames give a wrongly started change of
    // state time to show.
    for (SDL_Keycode play : {SDLK_RETURN, SDLK_SPACE}) {
        key(play);
        frames(20);
        EXPECT_EQ(state(), GameStateID::PreGame);
    }
    click(0, 10); // the disc is away, its place takes nothing
    frames(20);
    EXPECT_EQ(state(), GameStateID::PreGame);
    // Seats 0 and 2 both belong to red, so blue has nobody, and the counts after the start must be
    // 2 and 0.
    key(SDLK_c);
    key(SDLK_q);
    frames(20);
    // The same point that did nothing before now starts the match, because the disc has come in
    // with the first player.
    click(0, 10); // the play disc
    ASSERT_TRUE(reach(GameStateID::Play));
    EXPECT_TRUE(GameController::ingameRunning());
    EXPECT_EQ(Teams::get(TeamID::red)->playerCount(), 2);
    EXPECT_EQ(Teams::get(TeamID::blue)->playerCount(), 0) << "no computer fills an empty team";
    EXPECT_FALSE(seat(1).gameObject().activeSelf()) << "empty seats leave the match screen";
    EXPECT_TRUE(seat(0).gameObject().activeSelf());
    // The same seat showed "Human" before the match; in play the icon tells the player's role
    // instead.
    EXPECT_EQ(shownIcon(0), "Forward") << "a person's seat in a match";
}

TEST_F(SeatScreen, BackInTheMenusTheSeatedPlayersStandOnThePitchAgain) {
    key(SDLK_c);
    key(SDLK_n);
    key(SDLK_RETURN);
    ASSERT_TRUE(reach(GameStateID::Play));
    frames(60);
    // Going back during a match opens the pause screen, which is the way to the menus from here.
    back();
    ASSERT_TRUE(reach(GameStateID::Pause));
    EventManager::TriggerEvent(VelkorEvent::PreGame); // the pause screen's menu button
    ASSERT_TRUE(reach(GameStateID::PreGame));
    frames(2);
    // The players must still be in their seats, and each needs a character on the pitch, active
    // controls and the icon of the seat screen instead of that of the match.
    for (int i : {0, 1}) {
        ASSERT_NE(seat(i).player(), nullptr);
        EXPECT_NE(seat(i).player()->character(), nullptr) << i;
        EXPECT_TRUE(seat(i).gameObject().activeSelf());
        EXPECT_EQ(shownIcon(i), "Human");
    }
    EXPECT_TRUE(seat(2).gameObject().activeSelf()) << "the empty seats are back as well";
}

TEST_F(SeatScreen, KeysChangeNoSeatWhileTheQuitPromptIsOpen) {
    // On the seat screen, going back opens the quit prompt. Everything after this must stop at it.
    back();
    ASSERT_NE(QuitPrompt::current(), nullptr);
    key(SDLK_c);
    EXPECT_EQ(seat(0).player(), nullptr);
    pad(3, SDL_CONTROLLER_BUTTON_A);
    // -1 means that no pad holds the seat. A pad's first press claims the lowest free seat, which
    // would be seat 0, so the prompt has to hold back the claim as well as the joining.
    EXPECT_EQ(GamepadSeats::padOf(0), -1);
}

TEST_F(SeatScreen, TheKeyBindingScreenShowsEverySeatAsTakenUntilItCloses) {
    // One taken seat and three empty ones, so that closing the screen must bring back two
    // different looks and not one for all.
    key(SDLK_c);
    frames(30);
    EventManager::TriggerEvent(VelkorEvent::Options);
    ASSERT_TRUE(reach(GameStateID::Options));
    frames(20);
    EventManager::TriggerEvent(VelkorEvent::Keybinding);
    ASSERT_TRUE(reach(GameStateID::KeybindState));
    frames(30);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(background(i), 1.0f) << i;
        EXPECT_EQ(shownIcon(i), "Human") << i;
        // The collider is what takes clicks on the seat, so it is switched off here and must be on
        // again for the empty seats afterwards.
        EXPECT_FALSE(seat(i).m_collider->enabled()) << "no joining while keys are bound";
    }
    // This leads back to the options and not to the seat screen, so the seats must have their real
    // state again by then.
    EventManager::TriggerEvent(VelkorEvent::Back);
    ASSERT_TRUE(reach(GameStateID::Options));
    frames(30);
    EXPECT_EQ(background(0), 1.0f) << "the taken seat stays";
    EXPECT_EQ(shownIcon(0), "Human");
    for (int i = 1; i < 4; ++i) {
        EXPECT_EQ(background(i), 0.0f) << i;
        EXPECT_EQ(shownIcon(i), "Empty") << i;
        EXPECT_TRUE(seat(i).m_collider->enabled());
    }
}

namespace {

// The same fixture on a 4:3 screen. The UI stays 720 points high, so it is 720 * 4 / 3 = 960 wide,
// and the edges lie 480 from the middle instead of 640. seatPoint() is worked out for the wide
// screen, so tests here join seats by key.
class SeatScreen4x3 : public SeatScreen {
protected:
    glm::ivec2 screenSize() const override { return {1024, 768}; }
};

} // namespace

TEST_F(SeatScreen4x3, EverySeatControlFitsOnANarrowerScreen) {
    key(SDLK_c);
    key(SDLK_i);
    frames(40);
    photo("seats-two-1024x768");
    for (int i = 0; i < 4; ++i) {
        const auto* w = seat(i).gameObject().getComponent<engine::UiWidget>();
        // The seat's bounds in UI points from the middle. Each edge is checked on its own, so a
        // failure tells which side the control sticks out of.
        const engine::Rect r = w->rootBounds();
        EXPECT_GE(r.x, -480.0f) << i;
        EXPECT_LE(r.x + r.width, 480.0f) << i;
        EXPECT_GE(r.y, -360.0f) << i;
        EXPECT_LE(r.y + r.height, 360.0f) << i;
    }
    // The key-binding screen shows all seats as taken, which gives a second picture of the narrow
    // layout with every control filled.
    EventManager::TriggerEvent(VelkorEvent::Options);
    ASSERT_TRUE(reach(GameStateID::Options));
    frames(20);
    EventManager::TriggerEvent(VelkorEvent::Keybinding);
    ASSERT_TRUE(reach(GameStateID::KeybindState));
    frames(30);
    photo("seats-keys-1024x768");
}

TEST_F(SeatScreen, NobodyWatchingTheComputersPressesSwapNoSeatPictures) {
    key(SDLK_q);
    Player* p = seat(2).player();
    ASSERT_NE(p, nullptr);
    frames(20);
    const engine::GameObject* pressed = seat(2).gameObject().findChild("Button/Pressed");
    ASSERT_NE(pressed, nullptr);
    // The switch holds for the whole process, so the picture's state is kept in a variable and the
    // switch is set back before anything is checked.
    engine::Unattended::set(true);
    p->input->checkState(true);
    const bool shownUnattended = pressed->activeSelf();
    engine::Unattended::set(false);
    EXPECT_FALSE(shownUnattended);
    // The input is still held from the unattended press. Letting it go first makes the next call a
    // new press, which has to show.
    p->input->checkState(false);
    p->input->checkState(true);
    EXPECT_TRUE(pressed->activeSelf()) << "watched again, a press shows";
}

TEST_F(SeatScreen, ASeatBuiltWhileItsPlayerHoldsTheButtonShowsItPressedAtOnce) {
    key(SDLK_c);
    Player* p = seat(0).player();
    ASSERT_NE(p, nullptr);
    // The button goes down before the look exists, so its picture cannot learn of the press from
    // an event and has to read the current state when it starts.
    p->input->checkState(true);
    engine::GameObject* look = engine::createObject("Look", &seat(0).transform());
    // Kept inactive until its children and components are all in place, so that setActive(true)
    // below starts a complete look while the button is held.
    look->setActive(false);
    engine::GameObject* button = engine::createObject("Button", &look->transform());
    engine::createObject("Released", &button->transform());
    engine::GameObject* pressed = engine::createObject("Pressed", &button->transform());
    button->addComponent<ButtonSubSprite>();
    look->addComponent<ControllerVisuals>();
    look->setActive(true);
    frames(1);
    EXPECT_TRUE(pressed->activeSelf());
    // The release arrives as an event, so the new look must also follow the input after its start
    // and not only read it once.
    p->input->checkState(false);
    EXPECT_FALSE(pressed->activeSelf());
}

TEST_F(SeatScreen, TheHowToJoinTextsComeInAFifthOfASecondAfterTheSplash) {
    // The fixture stops in the frame the splash went: the texts wait 0.2 s, then take 0.2 s.
    EXPECT_GT(instructionY(), 300.0f) << "still above the top edge";
    // Ten frames are 0.17 s, inside the wait of 0.2 s. With the 20 below it makes 0.5 s, past the
    // 0.4 s at which the texts are in place.
    frames(10);
    EXPECT_GT(instructionY(), 300.0f) << "a sixth of a second later, still waiting";
    frames(20);
    EXPECT_EQ(instructionY(), 0.0f);
}

TEST_F(SeatScreen, InAMatchTheTopSeatsMakeRoomForTheScoresAndComeBackAfter) {
    // All four seats are filled, because empty ones leave the match screen and could not cover a
    // score.
    for (SDL_Keycode k : SEAT_KEYS) {
        key(k);
    }
    auto bounds = [](int _seat) { return seat(_seat).gameObject().getComponent<engine::UiWidget>()->rootBounds(); };
    // Taken before the match starts; the last check compares the seat's x with it.
    const engine::Rect before = bounds(2);
    key(SDLK_RETURN);
    ASSERT_TRUE(reach(GameStateID::Play));
    // Three seconds, so that the seats and the scores have come to rest before their boxes are
    // compared.
    frames(60 * 3);
    photo("seats-match-four");
    const ScoreLabel* scores = engine::findObjectOfType<ScoreLabel>();
    ASSERT_NE(scores, nullptr) << "the match screen shows the score";
    for (int i : {2, 3}) {
        const engine::Rect seatBox = bounds(i);
        for (const engine::UiLabel* label : {scores->labelTeam1.get(), scores->labelTeam2.get()}) {
            const engine::Rect s = label->rootBounds();
            // Two boxes are apart when one ends before the other begins in x or in y; sharing an
            // edge still counts as apart. A seat from 300 with width 200 ends at 500 and clears a
            // score that starts at 500.
            const bool apart = seatBox.x + seatBox.width <= s.x || s.x + s.width <= seatBox.x ||
                               seatBox.y + seatBox.height <= s.y || s.y + s.height <= seatBox.y;
            EXPECT_TRUE(apart) << "seat " << i << " covers a score";
        }
    }
    back();
    ASSERT_TRUE(reach(GameStateID::Pause));
    EventManager::TriggerEvent(VelkorEvent::PreGame);
    ASSERT_TRUE(reach(GameStateID::PreGame));
    frames(2);
    EXPECT_EQ(bounds(2).x, before.x) << "back in its corner";
}

TEST(SeatLayout, TheRoundButtonKeepsItsShareOfTheCardWhateverTheCardsSize) {
    engine::testing::TestEngine eng;
    engine::GameObject* card = engine::createObject("Card");
    auto* visual = card->addComponent<engine::UiWidget>();
    engine::GameObject* circleObject = engine::createObject("Circle", &card->transform());
    auto* circle = circleObject->addComponent<engine::UiWidget>();
    auto* tweak = card->addComponent<ControllerLayoutTweak>();
    tweak->visual = visual;
    tweak->circle = circle;
    // Share and offset are fractions of the card's width; the offset runs from the card's centre
    // to the circle's, and a negative one puts the circle on the left.
    struct Case {
        float cardWidth, share, offset;
        float size, centre; // expected circle width and centre x from the card's centre
    };
    // First row: 280 * 0.3 = 84 for the width and 280 * -0.3143 = -88 for the centre. The second
    // doubles the card and with it both results; the last mirrors the first.
    const Case cases[] = {{280, 0.3f, -0.3143f, 84, -88}, {560, 0.3f, -0.3143f, 168, -176}, {300, 0.25f, 0.0f, 75, 0},
                          {280, 0.3f, 0.3143f, 84, 88}};
    for (const Case& c : cases) {
        visual->setSize(c.cardWidth, 120);
        tweak->circleRelativeToVisual = c.share;
        tweak->circleRelativeOffsetFromCenter = c.offset;
        tweak->apply();
        EXPECT_NEAR(circle->width, c.size, 1.0f) << c.cardWidth;
        // The card's height stays 120 in all cases, yet the circle's height follows the width,
        // which keeps it round.
        EXPECT_NEAR(circle->height, c.size, 1.0f) << c.cardWidth;
        EXPECT_NEAR(circle->transform().localPosition().x, c.centre, 1.0f) << c.cardWidth;
        // The way back: the fractions are worked out again from the circle as it stands, so 84 /
        // 280 must give 0.3. It needs the apply() before it, which put the circle there.
        tweak->readCurrentRelativeOffsets();
        EXPECT_NEAR(tweak->circleRelativeToVisual, c.size / c.cardWidth, 0.01f);
        EXPECT_NEAR(tweak->circleRelativeOffsetFromCenter, c.centre / c.cardWidth, 0.01f);
    }
}

TEST(SeatLayout, TheCharacterButtonStepsThroughTheCharactersOnOffer) {
    engine::testing::TestEngine eng;
    // The selection is static and outlives this test's engine, so the list is kept here and put
    // back at the end for the tests that follow in the same process.
    const std::vector<std::string> saved = CharacterSelection::characters;
    CharacterSelection::characters = {"Characters/Bumper", "Characters/Other"};
    CharacterSelection::index = 0;
    CharacterSelection::currentCharacter = "Characters/Bumper";
    engine::GameObject* o = engine::createObject("Character");
    auto* label = o->addComponent<engine::UiLabel>();
    auto* widget = o->addComponent<CharacterSelectionWidget>();
    // Adding the widget is enough to fill the label; no press and no frame is needed.
    EXPECT_EQ(label->text, "Characters/Bumper");
    widget->Ui_press();
    EXPECT_EQ(label->text, "Characters/Other");
    // With two characters the second press steps from index 1 past the end and must come back to
    // 0.
    widget->Ui_press();
    EXPECT_EQ(label->text, "Characters/Bumper") << "wraps";
    CharacterSelection::characters = saved;
    CharacterSelection::index = 0;
    // List, index and current character belong together, so all three are put back. front() needs
    // the saved list to hold at least one character.
    CharacterSelection::currentCharacter = saved.front();
}
