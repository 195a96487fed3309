// Dialogs: one outcome per showing, the back key routed to the open dialog and nowhere else,
// labels as icons where the atlas has them, the key-capture window's rules and the spinner.
#include "uikit/tests/KitFixture.h"

#include "app/BackStack.h"
#include "app/TutorialState.h"
#include "uikit/InputAndNoteDialogs.h"
#include "uikit/VelkorDialog.h"
#include "uikit/VelkorDialogInput.h"
#include "uikit/VelkorDialogNote.h"
#include "uikit/VelkorDialogUIRoot.h"
#include "uikit/VelkorDialogWait.h"
#include "uikit/VelkorKeyInputDialog.h"
#include "uikit/VelkorThreeButtonDialog.h"
#include "uikit/WaitSpinnerUI.h"

#include "engine/core/Log.h"
#include "engine/ui/UiLabel.h"
#include "engine/ui/UiTextField.h"

#include <gmock/gmock.h>

using ::testing::ElementsAre;
namespace Key = engine::input::Key;

namespace {

// Adds a back stack and a dialog root to the kit scene. Outcomes and bus events all land in the
// one list heard, so a single comparison checks what fired, in which order, and that nothing else
// did.
class Dialogs : public KitFixture {
protected:
    void SetUp() override {
        KitFixture::SetUp();
        engine::createObject("BackStack")->addComponent<BackStack>();
        dialogs = engine::createObject("Dialogs", &rootObject->transform());
        dialogs->addComponent<VelkorDialogUIRoot>();
        EventManager::StartListening(VelkorEvent::Back, &heard, [this] { heard.push_back("bus Back"); });
        // A screen whose state ignores the back key, so the bus's Back stays a plain trace.
        VelkorGame::goToState(AllStates::tutorialState, false, true);
        frames(1);
    }
    // Each open window is a direct child of the dialog root, and a window that is still shrinking
    // away counts too.
    int openWindows() const { return dialogs->transform().childCount(); }
    void escape() {
        key(SDLK_ESCAPE);
        seconds(BackStack::TAP_COOLDOWN + 0.1f); // the back key rests after each press
    }
    // A press of the mouse at a UI point (origin at the screen centre, y up).
    void click(glm::vec2 _ui) {
        // UI units equal pixels at this screen size, so only the origin moves and y flips: (-125,
        // -100) becomes pixel (515, 460).
        const int x = 640 + static_cast<int>(_ui.x);
        const int y = 360 - static_cast<int>(_ui.y);
        input->handleSdlEvent(engine::input::test::mouseMotion(x, y));
        input->handleSdlEvent(engine::input::test::mouseButton(true, x, y));
        // The press needs a frame of its own; press and release handled in the same frame would
        // not show the UI a held button.
        frames(1);
        input->handleSdlEvent(engine::input::test::mouseButton(false, x, y));
        frames(1);
    }
    // Keeps the input down for two frames, one more than key() does, so a dialog that reacts to a
    // held input as well as to a fresh press would be caught.
    void hold(const SDL_Event& _down, const SDL_Event& _up) {
        input->handleSdlEvent(_down);
        frames(2);
        input->handleSdlEvent(_up);
        frames(1);
    }
    // A template because the dialog types offer the same two events without this test relying on a
    // common base. The address of heard identifies the listener.
    template <class D>
    void record(D& _dialog) {
        _dialog.positiveEvent.add(&heard, [this] { heard.push_back("positive"); });
        _dialog.negativeEvent.add(&heard, [this] { heard.push_back("negative"); });
    }

