// Buttons and dispatchers under the one shared cooldown, on real time; and the focus keys of a
// keyboard or a pad pressing kit buttons.
#include "uikit/tests/KitFixture.h"

#include "uikit/SimpleEventDispatcher.h"
#include "uikit/VelkorLabel.h"
#include "uikit/VelkorUIBackground.h"

#include "engine/ui/UiLabel.h"

#include <gmock/gmock.h>

using ::testing::ElementsAre;

namespace {
// Adds nothing to the shared fixture but a suite name. Most tests call UI_simpleSignal directly,
// while the last two go through touch, keyboard and pad input; heard lists the names given to
// listen in the order their events arrived.
class Buttons : public KitFixture {};
} // namespace

TEST_F(Buttons, TwoButtonsTappedInsideTheCooldownFireOnce) {
    VelkorButton* play = makeButton("Play", {0, 0}, VelkorEvent::Play);
    VelkorButton* options = makeButton("Options", {0, -120}, VelkorEvent::Options);
    listen(VelkorEvent::Play, "play");
    listen(VelkorEvent::Options, "options");
    play->UI_simpleSignal();
    seconds(0.1f);
    options->UI_simpleSignal();
    EXPECT_THAT(heard, ElementsAre("play"));
    // Now 0.32 s have passed since the first tap. The refused tap at 0.1 s must not restart the
    // cooldown, or only 0.22 s would count and this press would be refused as well.
    seconds(0.22f);
    options->UI_simpleSignal();
    EXPECT_THAT(heard, ElementsAre("play", "options")) << "0.3 s after the first tap";
}

TEST_F(Buttons, TheCooldownRunsOnRealTimeWhileTheGameIsPaused) {
    VelkorButton* resume = makeButton("Resume", {0, 0}, VelkorEvent::Forward);
    listen(VelkorEvent::Forward, "resume");
    // Game time stands still from here, so only a clock that ignores the time scale can end the
    // cooldown in the 0.35 s below.
    engine::Time::setTimeScale(0.0f);
    resume->UI_simpleSignal();
    seconds(0.35f);
    resume->UI_simpleSignal();
    EXPECT_THAT(heard, ElementsAre("resume", "resume"));
}

TEST_F(Buttons, ADispatcherSharesTheButtonsCooldown) {
    engine::GameObject* o = engine::createObject("Dispatcher", &rootObject->transform());
    o->addComponent<engine::UiPressArea>();
    auto* dispatcher = o->addComponent<SimpleEventDispatcher>();
    dispatcher->velkorEvent = VelkorEvent::Foo;
    VelkorButton* play = makeButton("Play", {0, 200}, VelkorEvent::Play);
    listen(VelkorEvent::Foo, "foo");
    listen(VelkorEvent::Play, "play");
    dispatcher->UI_simpleSignal();
    seconds(0.1f);
    // Both presses come 0.1 s after the first and are refused, the button's because of a cooldown
    // that the dispatcher started.
    dispatcher->UI_simpleSignal();
    play->UI_simpleSignal();
    EXPECT_THAT(heard, ElementsAre("foo"));
    // This makes 0.35 s since the dispatcher fired, enough for the button to work.
    seconds(0.25f);
    play->UI_simpleSignal();
    EXPECT_THAT(heard, ElementsAre("foo", "play"));
}

TEST_F(Buttons, IgnoringTheCooldownStartsNoneButStillRespectsOne) {
    VelkorButton* quiet = makeButton("Quiet", {0, 0}, VelkorEvent::Bar);
    quiet->ignoreCooldown = true;
    VelkorButton* play = makeButton("Play", {0, 200}, VelkorEvent::Play);
    listen(VelkorEvent::Bar, "bar");
    listen(VelkorEvent::Play, "play");
    // No time passes between these three presses. The first starts no cooldown, so play fires;
    // play does start one, so the second press of quiet is refused.
    quiet->UI_simpleSignal();
    play->UI_simpleSignal();
    quiet->UI_simpleSignal();
    EXPECT_THAT(heard, ElementsAre("bar", "play"));
}

