// The UI's virtual size on common screens and after a resize, the spread grid, the fill sprite,
// themed widgets following palette changes (and short palettes), the transition cover's timing
// and the state-bound pop tweens.
#include "uikit/tests/KitFixture.h"

#include "app/AllStates.h"
#include "app/OptionsState.h"
#include "app/PostGameState.h"
#include "app/PreGameState.h"
#include "uikit/ScreenSizeFollower.h"
#include "input/TouchAreas.h"
#include "presentation/ThemeManager.h"
#include "uikit/DefaultValues.h"
#include "uikit/DisplaySize.h"
#include "uikit/FillSpriteByTime.h"
#include "uikit/FillUnfillSprite.h"
#include "uikit/GridSpread.h"
#include "uikit/ScaleToWidth.h"
#include "uikit/ScaleUIPanelToScreenWidth.h"
#include "uikit/VelkorColorSprite.h"
#include "uikit/VelkorLabel.h"
#include "uikit/VelkorUITween.h"

#include "engine/ui/UiGrid.h"
#include "engine/ui/UiLabel.h"
#include "engine/ui/UiPanel.h"
#include "engine/ui/UiTweens.h"

#include <gmock/gmock.h>

namespace {
class Layout : public KitFixture {};

// A screen in pixels and the virtual UI size expected for it.
struct SizeCase {
    int w, h;
    int expectW, expectH;
};
} // namespace

// The virtual height stays 720 and the width follows from the longer side over the shorter: 1280 x
// 800 gives 720 x 1.6 = 1152, and 2560 x 1080 gives 1706.67, rounded to 1707. A portrait screen
// gets the size of the same screen turned on its side.
TEST_F(Layout, DisplaySizeOnCommonScreensInBothOrientations) {
    // The instance is shared between tests, so it has to be pointed at this fixture's root before
    // use.
    DisplaySize& d = DisplaySize::instance();
    d.uiRoot = root;
    const SizeCase cases[] = {{1920, 1080, 1280, 720}, {1080, 1920, 1280, 720}, {1280, 800, 1152, 720},
                              {800, 1280, 1152, 720},  {1280, 720, 1280, 720},  {2560, 1080, 1707, 720}};
    for (const SizeCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + " x " + std::to_string(c.h));
        d.CalculateSize(c.w, c.h);
        EXPECT_EQ(d.widthInt, c.expectW);
        EXPECT_EQ(d.heightInt, c.expectH);
        // The float width holds the rounded value too, so the two forms cannot drift apart.
        EXPECT_EQ(d.width, static_cast<float>(c.expectW));
    }
}

TEST_F(Layout, AResizedWindowRecomputesTheUiSizeAndTheTouchRegions) {
    DisplaySize::instance().uiRoot = root;
    ScreenSizeFollower::ensure();
    TouchAreas::buildAreas(1280, 720);
    frames(1);
    int changes = 0;
    // The counter is attached after a first frame, so whatever the follower does on starting is
    // not counted.
    ScreenSizeFollower::screenSizeChangedEvent.add(&changes, [&] { ++changes; });
    engine::Screen::setSize(1920, 1200, 1920, 1200);
    frames(1);
    EXPECT_EQ(changes, 1);
    // 1920 x 1200 has the ratio 1.6, hence 720 x 1.6 = 1152.
    EXPECT_EQ(DisplaySize::instance().widthInt, 1152);
    EXPECT_EQ(TouchAreas::quarterScreenSize, glm::vec3(960, 600, 0)) << "the seats' regions cover the new window";
    // This point lies outside the old 1280 x 720 window, so it is found only if the regions were
    // built anew.
    EXPECT_TRUE(TouchAreas::isInsideBounds({1900, 1190}, InputArea::TopRight));
    frames(3);
    EXPECT_EQ(changes, 1) << "only a change computes again";
}