    engine::GameObject* dialogs = nullptr;
};

TEST_F(Dialogs, TheBackKeyGivesExactlyTheNegativeOutcomeAndTheScreenBelowHearsNothing) {
    VelkorDialog quit("UI-Icon-Check", "UI-Icon-Cross");
    record(quit);
    quit.show("Quit", "Do you really want to quit?");
    EXPECT_EQ(BackStack::callbackCount(), 1);
    escape();
    // Had the key also reached the bus, "bus Back" would stand in this list too.
    EXPECT_THAT(heard, ElementsAre("negative"));
    EXPECT_EQ(BackStack::callbackCount(), 0);
    EXPECT_FALSE(quit.isOpen());
    // The outcome and the callback are settled at the key press; only the window itself lingers
    // for its closing animation.
    seconds(0.4f);
    EXPECT_EQ(openWindows(), 0) << "the window shrinks away and goes";
    escape();
    EXPECT_THAT(heard, ElementsAre("negative", "bus Back")) << "with the dialog gone the bus has the key again";
}

TEST_F(Dialogs, AClickOnTheWindowsButtonChoosesItsOutcome) {
    VelkorDialog confirm("UI-Icon-Check", "CANCEL");
    record(confirm);
    confirm.show("Reset", "Reset every setting?");
    seconds(0.5f); // popped in, the buttons' shared rest is over
    // The point lies on the left-hand button, the positive one. Before the wait above, the click
    // would fall into the buttons' rest and be ignored.
    click({-125, -100});
    EXPECT_THAT(heard, ElementsAre("positive"));
    EXPECT_EQ(BackStack::callbackCount(), 0);
}

TEST_F(Dialogs, IconNamesShowAsIconsAndOtherLabelsAsUpperCaseText) {
    VelkorDialog quit("UI-Icon-Check", "UI-Icon-Cross");
    quit.show("Quit", "Set float value");
    // The window exists only while the dialog shows, so the pointer is fetched again after the
    // second dialog opens below.
    VelkorDialogUI* w = quit.dialogUI.get();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->positiveIcon->gameObject().activeSelf());
    EXPECT_FALSE(w->positiveLabel->gameObject().activeSelf());
    // The icon's sprite takes the label string unchanged, while the title and description are
    // turned into upper case.
    EXPECT_EQ(w->negativeIcon->spriteName, "UI-Icon-Cross");
    EXPECT_EQ(w->titleLabel->text, "QUIT");
    EXPECT_EQ(w->descriptionLabel->text, "SET FLOAT VALUE");
    quit.confirmationCancelled();

    // The same slots now get a label that is no icon name: the icon object is switched off and the
    // text object on, the reverse of the first dialog.
    VelkorDialog confirm("OK", "CANCEL");
    confirm.show("Reset", "Sure?");
    w = confirm.dialogUI.get();
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE(w->negativeIcon->gameObject().activeSelf());
    EXPECT_TRUE(w->negativeLabel->gameObject().activeSelf());
    EXPECT_EQ(w->negativeLabel->text, "CANCEL");
}

TEST_F(Dialogs, OutcomesFollowTheStoredLabelsInOrder) {
    // With equal labels the positive one is compared first and wins. Both the negative button and
    // the back key pass on "YES", so each of them reports positive.
    VelkorDialog same("YES", "YES");
    record(same);
    same.show("Same", "Both buttons say yes");
    same.negativeInputHandler();
    // Showing again after an outcome also proves that a closed dialog can be used once more.
    same.show("Same", "Both buttons say yes");
    escape();
    EXPECT_THAT(heard, ElementsAre("positive", "positive"));

    struct Case {
        std::string pressed;
        std::string outcome;
    };
    // The pressed label is matched in order against the three stored ones. A text that matches
    // none ends as a cancel, so the dialog still closes with an outcome and its back callback
    // goes.
    for (const Case& c : {Case{"A", "positive"}, Case{"B", "negative"}, Case{"C", "cancel"}, Case{"other", "cancel"}}) {
        heard.clear();
        // A new dialog for each case keeps listeners from piling up, which would report one
        // outcome several times.
        VelkorThreeButtonDialog three("A", "B", "C");
        record(three);
        three.cancelEvent.add(&heard, [this] { heard.push_back("cancel"); });
        three.show("Three", "Pick");
        three.optionSelectedHandler(c.pressed);
        EXPECT_THAT(heard, ElementsAre(c.outcome)) << c.pressed;
        EXPECT_EQ(BackStack::callbackCount(), 0);
    }
}

// Showing a dialog that is already open used to push a second back callback: the first back
// press closed the dialog, and the stale one then swallowed every later press.
TEST_F(Dialogs, ShowingAnOpenDialogAgainPushesNoSecondBackCallback) {
    VelkorDialog quit("UI-Icon-Check", "UI-Icon-Cross");
    record(quit);
    quit.show("Quit", "Do you really want to quit?");
    quit.show("Quit", "Do you really want to quit?");
    EXPECT_EQ(BackStack::callbackCount(), 1);
    escape();
    EXPECT_THAT(heard, ElementsAre("negative"));
    // The second press is the real proof: a leftover callback would take it and "bus Back" would
    // be missing.
    escape();
    EXPECT_THAT(heard, ElementsAre("negative", "bus Back"));
}

