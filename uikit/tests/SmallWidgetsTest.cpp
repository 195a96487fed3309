// The kit's small press and look helpers: full clicks, the press pop, sliding backgrounds,
// darker variants, disabled looks, drag hiding and bent text.
#include "uikit/tests/KitFixture.h"

#include "presentation/ColorVarianceSprite.h"
#include "uikit/ButtonBGTween.h"
#include "uikit/DisableWhenDragging.h"
#include "uikit/DisabledLooks.h"
#include "uikit/FullClick.h"
#include "uikit/PressEffect.h"
#include "input/PressAndHoldButton.h"
#include "uikit/VelkorBentText.h"
#include "uikit/VelkorButtonEffect.h"
#include "uikit/VelkorLabel.h"
#include "uikit/VelkorTransparentBackground.h"

#include "uikit/DefaultValues.h"

#include "engine/ui/UiLabel.h"
#include "engine/ui/UiPanel.h"
#include "engine/ui/UiScrollView.h"

#include <glm/gtc/quaternion.hpp>

namespace {
class SmallWidgets : public KitFixture {
protected:
    // Parents each test object to the fixture's root, so the local positions and scales read below
    // share one parent.
    engine::GameObject* object(const std::string& _name) { return engine::createObject(_name, &rootObject->transform()); }
};
} // namespace

TEST_F(SmallWidgets, AFullClickNeedsThePointerToStayFromPressToRelease) {
    engine::GameObject* o = object("Card");
    o->addComponent<engine::UiSprite>();
    auto* area = o->addComponent<engine::UiPressArea>();
    auto* click = o->addComponent<FullClick>();
    int clicks = 0;
    click->clicked.add(&clicks, [&] { ++clicks; });
    // First press: the pointer leaves before the release, which alone must void the click. release
    // takes false here because the pointer is no longer on the area.
    area->press();
    area->pointerEnter(); // as the router reports a pointer going down on it
    area->pointerLeave();
    area->release(false);
    EXPECT_EQ(clicks, 0) << "dragged off and let go";
    // The second press comes without a pointerEnter, so pressing is enough to reach STATE_PRESSED.
    // The count going from 0 to 1 also shows that the voided press left nothing behind.
    area->press();
    EXPECT_EQ(click->state, FullClick::STATE_PRESSED);
    area->release(true);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(click->state, FullClick::STATE_UNPRESSED);
}

TEST_F(SmallWidgets, ThePressPopJumpsUpAndSettlesBack) {
    engine::GameObject* o = object("Play");
    o->addComponent<engine::UiSprite>();
    auto* area = o->addComponent<engine::UiPressArea>();
    o->addComponent<VelkorButtonEffect>();
    area->press();
    // Read before any frame has run: the jump to 1.07 has to happen inside press itself, not in a
    // later update.
    EXPECT_FLOAT_EQ(o->transform().localScale().x, 1.07f);
    // With the time scale at 0, a pop timed on scaled time would stay at 1.07 for good; reaching
    // 1.0 within 0.3 s shows it uses the unscaled clock.
    engine::Time::setTimeScale(0.0f);
    seconds(0.3f);
    EXPECT_FLOAT_EQ(o->transform().localScale().x, 1.0f) << "real time, also while paused";
}

TEST_F(SmallWidgets, ASlidingBackgroundDoesNotRestartItsTweenInButAlwaysRestartsItsTweenOut) {
    // The two marker objects and the background are siblings, so their local positions can be
    // compared directly: x runs from -300 (currentValue 0) to 0 (currentValue 1).
    engine::GameObject* hidden = object("Hidden");
    hidden->transform().setLocalPosition({-300, 0, 0});
    engine::GameObject* visible = object("Visible");
    visible->transform().setLocalPosition({0, 0, 0});
    engine::GameObject* bg = object("Background");
    auto* tween = bg->addComponent<ButtonBGTween>();
    tween->hiddenPoint = hidden;
    tween->visiblePoint = visible;
    tween->movingTransform = bg;
    tween->tweenIn();
    frames(6);
    const float halfway = tween->currentValue;
    EXPECT_GT(halfway, 0.2f);
    // No frame runs between this call and the check, so a restart would show at once as a value
    // lower than halfway.
    tween->tweenIn();
    EXPECT_FLOAT_EQ(tween->currentValue, halfway) << "already tweening in";
    seconds(0.3f);
    EXPECT_FLOAT_EQ(tween->currentValue, 1.0f);
    EXPECT_NEAR(bg->transform().localPosition().x, 0.0f, 0.01f);
    // Going out starts from a tween that has finished and rested for a few frames, not from one
    // still under way.
    frames(3);
    tween->tweenOut();
    EXPECT_FLOAT_EQ(tween->currentValue, 1.0f);
    frames(3);
    // Three frames into the way out, a second call puts the value back to 1.0 instead of carrying
    // on from where it was. This is the opposite of tweenIn, which keeps its progress.
    tween->tweenOut();
    EXPECT_FLOAT_EQ(tween->currentValue, 1.0f) << "restarted from fully visible";
    seconds(0.3f);
    // The 0.3 s count from the second tweenOut, and the full way out must fit in them even after
    // the restart.
    EXPECT_FLOAT_EQ(tween->currentValue, 0.0f);
    EXPECT_NEAR(bg->transform().localPosition().x, -300.0f, 0.01f);
}