TEST_F(Buttons, DisablingChangesTheLookOnly) {
    VelkorButton* play = makeButton("Play", {0, 0}, VelkorEvent::Play);
    auto* bg = play->gameObject().addComponent<VelkorUIBackground>();
    // The background looks up the sprite on the button's own object in awake, which is why its
    // colour can be read straight away.
    play->background = bg;
    listen(VelkorEvent::Play, "play");
    const engine::Color before = bg->sprite->color;
    play->disable();
    EXPECT_NE(bg->sprite->color, before) << "greyed out";
    // A greyed-out button still raises its event, so code that calls disable cannot rely on it to
    // block presses.
    play->UI_simpleSignal();
    EXPECT_THAT(heard, ElementsAre("play"));
    play->enable();
    // Enabling has to restore exactly the colour from before, not merely another one.
    EXPECT_EQ(bg->sprite->color, before);
}

TEST_F(Buttons, AnEmptyTextKeepsTheOldOneButShowsTheLabel) {
    VelkorButton* play = makeButton("Play", {0, 0}, VelkorEvent::Play);
    engine::GameObject* textObject = engine::createObject("Text", &play->transform());
    auto* uiLabel = textObject->addComponent<engine::UiLabel>();
    auto* label = textObject->addComponent<VelkorLabel>();
    engine::GameObject* iconObject = engine::createObject("Icon", &play->transform());
    play->label = label;
    label->setText("Play");
    // Hidden beforehand, so the test can tell that setting an empty text shows the label again.
    textObject->setActive(false);
    play->setText("");
    EXPECT_EQ(uiLabel->text, "Play");
    EXPECT_TRUE(textObject->activeSelf());
    play->setText("Again");
    EXPECT_EQ(uiLabel->text, "Again");
    (void)iconObject;
}

TEST_F(Buttons, TapsOnTheScreenPressTheButtonUnderThem) {
    makeButton("Play", {0, 0}, VelkorEvent::Play);
    makeButton("Options", {0, -150}, VelkorEvent::Options);
    listen(VelkorEvent::Play, "play");
    listen(VelkorEvent::Options, "options");
    const glm::vec2 at = root->camera().uiToScreen({0.0f, -150.0f});
    // Finger positions are fractions of the window with y counted from the top, while the camera's
    // y counts from the bottom. A pixel height of 210, for example, becomes 1 - 210 / 720, about
    // 0.71.
    const float x = at.x / 1280.0f;
    const float y = 1.0f - at.y / 720.0f;
    input->handleSdlEvent(engine::input::test::finger(SDL_FINGERDOWN, 1, x, y));
    // Finger down and finger up fall in separate frames, so the UI sees the press before the
    // release.
    frames(1);
    input->handleSdlEvent(engine::input::test::finger(SDL_FINGERUP, 1, x, y));
    frames(1);
    // Only the button under the finger may answer; Play has a listener too and must stay silent.
    EXPECT_THAT(heard, ElementsAre("options"));
}

TEST_F(Buttons, TheFocusKeysOfAKeyboardAndAPadWalkAndPressButtons) {
    makeButton("Play", {0, 100}, VelkorEvent::Play);
    makeButton("Options", {0, -100}, VelkorEvent::Options);
    listen(VelkorEvent::Play, "play");
    listen(VelkorEvent::Options, "options");
    // Gives the new buttons one frame in the UI before the first key arrives.
    frames(1);
    key(SDLK_DOWN); // the first key focuses the top one
    ASSERT_NE(root->focused(), nullptr);
    EXPECT_EQ(root->focused()->gameObject().name(), "Play");
    key(SDLK_DOWN);
    EXPECT_EQ(root->focused()->gameObject().name(), "Options");
    key(SDLK_RETURN);
    EXPECT_THAT(heard, ElementsAre("options"));
    // Lets the cooldown started by Options run out; otherwise the pad's press on Play would be
    // refused.
    seconds(0.4f);
    // Keyboard and pad share one focus, so the pad moves on from Options, where the keyboard left
    // it.
    pad(SDL_CONTROLLER_BUTTON_DPAD_UP);
    EXPECT_EQ(root->focused()->gameObject().name(), "Play");
    pad(SDL_CONTROLLER_BUTTON_A);
    EXPECT_THAT(heard, ElementsAre("options", "play"));
}