TEST_F(Dialogs, AnOwnersDirectChoiceLeavesNoStaleBackCallback) {
    VelkorDialogNote note("UI-Icon-Check");
    note.dismissedEvent.add(&heard, [this] { heard.push_back("dismissed"); });
    note.show("Saved", "Settings saved");
    // The owner calls the outcome directly, without a button or the back key, so the dialog must
    // withdraw its back callback itself.
    note.confirmationOK();
    EXPECT_EQ(BackStack::callbackCount(), 0);
    escape();
    EXPECT_THAT(heard, ElementsAre("dismissed", "bus Back"));
}

TEST_F(Dialogs, AFrontEndThatGoesWhileOpenTakesItsWindowAndCallbackAlong) {
    {
        // The dialog object leaves its scope while the window is open. Its destructor has to take
        // back both the window and the callback, or the back stack would later call into a dead
        // object.
        VelkorDialog quit("UI-Icon-Check", "UI-Icon-Cross");
        quit.show("Quit", "Sure?");
    }
    // One frame is enough here, unlike after an ordinary outcome, because there is no closing
    // animation to wait for.
    frames(1);
    EXPECT_EQ(openWindows(), 0);
    escape();
    EXPECT_THAT(heard, ElementsAre("bus Back"));
}

// The input dialog used to return what its field's label showed, so OK on an empty field
// returned the hint text "Type here" as if the player had typed it.
TEST_F(Dialogs, TheInputDialogReturnsWhatWasTypedNeverItsPlaceholder) {
    VelkorDialogInput name("OK", "Cancel");
    std::vector<std::string> got;
    // This dialog's positive event carries the typed text, so record() with its argument-free
    // listeners does not fit.
    name.positiveEvent.add(&got, [&got](std::string _text) { got.push_back(_text); });
    name.show("Save as", "Name of the settings file");
    VelkorInputDialogUI* w = name.dialogUI.get();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->positiveLabel->text, "OK");
    EXPECT_EQ(w->negativeLabel->text, "CANCEL");
    frames(1);
    // The hint must really be on show, or the empty result below would prove nothing.
    ASSERT_TRUE(w->inputField->showingPlaceholder());
    name.positiveInputHandler();
    // An empty field still counts as an OK: the listener is called once, with an empty string.
    EXPECT_THAT(got, ElementsAre(""));
    frames(1);
    EXPECT_EQ(openWindows(), 0) << "the input window goes at once";

    name.show("Save as", "Name of the settings file");
    seconds(0.4f);
    // The click at pixel (640, 385) gives the field the focus; the text event that follows goes to
    // the focused field.
    click({0, -25});
    input->handleSdlEvent(engine::input::test::textInput("fast"));
    frames(1);
    name.positiveInputHandler();
    // The second showing starts from an empty field, so "fast" arrives without anything left over
    // from the first.
    EXPECT_THAT(got, ElementsAre("", "fast"));
}

TEST_F(Dialogs, AKeyDialogIgnoresKeysWhilePoppingInAndReportsOnlyTheFirstAfter) {
    VelkorKeyInputDialog rebind("UI-Icon-Check", "CANCEL");
    std::vector<int> keys;
    rebind.keycodeReceivedEvent.add(&keys, [&keys](int _key) { keys.push_back(_key); });
    rebind.show("Seat 1", "Press the new key");
    // This key takes two frames, about 0.03 s after the showing, and so falls well inside the
    // pop-in.
    key(SDLK_x);
    EXPECT_TRUE(keys.empty()) << "inside the 0.3 s pop-in";
    seconds(0.3f);
    // Q stays down for two frames but must be reported once. The first accepted key closes the
    // dialog, so Z afterwards finds no listener and the list keeps a single entry.
    hold(engine::input::test::keyEvent(true, SDLK_q), engine::input::test::keyEvent(false, SDLK_q));
    key(SDLK_z);
    EXPECT_THAT(keys, ElementsAre(Key::Q));
    EXPECT_EQ(BackStack::callbackCount(), 0);
}