TEST_F(Layout, GridSpreadSharesTheWidthAndCentresALoneChild) {
    engine::GameObject* container = engine::createObject("Row", &rootObject->transform());
    auto* widget = container->addComponent<engine::UiWidget>();
    widget->setSize(1000, 100);
    engine::GameObject* gridObject = engine::createObject("Grid", &container->transform());
    auto* grid = gridObject->addComponent<engine::UiGrid>();
    for (int i = 0; i < 4; ++i) {
        engine::createObject("Child" + std::to_string(i), &gridObject->transform());
    }
    auto* spread = container->addComponent<GridSpread>();
    spread->parentContainer = widget;
    spread->grid = grid;
    // The margins leave 1000 - 2 x 50 = 900. The outer children stay whole inside that, so their
    // centres span 900 - 100 = 800, from -400 to 400, and three gaps between four children give
    // 266.667 each.
    spread->sideMargin = 50;
    spread->widthPerChild = 100;
    spread->childCount = 4;
    spread->spread();
    EXPECT_FLOAT_EQ(gridObject->transform().localPosition().x, -400.0f);
    EXPECT_NEAR(grid->cellWidth, 266.667f, 0.01f);
    const float centres[] = {-400.0f, -133.333f, 133.333f, 400.0f};
    for (int i = 0; i < 4; ++i) {
        const engine::Transform* child = gridObject->findChild("Child" + std::to_string(i)) ?
                                             &gridObject->findChild("Child" + std::to_string(i))->transform() : nullptr;
        ASSERT_NE(child, nullptr);
        // Measured against the container and not the grid, so the grid's own shift of -400 is part
        // of the result.
        EXPECT_NEAR(child->position().x - container->transform().position().x, centres[i], 0.01f) << i;
    }
    // A lone child has no gaps, so the division by childCount - 1 would be by zero. The cell width
    // must stay finite and the child goes to the middle instead of the left edge.
    spread->childCount = 1;
    spread->spread();
    EXPECT_FLOAT_EQ(gridObject->transform().localPosition().x, 0.0f);
    EXPECT_TRUE(std::isfinite(grid->cellWidth));
    EXPECT_NEAR(gridObject->findChild("Child0")->transform().position().x - container->transform().position().x, 0.0f,
                0.01f);
}

TEST_F(Layout, AFillOfNoTimeIsFullAtOnceAndAFillOfHalfASecondTakesItsTime) {
    engine::GameObject* o = engine::createObject("Fill", &rootObject->transform());
    auto* sprite = o->addComponent<engine::UiSprite>();
    sprite->type = engine::UiSprite::Type::Filled;
    auto* fill = o->addComponent<FillSpriteByTime>();
    fill->filledSprite = sprite;
    // Checked without running a frame: a time of zero has to fill the sprite inside the call and
    // not divide by it.
    fill->restart(0.0f);
    EXPECT_FLOAT_EQ(sprite->fillAmount, 1.0f);
    engine::Time::setTimeScale(0.0f);
    fill->restart(0.5f);
    // 15 of 30 frames, so half full; the tolerance is one and a half frames.
    seconds(0.25f);
    EXPECT_NEAR(sprite->fillAmount, 0.5f, 0.05f) << "real time, also while paused";
    // 33 frames in all, beyond the half second, so the fill must stop at exactly 1.
    seconds(0.3f);
    EXPECT_FLOAT_EQ(sprite->fillAmount, 1.0f);
}

TEST_F(Layout, LabelsRestyleOnEnableOnlyAfterAPaletteChange) {
    ThemeManager::initialize();
    engine::GameObject* o = engine::createObject("Title", &rootObject->transform());
    auto* uiLabel = o->addComponent<engine::UiLabel>();
    auto* label = o->addComponent<VelkorLabel>();
    label->style = VelkorLabel::Style::MenuUILarge;
    ASSERT_EQ(label->appliedPalette, PaletteID::Default);
    const engine::Color styled = uiLabel->color;
    // A colour written by hand serves as a marker: if it survives being enabled, the label was not
    // restyled.
    uiLabel->color = engine::colors::fromHex(0x123456);
    o->setActive(false);
    o->setActive(true);
    EXPECT_EQ(uiLabel->color, engine::colors::fromHex(0x123456)) << "same palette: not restyled";
    o->setActive(false);
    // The disabled label misses this change, so it must compare its applied palette with the
    // current one when it is enabled.
    EventManager::TriggerEvent(VelkorEvent::Foo); // next palette while the label is off
    o->setActive(true);
    // The expected colour is the one from before the change: this style's colour is the same under
    // both palettes, so the marker's disappearance shows the restyling.
    EXPECT_EQ(uiLabel->color, styled);
    EXPECT_EQ(label->appliedPalette, ThemeManager::currentPalette().id);
    uiLabel->color = engine::colors::fromHex(0x123456);
    EventManager::TriggerEvent(VelkorEvent::Foo);
    EXPECT_EQ(uiLabel->color, styled) << "a change while enabled restyles at once";
}

