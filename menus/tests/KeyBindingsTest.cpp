// The key-binding screen: capture a key for a seat, labels follow, a key taken from another seat
// is swapped, cancel changes nothing, and a binding is there after a restart.
#include "engine/core/tests/CaseFolder.h"
#include "uikit/tests/KitFixture.h"

#include "app/BackStack.h"
#include "input/TouchAreas.h"
#include "menus/IconOrKeyLabel.h"
#include "menus/InputKeyLabel.h"
#include "menus/KeybindingCustomizer.h"
#include "uikit/VelkorDialogUIRoot.h"

#include "engine/core/DataFolder.h"
#include "engine/core/Log.h"
#include "engine/ui/UiLabel.h"

#include <array>
#include <filesystem>

namespace Key = engine::input::Key;

namespace {

// Runs the screen on a data folder of its own for each test, so saved bindings can be checked
// across a restart without touching other tests.
class KeyBindings : public KitFixture {
protected:
    void SetUp() override {
        folder = engine::testing::caseFolder(BUMPBALL_TEST_TMP);
        // The folder has to be in place before the kit starts, so that whatever is loaded or saved
        // from then on uses it.
        engine::testing::useAsFreshDataFolder(folder);
        KitFixture::SetUp();
        build();
    }
    void TearDown() override {
        // The kit closes while the test folder still applies; only then does the data path go
        // back.
        KitFixture::TearDown();
        engine::app::resetPersistentDataPath();
        engine::log::setEchoToStderr(true);
    }

    // The screen: the dialog root, the customizer and a key label per seat.
    void build() {
        engine::createObject("BackStack")->addComponent<BackStack>();
        dialogs = engine::createObject("Dialogs", &rootObject->transform());
        dialogs->addComponent<VelkorDialogUIRoot>();
        customizer = engine::createObject("Key bindings")->addComponent<KeybindingCustomizer>();
        for (int seat = 0; seat < 4; ++seat) {
            engine::GameObject* o = engine::createObject("Seat key", &rootObject->transform());
            labels[static_cast<std::size_t>(seat)] = o->addComponent<engine::UiLabel>();
            o->addComponent<InputKeyLabel>()->playerIndex = seat;
        }
        frames(1);
    }
    // The game closing and starting again on the same data folder.
    void restart() {
        // Calls the KitFixture versions, not this class's own: SetUp here would ask for a fresh
        // data folder and lose the bindings that the restart should find. build then replaces the
        // old object pointers, which must not be used after the teardown.
        KitFixture::TearDown();
        KitFixture::SetUp();
        build();
    }
    // Joins the four labels in seat order, so the default keys read "C N Q I" and one comparison
    // covers every seat.
    std::string shownKeys() const {
        std::string out;
        for (const engine::UiLabel* l : labels) {
            out += (out.empty() ? "" : " ") + l->text;
        }
        return out;
    }
    void press(SDL_Keycode _sym) {
        seconds(0.35f); // the dialog takes keys once it has popped in
        input->handleSdlEvent(engine::input::test::keyEvent(true, _sym));
        // The key stays down for two frames before its release, and one more frame lets the labels
        // settle.
        frames(2);
        input->handleSdlEvent(engine::input::test::keyEvent(false, _sym));
        frames(1);
    }
    // Counts the children of the dialog root. The seat labels hang under rootObject instead, so
    // they are not counted.
    int openWindows() const { return dialogs->transform().childCount(); }

    std::filesystem::path folder;
    engine::GameObject* dialogs = nullptr;
    KeybindingCustomizer* customizer = nullptr;
    std::array<engine::UiLabel*, 4> labels{};
};

} // namespace