// Key capture used to store whatever was held from the top of the code table down: the mouse
// click or pad press that opened it, or the back key itself as the new binding.
TEST_F(Dialogs, KeyCaptureSkipsPointerButtonsAndTheBackKeyCancels) {
    using namespace engine::input::test;
    VelkorKeyInputDialog rebind("UI-Icon-Check", "CANCEL");
    std::vector<int> keys;
    rebind.keycodeReceivedEvent.add(&keys, [&keys](int _key) { keys.push_back(_key); });
    rebind.negativeEvent.add(&heard, [this] { heard.push_back("negative"); });
    rebind.show("Seat 1", "Press the new key");
    // Waiting past the pop-in matters: otherwise the presses below would be ignored for being
    // early and not for being pointer or pad buttons.
    seconds(0.4f);
    const struct {
        const char* what;
        SDL_Event down, up;
    } pointers[] = {
        {"left mouse", mouseButton(true, 5, 5), mouseButton(false, 5, 5)},
        {"right mouse", mouseButton(true, 5, 5, SDL_BUTTON_RIGHT), mouseButton(false, 5, 5, SDL_BUTTON_RIGHT)},
        {"pad A", padButton(true, 2, SDL_CONTROLLER_BUTTON_A), padButton(false, 2, SDL_CONTROLLER_BUTTON_A)},
        {"pad d-pad", padButton(true, 2, SDL_CONTROLLER_BUTTON_DPAD_UP), padButton(false, 2, SDL_CONTROLLER_BUTTON_DPAD_UP)},
    };
    for (const auto& p : pointers) {
        // Each input is held for two frames, because capture may look at what is held and not just
        // at the moment of the press.
        hold(p.down, p.up);
        EXPECT_TRUE(keys.empty()) << p.what;
    }
    // Still open, so the inputs above were passed over and did not close the dialog unnoticed.
    EXPECT_TRUE(rebind.isOpen());
    // The back key is a keyboard key as well, so it has to be told apart from a new binding: it
    // ends the dialog as negative and stores nothing.
    escape();
    EXPECT_TRUE(keys.empty()) << "the back key is never stored";
    EXPECT_THAT(heard, ElementsAre("negative"));
    EXPECT_FALSE(rebind.isOpen());
}

TEST_F(Dialogs, ANonCancellableWaitIgnoresTheBackKeyUntilItsOwnerEndsIt) {
    // The second argument decides whether the player may cancel. With false the button row is
    // hidden and no outcome is tied to the back key.
    VelkorDialogWait wait("CANCEL", false);
    wait.finishedEvent.add(&heard, [this] { heard.push_back("finished"); });
    wait.cancelledEvent.add(&heard, [this] { heard.push_back("cancelled"); });
    wait.show("Loading", "Please wait");
    EXPECT_FALSE(wait.dialogUI->buttonRoot->activeSelf());
    // The dialog lets the key through, so the bus hears it, which is why "bus Back" comes first in
    // the list below.
    escape();
    EXPECT_TRUE(wait.isOpen());
    wait.setMessage("Almost there");
    EXPECT_EQ(wait.dialogUI->descriptionLabel->text, "ALMOST THERE");
    // Only the owner's call ends this wait, and it raises the finished event without the cancelled
    // one.
    wait.finish();
    EXPECT_THAT(heard, ElementsAre("bus Back", "finished"));

    heard.clear();
    // The same dialog with true: the button row shows, and the back key is consumed as a cancel,
    // so no "bus Back" appears.
    VelkorDialogWait cancellable("CANCEL", true);
    cancellable.cancelledEvent.add(&heard, [this] { heard.push_back("cancelled"); });
    cancellable.show("Loading", "Please wait");
    EXPECT_TRUE(cancellable.dialogUI->buttonRoot->activeSelf());
    escape();
    EXPECT_THAT(heard, ElementsAre("cancelled"));
    EXPECT_EQ(BackStack::callbackCount(), 0);
}

TEST_F(Dialogs, AListenerMayOpenTheNextDialogWhileTheOldOneShrinks) {
    VelkorDialog first("UI-Icon-Check", "UI-Icon-Cross");
    VelkorDialogNote second("UI-Icon-Check");
    // The listener runs in the middle of the first dialog's outcome, so the second opens before
    // the first has finished closing.
    first.positiveEvent.add(&heard, [&second] { second.show("Done", "All set"); });
    first.show("Go", "Go on?");
    seconds(0.4f);
    first.positiveInputHandler();
    EXPECT_TRUE(second.isOpen());
    EXPECT_EQ(openWindows(), 2) << "the old window is still shrinking";
    // The first dialog's callback is already gone and just the second's remains. If the old one
    // were removed later, it could take the new dialog's callback with it or stay behind.
    EXPECT_EQ(BackStack::callbackCount(), 1);
    seconds(0.4f);
    EXPECT_EQ(openWindows(), 1);
}

TEST_F(Dialogs, ASceneWithoutADialogRootShowsNothingAndSaysSo) {
    engine::destroy(dialogs);
    // A frame lets the destruction go through before the dialog looks for its root.
    frames(1);
    engine::log::LogCapture log;
    VelkorDialog quit("UI-Icon-Check", "UI-Icon-Cross");
    quit.show("Quit", "Sure?");
    // A failed showing has to leave no trace. A callback pushed without a window would swallow the
    // next back press with nothing on the screen to explain it.
    EXPECT_FALSE(quit.isOpen());
    EXPECT_EQ(BackStack::callbackCount(), 0);
    EXPECT_TRUE(log.contains("no dialog root"));
}