TEST_F(SmallWidgets, TheDarkerVariantKeepsHueAndSaturation) {
    const engine::Color c = ColorVarianceSprite::darker(engine::Color(1.0f, 0.5f, 0.0f, 0.4f));
    // Every channel is multiplied by 0.7: 1.0 gives 0.7, 0.5 gives 0.35 and 0 stays 0. Equal
    // scaling keeps the ratios between channels, and with them hue and saturation, while the
    // brightness drops.
    EXPECT_NEAR(c.r, 0.7f, 1e-4f);
    EXPECT_NEAR(c.g, 0.35f, 1e-4f);
    EXPECT_NEAR(c.b, 0.0f, 1e-4f);
    // The alpha of 0.4 passed in is not carried over; the darker colour comes out opaque.
    EXPECT_FLOAT_EQ(c.a, 1.0f);
    engine::GameObject* o = object("Chip");
    auto* sprite = o->addComponent<engine::UiSprite>();
    sprite->color = engine::Color(0.0f, 0.0f, 1.0f, 1.0f);
    auto* variance = o->addComponent<ColorVarianceSprite>();
    variance->tintAltered();
    // Same factor on the component path: blue 1.0 becomes 0.7, and tintOriginal has to bring it
    // back to 1.0.
    EXPECT_NEAR(sprite->color.b, 0.7f, 1e-4f);
    variance->tintOriginal();
    EXPECT_FLOAT_EQ(sprite->color.b, 1.0f);
}

TEST_F(SmallWidgets, DisabledLooksSwitchAndRestore) {
    engine::GameObject* o = object("Sound");
    auto* label = o->addComponent<engine::UiLabel>();
    label->text = "Sound on";
    label->color = engine::colors::white;
    auto* disabledLabel = o->addComponent<DisabledLabel>();
    disabledLabel->disabledText = "No sound device";
    auto* area = o->addComponent<engine::UiPressArea>();
    auto* collider = o->addComponent<DisabledCollider>();
    // Both looks are driven through the base class, as a caller would do that doesn't know which
    // kinds a widget carries.
    BaseDisabled* looks[] = {disabledLabel, collider};
    for (BaseDisabled* look : looks) {
        look->setDisbaled();
    }
    // The label takes its replacement text and disabledColor, while the collider look switches off
    // the press area on the same object. Text and colour were set before the looks were applied,
    // and exactly these values must return after setEnabled.
    EXPECT_EQ(label->text, "No sound device");
    EXPECT_EQ(label->color, disabledLabel->disabledColor);
    EXPECT_FALSE(area->enabled());
    for (BaseDisabled* look : looks) {
        look->setEnabled();
    }
    EXPECT_EQ(label->text, "Sound on");
    EXPECT_EQ(label->color, engine::colors::white);
    EXPECT_TRUE(area->enabled());
}

TEST_F(SmallWidgets, DraggingAListHidesItsHintUntilTheListRests) {
    engine::GameObject* list = object("List");
    list->addComponent<engine::UiPanel>();
    auto* view = list->addComponent<engine::UiScrollView>();
    engine::GameObject* hint = object("Hint");
    // The hider lives on an object of its own, so switching the hint off doesn't switch off the
    // component that has to bring it back.
    auto* hider = object("Hider")->addComponent<DisableWhenDragging>();
    hider->scrollView = view;
    hider->target = hint;
    // addComponent ran before scrollView and target were set, so awake is called by hand once both
    // are in place and before the first event is raised.
    hider->awake();
    view->onDragStarted.raise();
    EXPECT_FALSE(hint->activeSelf());
    // The hint returns on onStoppedMoving, when the list has come to rest, so it stays hidden
    // while a released list still glides.
    view->onStoppedMoving.raise();
    EXPECT_TRUE(hint->activeSelf());
}

