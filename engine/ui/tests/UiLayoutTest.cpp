/*
 * Exercises widget layout through the fixture's root: each test builds a few objects, changes a
 * size, scale or active state, and compares the placement with values worked out by hand. Layout
 * is brought up to date in different ways, by calling layout(), updateAnchors() or reposition()
 * directly, by reactivating an object, or by running an engine frame. Which of these a test uses
 * is part of what it checks. Positions are in virtual units with the origin at the centre and y
 * pointing up, so a 1280 x 720 view reaches from -640 to 640 and from -360 to 360.
 */
#include "UiFixture.h"

#include "engine/ui/UiGrid.h"
#include "engine/ui/UiPanel.h"

#include <cmath>

using engine::Screen;
using engine::UiWidget;

namespace {

using UiLayoutTest = uitest::UiFixture;

TEST_F(UiLayoutTest, VirtualSizeKeepsTheActiveHeightAndFollowsTheAspect) {
    struct Case {
        int w, h;
        glm::vec2 virtualSize;
        float scale;
    };
    // The scale is the pixel height over 720 and the virtual width is the pixel width over that
    // scale: 1280 x 800 gives 800 / 720 = 1.111 and 1280 / 1.111 = 1152.
    for (const Case c : {Case{1280, 720, {1280, 720}, 1.0f}, Case{1920, 1080, {1280, 720}, 1.5f},
                         Case{1280, 800, {1152, 720}, 800.0f / 720.0f}, Case{800, 1280, {450, 720}, 1280.0f / 720.0f}}) {
        Screen::setSize(c.w, c.h, c.w, c.h);
        root->layout();
        EXPECT_NEAR(root->virtualSize().x, c.virtualSize.x, 0.01f) << c.w << "x" << c.h;
        EXPECT_NEAR(root->virtualSize().y, c.virtualSize.y, 0.01f);
        EXPECT_NEAR(root->pixelScale(), c.scale, 1e-4f);
        EXPECT_EQ(root->camera().uiToScreen({0, 0}), glm::vec2(c.w, c.h) * 0.5f);
    }
}

TEST_F(UiLayoutTest, AnchorsFollowTheScreenWhenItIsResized) {
    // A bar along the top edge, 20 px in from both sides, 60 px high.
    UiWidget* bar = widget("Bar", {0, 0}, {10, 10});
    // Each pair is a fraction of the target plus an offset, in the order left, bottom, right, top.
    // On 1280 x 720 the sides fall at -620 and 620, the bottom at 360 - 80 = 280 and the top at
    // 360 - 20 = 340, so the centre is at y 310.
    bar->setAnchor(rootObject, {0.0f, 20.0f}, {1.0f, -80.0f}, {1.0f, -20.0f}, {1.0f, -20.0f});
    bar->updateAnchors();
    EXPECT_FLOAT_EQ(bar->width, 1240.0f);
    EXPECT_FLOAT_EQ(bar->height, 60.0f);
    EXPECT_FLOAT_EQ(bar->transform().localPosition().y, 360.0f - 50.0f);

    int resized = 0;
    root->onScreenResized.add(this, [&] { ++resized; });
    Screen::setSize(1024, 768, 1024, 768); // 4:3: the virtual width is 960
    // No updateAnchors() call here: the frame itself has to notice the new size, raise the event
    // and move the bar. Its width becomes 960 - 2 * 20 = 920.
    eng.runFrame();
    EXPECT_EQ(resized, 1);
    EXPECT_FLOAT_EQ(bar->width, 920.0f);
    EXPECT_FLOAT_EQ(bar->transform().localPosition().x, 0.0f);
    EXPECT_FLOAT_EQ(bar->transform().localPosition().y, 310.0f);
    eng.runFrame();
    EXPECT_EQ(resized, 1) << "an unchanged size re-anchors nothing";
}

TEST_F(UiLayoutTest, AnchorsToAnotherWidgetUpdateNowAndOnActivation) {
    UiWidget* box = widget("Box", {100, 50}, {200, 100}, 0);
    UiWidget* badge = widget("Badge", {0, 0}, {1, 1}, 1, &box->gameObject());
    // The badge sits on the box's top-right corner, 30 x 30.
    badge->setAnchor(&box->gameObject(), {1.0f, -15.0f}, {1.0f, -15.0f}, {1.0f, 15.0f}, {1.0f, 15.0f});
    badge->updateAnchors();
    EXPECT_FLOAT_EQ(badge->width, 30.0f);
    // The box's own position (100, 50) plays no part: its corner lies half its size from its
    // centre, which is also (100, 50) for a box of 200 x 100.
    EXPECT_EQ(glm::vec2(badge->transform().localPosition()), glm::vec2(100.0f, 50.0f)); // parent space

    box->setSize(400, 100);
    badge->gameObject().setActive(false);
    // No frame runs between the resize and the check, so only the activation can have moved the
    // badge to the new corner at 400 / 2 = 200.
    badge->gameObject().setActive(true); // activating refreshes it
    EXPECT_EQ(glm::vec2(badge->transform().localPosition()), glm::vec2(200.0f, 50.0f));
}

TEST_F(UiLayoutTest, GridPlacesCellsFromItsPivot) {
    engine::GameObject* g = engine::createObject("Grid", &rootObject->transform());
    auto* grid = g->addComponent<engine::UiGrid>();
    for (int i = 0; i < 5; ++i) {
        engine::createObject("Cell" + std::to_string(i), &g->transform());
    }
    // An inactive cell must take no place. Counting it would make three rows, and the rows would
    // no longer sit at 25 and -25.
    g->transform().child(4)->gameObject().setActive(false);
    grid->cellWidth = 100.0f;
    grid->cellHeight = 50.0f;
    grid->maxPerLine = 2;
    // The middle pivot centres the block on the grid's origin: two columns of 100 have their
    // centres at -50 and 50, two rows of 50 at 25 and -25, filled from the top left.
    grid->pivot = {0.5f, 0.5f};
    grid->reposition();
    const glm::vec2 expected[4] = {{-50, 25}, {50, 25}, {-50, -25}, {50, -25}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(glm::vec2(g->transform().child(i)->localPosition()), expected[i]) << i;
    }
}

TEST_F(UiLayoutTest, ClippingPanelIsWhatAnchorsSee) {
    auto* panel = widget<engine::UiPanel>("Panel", {0, 0}, {300, 200});
    panel->clipping = true;
    // The clip rectangle (centre, then size) differs from the 300 x 200 the panel was created
    // with, so the checks below tell which of the two the anchors use.
    panel->setRect(10.0f, 0.0f, 400.0f, 100.0f);
    EXPECT_EQ(panel->clipRegion(), glm::vec4(10.0f, 0.0f, 400.0f, 100.0f));
    UiWidget* fill = widget("Fill", {0, 0}, {1, 1}, 0, &panel->gameObject());
    fill->setAnchor(&panel->gameObject(), 0, 0, 0, 0);
    fill->updateAnchors();
    EXPECT_FLOAT_EQ(fill->width, 400.0f);
    EXPECT_FLOAT_EQ(fill->transform().localPosition().x, 10.0f);
}

TEST_F(UiLayoutTest, AnchoredChildOfAnElementPoppingInFromScaleZeroIsPlacedOnceItHasASize) {
    UiWidget* element = widget("Element", {0, 0}, {400, 200});
    // A scale of zero has no inverse, so a world position can't be turned into the element's local
    // space. The anchors have to stay pending instead of dividing by zero.
    element->transform().setLocalScale(glm::vec3(0.0f)); // shrunk out
    element->gameObject().setActive(false);
    UiWidget* corner = widget("Corner", {0, 0}, {1, 1}, 1, &element->gameObject());
    corner->setAnchor(&element->gameObject(), {1.0f, -20.0f}, {1.0f, -20.0f}, {1.0f, 0.0f}, {1.0f, 0.0f});
    element->gameObject().setActive(true); // enabled while still at scale 0
    EXPECT_TRUE(corner->anchorsPending());
    EXPECT_TRUE(std::isfinite(corner->transform().localPosition().x));

    element->transform().setLocalScale(glm::vec3(0.5f)); // growing in
    eng.runFrame();
    EXPECT_FALSE(corner->anchorsPending());
    // Local space leaves the 0.5 scale out: the right edge is at 200 and the left at 180, the top
    // at 100 and the bottom at 80, so the centre is (190, 90).
    EXPECT_EQ(glm::vec2(corner->transform().localPosition()), glm::vec2(190.0f, 90.0f));
}

} // namespace