TEST_F(Dialogs, TheSpinnerFillsThenEmptiesOnRealTimeAlsoWhilePaused) {
    engine::GameObject* o = engine::createObject("Spinner", &rootObject->transform());
    auto* ring = o->addComponent<engine::UiSprite>();
    auto* spinner = o->addComponent<WaitSpinnerUI>();
    spinner->filledSprite = ring;
    spinner->durationSource = WaitSpinnerUI::SpinnerDurationSource::ResumeDelay;
    // The source of the duration was set after the component was added, so the object is switched
    // off and on to make the spinner read it on being enabled.
    o->setActive(false);
    o->setActive(true);
    EXPECT_FLOAT_EQ(spinner->duration, 1.3f);
    EXPECT_TRUE(ring->invert);
    engine::Time::setTimeScale(0.0f);
    // 39 frames are 0.65 s, half of the 1.3 s fill, so the ring stands at 0.5; the tolerance
    // allows about two frames.
    seconds(0.65f);
    EXPECT_NEAR(ring->fillAmount, 0.5f, 0.03f);
    // 81 frames in all, 1.35 s, just past the first 1.3 s: the ring has filled and begun to empty.
    // Turning invert over makes it empty in the direction it filled.
    seconds(0.7f);
    EXPECT_EQ(spinner->fillPhase, WaitSpinnerUI::FillPhase::Emptying);
    EXPECT_FALSE(ring->invert);
    // Another 81 frames bring the total to 2.7 s, past the full cycle of 2.6 s, so filling starts
    // again.
    seconds(1.35f);
    EXPECT_EQ(spinner->fillPhase, WaitSpinnerUI::FillPhase::Filling);
    EXPECT_TRUE(ring->invert);
}

// A tool screen's pair of dialogs: asked again while open, it either keeps the window (and what
// was typed) or opens a fresh one with the new texts; either way only the last ask hears OK.
TEST_F(Dialogs, AToolScreensDialogsKeepOrReopenAnOpenOneAndOnlyTheLastAskHearsOK) {
    using IfOpen = InputAndNoteDialogs::IfOpen;
    const struct {
        IfOpen ifOpen;
        const char* titleShown;
        const char* noteShown;
    } cases[] = {
        {IfOpen::keep, "FIRST", "NOT A NUMBER: A"},
        {IfOpen::reopen, "SECOND", "NOT A NUMBER: B"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.titleShown);
        InputAndNoteDialogs pair(*dialogs->getComponent<VelkorDialogUIRoot>(), c.ifOpen);
        std::vector<std::string> got;
        // Both requests are made before any answer. With keep the first window stays, with its
        // title; with reopen the second title replaces it. The callback of the first request is
        // dropped in both cases.
        pair.ask("First", "Type", [&got](std::string _text) { got.push_back("first " + _text); });
        pair.ask("Second", "Type", [&got](std::string _text) { got.push_back("second " + _text); });
        ASSERT_TRUE(pair.input() && pair.input()->isOpen());
        EXPECT_EQ(pair.input()->dialogUI->titleLabel->text, c.titleShown);
        // One callback even after reopening, so the replaced window has taken its own away.
        EXPECT_EQ(BackStack::callbackCount(), 1);
        pair.input()->dialogUI->inputField->setValue("7");
        pair.input()->positiveInputHandler();
        // The window's title and the receiver of the answer are separate matters: under keep the
        // title reads "FIRST" while the second request gets the 7.
        EXPECT_THAT(got, ElementsAre("second 7"));

        pair.error("Not a number: a");
        // The note follows the same rule: keep still shows a, reopen shows b.
        pair.error("Not a number: b");
        ASSERT_TRUE(pair.noteDialog() && pair.noteDialog()->isOpen());
        EXPECT_EQ(pair.noteDialog()->dialogUI->titleLabel->text, "ERROR");
        EXPECT_EQ(pair.noteDialog()->dialogUI->descriptionLabel->text, c.noteShown);
        EXPECT_EQ(BackStack::callbackCount(), 1);
        pair.noteDialog()->inputHandler();
        // Lets the closing animations end, so the next case starts with no windows left from this
        // one.
        seconds(0.5f);
        EXPECT_EQ(BackStack::callbackCount(), 0);
    }
    EXPECT_EQ(openWindows(), 0);
}

} // namespace
