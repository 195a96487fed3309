/*
 * Checks what labels, sprites and panels put into the draw list and how labels size themselves.
 * The tests build widgets through the fixture, run root->layout() or root->buildDrawList(), and
 * then look at quad counts, vertex extents, batches or the label's own size. Tests that measure
 * text skip themselves when no font is installed, since their numbers would mean nothing.
 */
#include "UiFixture.h"

#include <algorithm>

#include "engine/render/TextLayout.h"
#include "engine/render/UiDrawList.h"
#include "engine/ui/UiLabel.h"
#include "engine/ui/UiPanel.h"
#include "engine/ui/UiSprite.h"

using engine::TextEffect;
using engine::UiLabel;

namespace {

class UiDrawTest : public uitest::UiFixture {
protected:
    // Counts the quads of one widget by switching off the object of every other widget except the
    // root. The objects stay switched off afterwards, so a test that wants several drawn together
    // has to activate them again.
    std::size_t quadsOf(engine::UiWidget* only) {
        for (auto* w : rootObject->getComponentsInChildren<engine::UiWidget>()) {
            // Switching off the root's object would take the whole tree with it.
            if (w != root) {
                w->gameObject().setActive(w == only);
            }
        }
        engine::UiDrawList list;
        root->buildDrawList(list);
        return list.quadCount();
    }
    // Without a font the text measures zero wide, which serves as the test for one.
    bool fontInstalled() { return engine::TextLayout::measure("A", engine::TextStyle{}).x > 0.0f; }
};

TEST_F(UiDrawTest, LabelEffectsDrawTheTextOncePerOffsetPlusOnce) {
    if (!fontInstalled()) {
        GTEST_SKIP() << "no font installed";
    }
    auto* label = widget<UiLabel>("Label", {0, 0}, {400, 60});
    label->text = "Bump";
    const std::size_t plain = quadsOf(label);
    // One quad for each of the four letters of "Bump".
    ASSERT_EQ(plain, 4u);
    // Each effect adds its offset copies to the text itself: a shadow 1 + 1 = 2 (8 quads), an
    // outline 4 + 1 = 5 (20 quads), the eight-way outline 8 + 1 = 9 (36 quads).
    for (const auto& [effect, copies] : {std::pair{TextEffect::Shadow, 2u}, std::pair{TextEffect::Outline, 5u},
                                         std::pair{TextEffect::Outline8, 9u}}) {
        label->effect = effect;
        EXPECT_EQ(quadsOf(label), plain * copies) << static_cast<int>(effect);
    }
    // quadsOf() still activates the object here, so the zero comes from the disabled component
    // alone.
    label->setEnabled(false);
    EXPECT_EQ(quadsOf(label), 0u) << "a disabled label draws nothing";
}

TEST_F(UiDrawTest, LabelsThatResizeFollowTheirText) {
    if (!fontInstalled()) {
        GTEST_SKIP() << "no font installed";
    }
    auto* label = widget<UiLabel>("Label", {0, 0}, {100, 10});
    label->text = "One line\nand another";
    label->overflow = UiLabel::Overflow::ResizeFreely;
    root->layout();
    EXPECT_GT(label->width, 100.0f);
    EXPECT_NEAR(label->height, label->printedSize().y, 0.01f);
    const float twoLines = label->height;

    label->overflow = UiLabel::Overflow::ResizeHeight;
    // ResizeHeight leaves the width to the caller, so 60 must survive the layout while the wrapped
    // lines push the height past that of two lines.
    label->width = 60.0f; // narrow: the words wrap
    root->layout();
    EXPECT_FLOAT_EQ(label->width, 60.0f);
    EXPECT_GT(label->height, twoLines);
}

// Labels keep their last measure: each change of text, size or box must still show at once.
TEST_F(UiDrawTest, KeptMeasuresFollowEveryChangeOfTextSizeAndBox) {
    if (!fontInstalled()) {
        GTEST_SKIP() << "no font installed";
    }
    auto* label = widget<UiLabel>("Label", {0, 0}, {100, 10});
    label->overflow = UiLabel::Overflow::ResizeFreely;
    label->text = "Go";
    root->layout();
    const float shortWidth = label->width;
    // Nothing changed in between, so this pass must agree with the first whether or not it
    // measures again.
    root->layout();
    EXPECT_FLOAT_EQ(label->width, shortWidth) << "the same text measures the same";
    label->text = "Go further";
    root->layout();
    EXPECT_GT(label->width, shortWidth * 2.0f) << "the new text";
    const float longWidth = label->width;
    // Twice the size should give about twice the width; 1.5 leaves room for rounding in the font.
    label->fontSize *= 2;
    root->layout();
    EXPECT_GT(label->width, longWidth * 1.5f) << "the larger size";
    label->fontSize /= 2;
    root->layout();
    EXPECT_FLOAT_EQ(label->width, longWidth) << "back to the old size";

    // Shrink to fit: the drawn text follows its box and its text.
    label->overflow = UiLabel::Overflow::ShrinkContent;
    label->setSize(60.0f, 40.0f);
    // The label's own width stays at its box while the text shrinks, so the span between the
    // leftmost and rightmost drawn vertex is measured instead.
    const auto drawnWidth = [&] {
        engine::UiDrawList list;
        root->buildDrawList(list);
        const auto& built = list.build();
        float lo = 1e9f;
        float hi = -1e9f;
        for (const auto& v : built.vertices) {
            lo = std::min(lo, v.position.x);
            hi = std::max(hi, v.position.x);
        }
        return hi - lo;
    };
    const float narrow = drawnWidth();
    EXPECT_FLOAT_EQ(drawnWidth(), narrow);
    label->setSize(400.0f, 40.0f);
    EXPECT_GT(drawnWidth(), narrow * 1.2f) << "a wider box lets the text grow back";
    // Back to the first box: a measure kept from the 400 wide one would give a wider span.
    label->setSize(60.0f, 40.0f);
    EXPECT_FLOAT_EQ(drawnWidth(), narrow);
    label->text = "Go";
    EXPECT_LT(drawnWidth(), narrow) << "a shorter text";
}

TEST_F(UiDrawTest, FilledSpriteDrawsNothingEmptyAndClippedPanelsCutTheirChildren) {
    auto* sprite = widget<engine::UiSprite>("Fill", {0, 0}, {100, 100});
    sprite->spriteName = "UI-White";
    sprite->type = engine::UiSprite::Type::Filled;
    sprite->fillAmount = 0.0f;
    EXPECT_EQ(quadsOf(sprite), 0u);
    sprite->fillAmount = 0.5f;
    EXPECT_EQ(quadsOf(sprite), 1u);

    auto* panel = widget<engine::UiPanel>("Panel", {500, 0}, {100, 100});
    panel->clipping = true;
    sprite->transform().setParent(&panel->transform(), false);
    panel->gameObject().setActive(true);
    sprite->gameObject().setActive(true);
    engine::UiDrawList list;
    root->buildDrawList(list);
    const auto& built = list.build();
    ASSERT_EQ(built.batches.size(), 1u);
    ASSERT_TRUE(built.batches[0].clip.has_value());
    // The panel's centre is at UI x 500 on a 1280 x 720 screen, so its left edge is at 640 + 500 -
    // 50 = 1090 and its upper edge at 360 - 50 = 310.
    EXPECT_EQ(*built.batches[0].clip, (engine::Rect{1090.0f, 310.0f, 100.0f, 100.0f}));
}

} // namespace