// Addresses are compared and not contents, so the two style names must share one record and cannot
// come to differ.
TEST_F(Layout, AStyleLookupForDefaultAndMenuIsTheSameRecord) {
    EXPECT_EQ(&DefaultValues::getLabelStyle(VelkorLabel::Style::Default),
              &DefaultValues::getLabelStyle(VelkorLabel::Style::MenuUI));
    EXPECT_EQ(DefaultValues::getLabelStyle(VelkorLabel::Style::VictoryText).styleName, "Victory");
}

TEST_F(Layout, ThemedSpritesWearAnyRoleOfAFourEntryPalette) {
    engine::GameObject* o = engine::createObject("Chip", &rootObject->transform());
    auto* sprite = o->addComponent<engine::UiSprite>();
    auto* themed = o->addComponent<VelkorColorSprite>();
    themed->preferredColor = PaletteColor::Button;
    // Only four colours, while the roles asked for below lie beyond them. A lookup must fall back
    // to an entry that exists and not read past the end.
    const ColorPalette four(PaletteID::Orange, {engine::colors::fromHex(0x102030), engine::colors::fromHex(0xF0E0D0),
                                                engine::colors::fromHex(0x808000), engine::colors::fromHex(0x00FFFF)});
    // Making the palette current is enough to recolour the sprite; the test calls nothing on the
    // widget.
    ThemeManager::setCurrentPalette(four);
    EXPECT_EQ(sprite->color, engine::colors::fromHex(0x102030)) << "button falls back to the background";
    themed->preferredColor = PaletteColor::PanelHighlight;
    // Changing the preferred role is a plain assignment, so the palette is applied again by hand.
    themed->themeSetup(four);
    EXPECT_EQ(sprite->color, engine::colors::fromHex(0xF0E0D0)) << "panel highlight falls back to the primary";
}

namespace {
// Drives the transition cover through real state changes and notes in frames when it was full and
// when the new state was in place.
class Cover : public KitFixture {
protected:
    void SetUp() override {
        KitFixture::SetUp();
        engine::GameObject* o = engine::createObject("TransitionCover", &rootObject->transform());
        sprite = o->addComponent<engine::UiSprite>();
        sprite->type = engine::UiSprite::Type::Filled;
        cover = o->addComponent<FillUnfillSprite>();
        cover->sprite = sprite;
        blocker = engine::createObject("Blocker", &o->transform());
        blocker->setActive(false);
        cover->inputBlocker = blocker;
        VelkorGame::waitForNextState();
        // Frames from the request until the state changed, and until the cover is open again.
        EventManager::StartListening(VelkorEvent::StateChangeComplete, &trace, [this] { committedAt = frame + 1; }); // during the frame being run
    }
    // Runs until the new state is in place and the cover is idle again; both matter, since the
    // cover opens after the change. The limit of 200 frames ends a change that hangs, and
    // committedAt then stays at -1 or the cover stays busy.
    void runChange(GameState* _target) {
        frame = 0;
        committedAt = -1;
        VelkorGame::goToState(_target, false, false);
        while (frame < 200 && (committedAt < 0 || cover->isBusy())) {
            m_engine->runFrame();
            // Raised after the frame has run, which is why the listener above, called during a
            // frame, adds one to get the same number.
            ++frame;
            // Keeps the first full frame only, as the cover stays full for many frames after it.
            if (sprite->fillAmount >= 1.0f && fullAt < 0) {
                fullAt = frame;
            }
        }
    }
    engine::UiSprite* sprite = nullptr;
    FillUnfillSprite* cover = nullptr;
    engine::GameObject* blocker = nullptr;
    int frame = 0;
    int committedAt = -1;
    int fullAt = -1;
};
} // namespace

TEST_F(Cover, AnOrdinaryChangeCommitsAQuarterSecondAfterTheCoverIsFull) {
    bool blockedWhileCovered = false;
    // The blocker is read at the very moment the cover reports itself full, since it is off again
    // by the time runChange returns.
    FillUnfillSprite::fullHiddenEvent().add(&trace, [&] { blockedWhileCovered = blocker->activeSelf(); });
    runChange(AllStates::optionsState);
    EXPECT_EQ(leafName(), "Options");
    EXPECT_EQ(fullAt, 10) << "ten steps of 0.1";
    // 0.25 x 60 = 15 frames, with one frame of slack for the point in the frame at which the wait
    // begins.
    EXPECT_NEAR(committedAt - fullAt, 15, 1) << "0.25 s at 60 frames a second";
    EXPECT_TRUE(blockedWhileCovered);
    EXPECT_FALSE(blocker->activeSelf()) << "open again: touches go through";
    EXPECT_FLOAT_EQ(sprite->fillAmount, 0.0f);
}

