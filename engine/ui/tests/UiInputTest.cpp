/*
 * Checks how touches, keys and pad buttons reach press areas, scroll views and text fields. The
 * UiInputTest cases hand touches directly to the root's router through the fixture, mostly without
 * running a frame. The UiFocusTest cases push SDL events into a real InputSystem instead and run a
 * frame after each, because the focus moves as part of the frame. Results are read from AreaLog
 * counters, from root->focused() and from the widgets themselves.
 */
#include "UiFixture.h"

#include "engine/input/InputSystem.h"
#include "engine/input/tests/SdlEvents.h"
#include "engine/ui/UiInputBlocker.h"
#include "engine/ui/UiLabel.h"
#include "engine/ui/UiPanel.h"
#include "engine/ui/UiScrollView.h"
#include "engine/ui/UiTextField.h"

using engine::UiPressArea;
using engine::input::TouchPhase;
using uitest::AreaLog;

namespace {

using UiInputTest = uitest::UiFixture;

TEST_F(UiInputTest, TopmostAreaTakesThePressAndDisabledOnesAreSkipped) {
    // Along x, Low covers -100 to 100, High -50 to 50 and Later 70 to 170. So 0 lies in Low and
    // High, and 90 in Low and Later.
    UiPressArea* low = button("Low", {0, 0}, {200, 200}, 1);
    UiPressArea* high = button("High", {0, 0}, {100, 100}, 5);
    UiPressArea* laterSameDepth = button("Later", {120, 0}, {100, 100}, 1);
    AreaLog lowLog(low), highLog(high), laterLog(laterSameDepth);

    tap({0, 0});
    EXPECT_EQ(highLog.click, 1);
    EXPECT_EQ(lowLog.press, 0) << "a stopping area keeps the press from what lies below";

    high->setEnabled(false);
    tap({0, 0});
    EXPECT_EQ(lowLog.click, 1) << "a disabled area is not hit at all";
    // Still the one press from the first tap.
    EXPECT_EQ(highLog.press, 1);

    tap({90, 0}); // Low and Later overlap at the same depth: the later one is on top
    EXPECT_EQ(laterLog.click, 1);
    EXPECT_EQ(lowLog.click, 1);

    high->setEnabled(true);
    high->filter = UiPressArea::Filter::Pass;
    // Both areas contain the point, and each count goes from 1 to 2 with a single tap.
    tap({0, 0});
    EXPECT_EQ(highLog.click, 2);
    EXPECT_EQ(lowLog.click, 2) << "a passing area lets the one below have it too";
}

TEST_F(UiInputTest, AnAreaUnderABareGroupKeepsItsOwnDepthAgainstWhatItHolds) {
    // A card with a small switch on it, the first of several cards in a group with no widget.
    engine::GameObject* group = engine::createObject("Cards", &rootObject->transform());
    UiPressArea* card = button("Card", {0, 0}, {300, 120}, 50, group);
    // The switch covers y -45 to -15 inside the card's -60 to 60, so a tap at -30 hits both and
    // one at 30 only the card.
    UiPressArea* toggle = button("Switch", {0, -30}, {120, 30}, 57, &card->gameObject());
    // Its depth of 60 is above the switch's 57. Were the card ranked by the highest depth it
    // holds, it would win over its own switch.
    widget("Finger", {-500, 0}, {70, 70}, 60, &card->gameObject()); // far off, drawn above both
    button("OtherCard", {0, 300}, {300, 120}, 50, group);
    AreaLog cardLog(card), toggleLog(toggle);

    tap({0, -30});
    EXPECT_EQ(toggleLog.click, 1) << "the switch lies over its card";
    EXPECT_EQ(cardLog.press, 0);
    tap({0, 30});
    EXPECT_EQ(cardLog.click, 1);
}

TEST_F(UiInputTest, BlockerSwallowsEverythingBelowItButNotAbove) {
    UiPressArea* under = button("Under", {0, 0}, {100, 100}, 1);
    UiPressArea* over = button("Over", {300, 0}, {100, 100}, 9);
    // Depth 5 puts the cover between Under at 1 and Over at 9. Its 10 x 10 size shows that the
    // widget's rectangle does not limit the blocking.
    engine::GameObject* cover = &widget("Cover", {0, 0}, {10, 10}, 5)->gameObject();
    cover->addComponent<engine::UiInputBlocker>();
    AreaLog underLog(under), overLog(over);

    tap({0, 0});
    tap({300, 0});
    EXPECT_EQ(underLog.press, 0) << "the blocker covers the whole screen, not just its widget";
    EXPECT_EQ(overLog.click, 1);

    // An inactive blocker no longer counts, so the same tap now gets through.
    cover->setActive(false);
    tap({0, 0});
    EXPECT_EQ(underLog.click, 1);
}

TEST_F(UiInputTest, ReleaseOffTheAreaIsNoClick) {
    UiPressArea* a = button("A", {0, 0}, {100, 100});
    AreaLog log(a);
    touch(0, {0, 0}, TouchPhase::Began);
    // The area ends at x 50, so the finger has left it while still down.
    touch(0, {200, 0}, TouchPhase::Moved);
    EXPECT_EQ(log.leave, 1);
    touch(0, {200, 0}, TouchPhase::Ended);
    // The area is told of the release even though the finger is elsewhere; only the click is
    // withheld.
    EXPECT_EQ(log.release, 1);
    EXPECT_EQ(log.click, 0);
    EXPECT_FALSE(a->isPressed());
}

TEST_F(UiInputTest, ScrollViewReportsDragStartAndRestAndCancelsThePress) {
    auto* panel = widget<engine::UiPanel>("List", {0, 0}, {300, 200});
    panel->clipping = true;
    auto* scroll = panel->gameObject().addComponent<engine::UiScrollView>();
    // Content taller than the window: five rows of 100 starting at the top.
    UiPressArea* row = nullptr;
    for (int i = 0; i < 5; ++i) {
        // Row 0 is centred at y 50 and covers 0 to 100, the upper half of the window; row 4 is
        // centred at -350. The content is 500 tall in a window of 200.
        UiPressArea* r = button("Row" + std::to_string(i), {0, 50.0f - 100.0f * static_cast<float>(i)}, {300, 100}, 1,
                                &panel->gameObject());
        // Keeps the first row, the one that the touch at y 50 lands on.
        row = i == 0 ? r : row;
    }
    AreaLog rowLog(row);
    int started = 0, stopped = 0;
    scroll->onDragStarted.add(this, [&] { ++started; });
    scroll->onStoppedMoving.add(this, [&] { ++stopped; });
    eng.runFrame();

    touch(0, {0, 50}, TouchPhase::Began);
    touch(0, {0, 55}, TouchPhase::Moved); // under the threshold: still a press
    EXPECT_EQ(started, 0);
    // Now 40 units from where the finger went down, which is enough to turn the press into a drag.
    touch(0, {0, 90}, TouchPhase::Moved);
    EXPECT_EQ(started, 1);
    EXPECT_EQ(rowLog.release, 1) << "a drag lets go of the press";
    touch(0, {0, 150}, TouchPhase::Moved);
    touch(0, {0, 150}, TouchPhase::Ended);
    EXPECT_EQ(rowLog.click, 0);
    // The finger went from 50 to 150, and the panel follows the whole 100, including the part
    // before the drag was recognised.
    EXPECT_NEAR(panel->transform().localPosition().y, 100.0f, 1e-3f);
    // The clip area belongs to the moving panel, so it has to shift by the opposite amount to stay
    // still on screen.
    EXPECT_NEAR(panel->clipOffset.y, -100.0f, 1e-3f) << "the window stays where it is";

    // How long the content takes to settle is left open: the loop ends at the first report and
    // gives up after 240 frames.
    for (int i = 0; i < 240 && stopped == 0; ++i) {
        eng.runFrame();
    }
    EXPECT_EQ(stopped, 1);
    EXPECT_EQ(started, 1);
    eng.frames(10);
    EXPECT_EQ(stopped, 1) << "resting content reports once";

    scroll->resetPosition();
    EXPECT_NEAR(panel->transform().localPosition().y, 0.0f, 1e-3f);
    EXPECT_NEAR(panel->clipOffset.y, 0.0f, 1e-3f);
}

class UiFocusTest : public uitest::UiFixture {
protected:
    void SetUp() override {
        // The buttons below need the root that the base class creates.
        UiFixture::SetUp();
        input = eng.addSystem(std::make_unique<engine::input::InputSystem>());
        // A 2 x 2 block of buttons and one far right on the lower row.
        topLeft = button("TL", {-100, 100}, {80, 40});
        topRight = button("TR", {100, 100}, {80, 40});
        bottomLeft = button("BL", {-100, -100}, {80, 40});
        bottomRight = button("BR", {100, -100}, {80, 40});
        // Ten units lower than the row, so moving right has to accept a neighbour that is not
        // exactly level.
        farRight = button("FR", {400, -110}, {80, 40});
        eng.runFrame();
    }
    // One full key stroke. Down and up each get a frame of their own, so both changes are seen and
    // the next call starts with the key released.
    void key(SDL_Keycode sym) {
        input->handleSdlEvent(engine::input::test::keyEvent(true, sym));
        eng.runFrame();
        input->handleSdlEvent(engine::input::test::keyEvent(false, sym));
        eng.runFrame();
    }
    void pad(SDL_GameControllerButton b) {
        input->handleSdlEvent(engine::input::test::padButton(true, 3, b));
        eng.runFrame();
        input->handleSdlEvent(engine::input::test::padButton(false, 3, b));
        eng.runFrame();
    }
    engine::input::InputSystem* input = nullptr;
    UiPressArea *topLeft = nullptr, *topRight = nullptr, *bottomLeft = nullptr, *bottomRight = nullptr,
                *farRight = nullptr;
};

TEST_F(UiFocusTest, ArrowsAndPadWalkTheFocusAndEnterOrAPressIt) {
    AreaLog brLog(bottomRight), frLog(farRight);
    EXPECT_EQ(root->focused(), nullptr);
    key(SDLK_DOWN); // nothing focused yet: the top-left one
    EXPECT_EQ(root->focused(), topLeft);
    EXPECT_TRUE(root->input().focusVisible());
    key(SDLK_RIGHT);
    EXPECT_EQ(root->focused(), topRight);
    key(SDLK_DOWN);
    EXPECT_EQ(root->focused(), bottomRight);
    // Enter acts on the focused area like a tap: one press and one click.
    key(SDLK_RETURN);
    EXPECT_EQ(brLog.press, 1);
    EXPECT_EQ(brLog.click, 1);

    pad(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
    EXPECT_EQ(root->focused(), farRight);
    pad(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
    EXPECT_EQ(root->focused(), farRight) << "no wrapping off the edge";
    pad(SDL_CONTROLLER_BUTTON_A);
    EXPECT_EQ(frLog.click, 1);

    // By position the left neighbour would be bottomRight, so landing on topLeft can only come
    // from this setting.
    farRight->selectOnLeft = &topLeft->gameObject();
    pad(SDL_CONTROLLER_BUTTON_DPAD_LEFT);
    EXPECT_EQ(root->focused(), topLeft) << "an explicit neighbour wins";
}

TEST_F(UiFocusTest, FocusSkipsDisabledAndBlockedAreasAndSeatKeysAreNotTaken) {
    // The first stroke only gives the focus to the top-left button; the second moves it down.
    key(SDLK_DOWN);
    key(SDLK_DOWN);
    EXPECT_EQ(root->focused(), bottomLeft);
    bottomRight->setEnabled(false);
    key(SDLK_RIGHT);
    EXPECT_EQ(root->focused(), farRight) << "a disabled area is stepped over";
    // The nearest button higher up is topRight, 300 units to the left and 210 above, which is too
    // far to the side to count as up.
    key(SDLK_UP);
    EXPECT_EQ(root->focused(), farRight) << "nothing lies above it within the cone";
    // bottomRight is still disabled, so the way back leads over it to the left column.
    key(SDLK_LEFT);
    key(SDLK_UP);
    EXPECT_EQ(root->focused(), topLeft);

    root->padNavigation = false;
    // With pad walking on, this would have moved the focus to bottomLeft.
    pad(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    EXPECT_EQ(root->focused(), topLeft) << "a screen that keeps the pad for seats turns pad walking off";

    // Depth 50 is above the buttons, which were made with depth 0, so the blocker covers them all.
    widget("Dialog", {0, 0}, {10, 10}, 50)->gameObject().addComponent<engine::UiInputBlocker>();
    eng.runFrame();
    EXPECT_EQ(root->focused(), nullptr) << "focus under a blocker is dropped";
    // Every button is still blocked, so there is none to start from either.
    key(SDLK_DOWN);
    EXPECT_EQ(root->focused(), nullptr);
}

TEST_F(UiInputTest, TextFieldShowsThePlaceholderOnlyWhileEmptyAndNotSelected) {
    auto* label = widget<engine::UiLabel>("Name", {0, 0}, {300, 50});
    auto* field = label->gameObject().addComponent<engine::UiTextField>();
    field->placeholder = "Your name";
    field->characterLimit = 4;
    field->placeholderColor = engine::Color(0.5f, 0.5f, 0.5f, 1.0f);
    eng.runFrame();
    EXPECT_EQ(label->text, "Your name");
    EXPECT_EQ(label->color, field->placeholderColor);

    tap({0, 0});
    EXPECT_TRUE(field->isSelected());
    // Selecting the empty field hides the placeholder, so the user does not type into it.
    EXPECT_EQ(field->shownText(), "");
    // The bytes C3 A9 are one character in UTF-8. After the control character is dropped, B, o,
    // that one and x fill the limit of four, and y and z are refused.
    field->typeText("Bo\x01\xC3\xA9xyz");
    EXPECT_EQ(field->value, "Bo\xC3\xA9x") << "control characters dropped, four characters kept";
    // The first call removes x, the second both bytes of the accented character; taking one byte
    // would leave broken text behind.
    field->backspace();
    field->backspace();
    EXPECT_EQ(field->value, "Bo") << "backspace takes a whole character";

    tap({400, 300}); // elsewhere
    EXPECT_FALSE(field->isSelected());
    EXPECT_EQ(label->text, "Bo");
    EXPECT_EQ(label->color, field->textColor);
    // The label must change at once, as no frame runs before the check.
    field->setValue("");
    EXPECT_EQ(label->text, "Your name");
}

} // namespace