TEST_F(SmallWidgets, BentTextPutsOneStyledLetterPerStepOfTheArc) {
    auto* bent = object("Title")->addComponent<VelkorBentText>();
    bent->text = "Goal!";
    bent->angle = -6.0f;
    bent->radius = 400.0f;
    bent->labelStyle = VelkorLabelStyleID::VictoryText;
    bent->rebuildText();
    ASSERT_EQ(bent->characters.size(), 5u);
    const VelkorBentTextCharacter* third = bent->characters[2].get();
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(third->characterLabel->label->text, "a");
    EXPECT_EQ(third->characterLabel->label->fontSize, DefaultValues::getLabelStyle(VelkorLabelStyleID::VictoryText).fontSize);
    // Letter i is turned by i times angle, so the third one, index 2, stands at 2 * -6 = -12
    // degrees. glm::roll gives the turn about z in radians, hence the conversion.
    EXPECT_NEAR(glm::degrees(glm::roll(third->rotator->transform().localRotation())), -12.0f, 1e-3f);
    // The label sits one radius up from its rotator, so turning the rotator alone carries the
    // letter along the arc.
    EXPECT_FLOAT_EQ(third->characterLabel->transform().localPosition().y, 400.0f);
    bent->text = "Hi";
    bent->rebuildText();
    // The frame lets the objects of the five old letters go before the children are counted; a
    // count of 2 shows that none of them stayed behind.
    frames(1);
    EXPECT_EQ(bent->characters.size(), 2u);
    EXPECT_EQ(bent->transform().childCount(), 2);
}

TEST_F(SmallWidgets, TheDimmingBackgroundFadesInAfterAPlayerDeath) {
    engine::GameObject* o = object("Dimmer");
    auto* sprite = o->addComponent<engine::UiSprite>();
    auto* dimmer = o->addComponent<VelkorTransparentBackground>();
    // Taken before the fade begins, as the alpha it has to end on.
    const float fullAlpha = sprite->color.a;
    EXPECT_LT(fullAlpha, 1.0f) << "the palette's see-through colour";
    dimmer->initialize();
    EventManager::TriggerEvent(VelkorEvent::PlayerDeath);
    seconds(4.0f);
    // Half the alpha after 4 s means an even fade of about 8 s. The next 4.5 s bring the total to
    // 8.5 s, just past its end, so the last checks can ask for the exact alpha.
    EXPECT_NEAR(sprite->color.a, fullAlpha * 0.5f, 0.02f);
    seconds(4.5f);
    EXPECT_FLOAT_EQ(sprite->color.a, fullAlpha);
    EXPECT_FALSE(dimmer->isFading());
}

TEST_F(SmallWidgets, AHoldFillShowsWhileHeldAndFollowsTheHold) {
    engine::GameObject* o = object("Confirm");
    o->addComponent<engine::UiSprite>();
    o->addComponent<engine::UiPressArea>();
    auto* hold = o->addComponent<PressAndHoldButton>();
    hold->fullPressTime = 1.0f;
    // The fill is a child of the button, so it can be hidden while the button itself stays active
    // and keeps taking presses.
    engine::GameObject* fillObject = engine::createObject("Fill", &o->transform());
    auto* fill = fillObject->addComponent<engine::UiSprite>();
    fill->type = engine::UiSprite::Type::Filled;
    auto* effect = o->addComponent<PressEffect>();
    effect->effectSprite = fill;
    effect->button = hold;
    effect->awake(); // the layout sets the references before the component wakes
    EXPECT_FALSE(fillObject->activeSelf());
    hold->startPress();
    EXPECT_TRUE(fillObject->activeSelf());
    seconds(0.5f);
    // Compared with the button's own pressedValue, not a fixed number, because the fill must
    // follow the hold. The lower bound after it rules out both simply staying at 0.
    EXPECT_NEAR(fill->fillAmount, hold->pressedValue(), 1e-6f);
    EXPECT_GT(fill->fillAmount, 0.3f);
    // Let go after 0.5 s of the 1 s fullPressTime: an unfinished hold must hide the fill at once,
    // without waiting for a frame.
    hold->release();
    EXPECT_FALSE(fillObject->activeSelf());
}