TEST_F(Cover, FromPostGameToPreGameTheChangeCommitsAtOnceAndTheCoverStays) {
    // Changed at once and without the cover, so the measured run starts in the right state with an
    // open cover.
    VelkorGame::goToState(AllStates::postGameState, false, true);
    ASSERT_EQ(leafName(), "PostGame");
    int fullFrame = -1;
    int openStarts = -1;
    runChange(AllStates::preGameState);
    fullFrame = fullAt;
    EXPECT_EQ(leafName(), "PreGame");
    EXPECT_EQ(committedAt, fullFrame) << "committed the moment the cover is full";
    (void)openStarts;
    // The cover stays 0.6 s, then takes ten frames to open.
    EXPECT_NEAR(frame - fullFrame, 36 + 10, 2);
}

TEST_F(Cover, AChangeWhileTheMatchIsPausedStillCompletes) {
    // With game time stopped, a wait on scaled time would not end: the loop would use up its 200
    // frames and the old state would still be there.
    engine::Time::setTimeScale(0.0f);
    runChange(AllStates::optionsState);
    EXPECT_EQ(leafName(), "Options") << "the cover's waits run on real time";
}

namespace {
// The machine stands in the pre-game state here, so elements tied to PreGame count as current and
// those tied to Options do not.
class PopTweens : public KitFixture {
protected:
    VelkorUITween* element(const std::string& _name, std::vector<GameStateID> _states) {
        engine::GameObject* o = engine::createObject(_name, &rootObject->transform());
        // Built while inactive and handed back that way, so the states and any flags are in place
        // before the first enable decides whether to grow. The caller activates it.
        o->setActive(false);
        o->addComponent<engine::UiWidget>();
        auto* tween = o->addComponent<VelkorUITween>();
        tween->tweenableStates = std::move(_states);
        return tween;
    }
    static float scaleOf(const VelkorUITween* _t) { return _t->transform().localScale().x; }
};
} // namespace

TEST_F(PopTweens, ElementsOfTheCurrentStateGrowInAndShrinkOnItsExit) {
    VelkorUITween* menu = element("Menu", {GameStateID::PreGame});
    VelkorUITween* other = element("Other", {GameStateID::Options});
    menu->gameObject().setActive(true);
    other->gameObject().setActive(true);
    seconds(0.3f);
    EXPECT_FLOAT_EQ(scaleOf(menu), 1.0f);
    // A tween is made only for an element that takes part, so its absence tells an untouched
    // element from one that has finished growing to the same scale of 1.
    ASSERT_NE(menu->scaleTween.get(), nullptr);
    EXPECT_EQ(other->scaleTween.get(), nullptr) << "not its state: untouched";
    bool switched = false;
    VelkorUITween::tweenOutAll(GameStateID::PreGame, [&] { switched = true; });
    // The exit is caught half way: 0.1 s in, the element must be visibly smaller but not gone,
    // which rules out a jump to zero.
    seconds(0.1f);
    EXPECT_GT(scaleOf(menu), 0.2f);
    EXPECT_LT(scaleOf(menu), 0.8f);
    seconds(0.15f);
    EXPECT_FLOAT_EQ(scaleOf(menu), 0.0f);
    // The callback has to come once the shrinking is over; a state change waiting for it would
    // hang otherwise.
    EXPECT_TRUE(switched);
    EXPECT_FLOAT_EQ(scaleOf(other), 1.0f);
}

TEST_F(PopTweens, TheGroupOfTheCurrentStateCountsToo) {
    // The list names a group and not the state itself, and PreGame belongs to that group.
    VelkorUITween* menu = element("Menus", {GameStateID::AnyMenuState});
    menu->gameObject().setActive(true);
    seconds(0.3f);
    EXPECT_FLOAT_EQ(scaleOf(menu), 1.0f);
}

TEST_F(PopTweens, IgnoringStatesGrowsOnEveryEnableAndNeverShrinks) {
    VelkorUITween* badge = element("Badge", {GameStateID::PreGame});
    // The flag wins over the list: PreGame is listed and is being left, yet the element keeps its
    // full size.
    badge->ignorePerStateTweening = true;
    badge->gameObject().setActive(true);
    seconds(0.3f);
    VelkorUITween::tweenOutAll(GameStateID::PreGame, [] {});
    seconds(0.3f);
    EXPECT_FLOAT_EQ(scaleOf(badge), 1.0f);
}