// Seats count from 0: odd ones are on the right, and 2 and 3 are at the top.
TEST(KeyBindingMessages, EachSeatIsNamedByItsCorner) {
    EXPECT_EQ(KeybindingCustomizer::seatMessage(0), "SELECT A KEY FOR\nBOTTOM-LEFT PLAYER");
    EXPECT_EQ(KeybindingCustomizer::seatMessage(1), "SELECT A KEY FOR\nBOTTOM-RIGHT PLAYER");
    EXPECT_EQ(KeybindingCustomizer::seatMessage(2), "SELECT A KEY FOR\nTOP-LEFT PLAYER");
    EXPECT_EQ(KeybindingCustomizer::seatMessage(3), "SELECT A KEY FOR\nTOP-RIGHT PLAYER");
}

TEST_F(KeyBindings, ANewKeyForSeatThreeShowsAtOnceAndAfterARestart) {
    EXPECT_EQ(shownKeys(), "C N Q I");
    customizer->UI_changePlayer3Key();
    // The handler's name counts seats from 1 but the index from 0, so player 3 is index 2. An
    // index of -1 means that no capture is running.
    EXPECT_EQ(customizer->waitingForKeyPlayerIndex, 2);
    EXPECT_EQ(openWindows(), 1);
    press(SDLK_k);
    EXPECT_EQ(customizer->waitingForKeyPlayerIndex, -1);
    EXPECT_EQ(shownKeys(), "C N K I");
    // Checks the binding itself as well as the label. K is ten letters after A in both key sets,
    // so the expected value is Key::A + 10.
    EXPECT_EQ(TouchAreas::getKey(2), Key::A + (SDLK_k - SDLK_a));

    restart();
    EXPECT_EQ(shownKeys(), "C N K I");
    EXPECT_EQ(TouchAreas::getKey(2), Key::A + (SDLK_k - SDLK_a));
}

TEST_F(KeyBindings, AKeyAnotherSeatHasIsSwappedSoNoTwoSeatsShareOne) {
    customizer->UI_changePlayer1Key();
    press(SDLK_i); // seat 4's key
    // Seat 1 gave up C for I, so seat 4 receives C in exchange and all four keys stay different.
    EXPECT_EQ(shownKeys(), "I N Q C");
    customizer->UI_changePlayer2Key();
    press(SDLK_n); // its own key again: nothing moves
    EXPECT_EQ(shownKeys(), "I N Q C");

    restart();
    EXPECT_EQ(shownKeys(), "I N Q C");
}

TEST_F(KeyBindings, CancellingTheCaptureChangesNothing) {
    customizer->UI_changePlayer2Key();
    // Escape, like any key, is sent only after the dialog has popped in. The wait after it gives
    // the dialog time to close.
    seconds(0.35f);
    key(SDLK_ESCAPE);
    seconds(0.3f);
    EXPECT_EQ(customizer->waitingForKeyPlayerIndex, -1);
    EXPECT_EQ(shownKeys(), "C N Q I");
    // A cancel must not even write the unchanged defaults, so the bindings file may not exist at
    // all.
    EXPECT_FALSE(std::filesystem::exists(folder / TouchAreas::KEYBINDINGS_PATH)) << "nothing was saved";
    // The next capture still works.
    customizer->UI_changePlayer2Key();
    press(SDLK_m);
    EXPECT_EQ(shownKeys(), "C M Q I");
}

TEST_F(KeyBindings, TheSeatShowsItsKeyRatherThanTheTouchIcon) {
    engine::GameObject* seat = engine::createObject("Seat");
    engine::GameObject* icon = engine::createObject("Touch icon", &seat->transform());
    engine::GameObject* keyLabel = engine::createObject("Key", &seat->transform());
    // The key label starts hidden, so the component has to switch it on and not merely leave it
    // alone.
    keyLabel->setActive(false);
    // The seat is inactive while its two references are filled in, so that the component makes its
    // choice with both set.
    seat->setActive(false);
    auto* pick = seat->addComponent<IconOrKeyLabel>();
    pick->showForTouch = icon;
    pick->showForKeyboard = keyLabel;
    seat->setActive(true);
    EXPECT_FALSE(icon->activeSelf());
    EXPECT_TRUE(keyLabel->activeSelf());
}