TEST_F(PopTweens, AManualElementNeverGrowsByItselfButShrinksOnExit) {
    VelkorUITween* toggle = element("Toggle", {GameStateID::PreGame});
    // The flag concerns growing only. The element shows at full size without a tween, but still
    // shrinks when its state is left.
    toggle->isManuallyTriggered = true;
    toggle->gameObject().setActive(true);
    seconds(0.3f);
    EXPECT_EQ(toggle->scaleTween.get(), nullptr);
    EXPECT_FLOAT_EQ(scaleOf(toggle), 1.0f);
    VelkorUITween::tweenOutAll(GameStateID::PreGame, [] {});
    seconds(0.3f);
    EXPECT_FLOAT_EQ(scaleOf(toggle), 0.0f);
}

TEST_F(PopTweens, OutAtOnceMakesNoTween) {
    VelkorUITween* store = element("Store", {GameStateID::Options});
    store->gameObject().setActive(true);
    // Takes effect within the call, with no frame run and no tween, and also for an element whose
    // state is not the current one.
    store->setOutImmediately();
    EXPECT_EQ(store->scaleTween.get(), nullptr);
    EXPECT_FLOAT_EQ(scaleOf(store), 0.0f);
}

TEST_F(PopTweens, AnElementWithWidgetsToReanchorWaitsForItsStartThenPlacesThemOnce) {
    engine::GameObject* o = engine::createObject("Panel", &rootObject->transform());
    o->setActive(false);
    auto* panel = o->addComponent<engine::UiWidget>();
    panel->setAnchor(rootObject, 0.0f, 0.0f, 0.0f, 0.0f); // fills the root
    auto* tween = o->addComponent<VelkorUITween>();
    tween->tweenableStates = {GameStateID::PreGame};
    tween->widgetsToReanchor = {engine::Ref<engine::UiWidget>(panel)};
    // The component was added before its list was filled, so awake is called again by hand to let
    // it see the list. Setup then has to wait, because the anchors can be resolved only once the
    // element has started.
    tween->awake(); // as a layout with the list filled in would wake
    EXPECT_FALSE(tween->isSetupDone());
    o->setActive(true);
    frames(1);
    EXPECT_TRUE(tween->isSetupDone());
    // Emptying the list is what keeps the widgets from being placed a second time on a later
    // enable.
    EXPECT_TRUE(tween->widgetsToReanchor.empty());
    EXPECT_FLOAT_EQ(panel->width, root->width);
    seconds(0.3f);
    EXPECT_FLOAT_EQ(scaleOf(tween), 1.0f);
}

TEST_F(Layout, WidgetsStretchedToTheScreenFollowAResize) {
    DisplaySize::instance().uiRoot = root;
    DisplaySize::instance().CalculateSize(1280, 720);
    engine::GameObject* bar = engine::createObject("Bar", &rootObject->transform());
    auto* barWidget = bar->addComponent<engine::UiWidget>();
    auto* stretch = bar->addComponent<ScaleToWidth>();
    stretch->mainWidget = barWidget;
    stretch->desiredSideMargin = 80;
    engine::GameObject* list = engine::createObject("List", &rootObject->transform());
    auto* panel = list->addComponent<engine::UiPanel>();
    panel->clipping = true;
    panel->setSize(300, 200);
    auto* widen = list->addComponent<ScaleUIPanelToScreenWidth>();
    widen->myPanel = panel;
    frames(2);
    // The margin of 80 is taken off once and not per side: 1280 - 80 = 1200.
    EXPECT_FLOAT_EQ(barWidget->width, 1200.0f);
    EXPECT_FLOAT_EQ(panel->width, 1280.0f) << "one frame after it was enabled";
    // Only the width follows the screen; the height set by the layout stays.
    EXPECT_FLOAT_EQ(panel->height, 200.0f);
    engine::Screen::setSize(1280, 800, 1280, 800);
    frames(1);
    DisplaySize::instance().CalculateSize(); // as the screen follower does
    frames(1);
    // The new screen has the ratio 1.6, so the UI is 1152 wide and the bar 1152 - 80 = 1072, while
    // the panel takes the full width.
    EXPECT_FLOAT_EQ(barWidget->width, 1152.0f - 80.0f);
    EXPECT_FLOAT_EQ(panel->width, 1152.0f);
}
