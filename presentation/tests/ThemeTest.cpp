// Palettes and the theme manager: short palettes answer every role through the fallbacks, Foo
// steps through the library's palettes, a library without another palette keeps the current
// one, the authored palettes keep text readable, and low quality swaps the listed shaders.
#include "app/AppReset.h"
#include "app/EventManager.h"
#include "persistence/GameQuality.h"
#include "presentation/ColorLibrary.h"
#include "presentation/SetShaders.h"
#include "presentation/ThemeManager.h"

#include "engine/core/Find.h"
#include "engine/core/Log.h"
#include "engine/core/Testing.h"
#include "engine/core/tests/CaseFolder.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

using engine::Color;
using engine::colors::fromHex;

namespace {

// Four different colours, so a role that answers with the wrong entry shows up. The library
// written further down holds the same four as hex strings.
constexpr Color kBg = fromHex(0x102030);
constexpr Color kPrimary = fromHex(0xF0E0D0);
constexpr Color kSecondary = fromHex(0x808000);
constexpr Color kEffect = fromHex(0x00FFFF);

// The entries stand in the order background, primary, secondary, effect; the palette holds nothing
// for the other roles.
ColorPalette fourEntries() { return ColorPalette(PaletteID::Orange, {kBg, kPrimary, kSecondary, kEffect}); }

// Relative luminance and contrast ratio of two opaque colours, as accessibility guides define them.
float channel(float c) { return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f); }
// The weights add up to 1, so white gives 1 and black gives 0. Alpha plays no part.
float luminance(Color c) { return 0.2126f * channel(c.r) + 0.7152f * channel(c.g) + 0.0722f * channel(c.b); }
// The lighter colour goes on top, so the order of the arguments does not matter. Equal colours
// give 1; black on white gives 1.05 / 0.05 = 21.
float contrast(Color a, Color b) {
    const float la = luminance(a);
    const float lb = luminance(b);
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

// Gives each test a fresh engine with an event manager in it. The theme manager is left out on
// purpose of the set-up: tests make it themselves, or check that reading the palette makes it.
class Themes : public ::testing::Test {
protected:
    void SetUp() override {
        // The reset comes before the engine, so that nothing an earlier test left in the app's
        // static state reaches the new scene.
        resetAppForNewRun();
        eng = std::make_unique<engine::testing::TestEngine>();
        engine::createObject("EventManager")->addComponent<EventManager>();
    }
    void TearDown() override {
        // The engine goes first, so the reset does not run under a scene that is still alive.
        eng.reset();
        resetAppForNewRun();
    }
    std::unique_ptr<engine::testing::TestEngine> eng;
};

} // namespace

TEST(ColorPaletteRoles, AFourEntryPaletteAnswersEveryRoleThroughItsFallback) {
    const ColorPalette p = fourEntries();
    struct Case {
        PaletteColor role;
        Color expected;
    };
    // The first four roles have entries of their own; the other six are missing. Text and
    // PanelHighlight fall back to the primary colour, the rest of them to the background.
    const Case cases[] = {
        {PaletteColor::Background, kBg},      {PaletteColor::Primary, kPrimary},
        {PaletteColor::Secondary, kSecondary}, {PaletteColor::Effect, kEffect},
        {PaletteColor::TransparentBG, kBg},   {PaletteColor::Text, kPrimary},
        {PaletteColor::Panel, kBg},           {PaletteColor::PanelHighlight, kPrimary},
        {PaletteColor::BackgroundDimmed, kBg}, {PaletteColor::Button, kBg},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("role " + std::to_string(static_cast<int>(c.role)));
        EXPECT_EQ(p.get(c.role), c.expected);
    }
    EXPECT_EQ(p.button(), kBg);
    EXPECT_EQ(p.text(), kPrimary);
    EXPECT_EQ(p.transparentBackground(), kBg);
}

TEST(ColorPaletteRoles, WritingAMissingRoleWritesItsFallbackEntry) {
    ColorPalette p = fourEntries();
    // Button has no entry here, so the write lands in the background entry instead of adding a
    // fifth. Panel falls back to the same entry and therefore changes with it.
    p.setButton(fromHex(0xFF0000));
    EXPECT_EQ(p.colors.size(), 4u);
    EXPECT_EQ(p.background(), fromHex(0xFF0000));
    EXPECT_EQ(p.panel(), fromHex(0xFF0000));
    p.setText(fromHex(0x00FF00));
    EXPECT_EQ(p.primary(), fromHex(0x00FF00));
}

TEST(ColorPaletteRoles, ADuplicateOwnsItsColours) {
    const ColorPalette p = fourEntries();
    ColorPalette copy = p.duplicate();
    // Black differs from the original's effect colour, so storage shared between the two palettes
    // would show in the last check.
    copy.setEffect(fromHex(0x000000));
    EXPECT_EQ(copy.id, PaletteID::Orange);
    EXPECT_EQ(p.effect(), kEffect);
}

TEST(ColorPaletteRoles, BadRecordsAreLoggedAndFilledUp) {
    // The records below are bad on purpose, so their log lines are kept off the test output until
    // the end.
    engine::log::setEchoToStderr(false);
    EXPECT_FALSE(ColorPalette::fromJson(nlohmann::json{{"colors", {"#000000"}}}));
    EXPECT_FALSE(ColorPalette::fromJson(nlohmann::json{{"id", 9}, {"colors", {"#000000"}}}));
    // Two colours, the second unreadable: entry 0 is kept, entry 1 turns grey, and entries 2 and 3
    // are filled from entry 0 to reach the four required ones.
    const auto shortOne = ColorPalette::fromJson(nlohmann::json{{"id", 1}, {"colors", {"#102030", "nonsense"}}});
    ASSERT_TRUE(shortOne);
    ASSERT_EQ(shortOne->colors.size(), 4u);
    EXPECT_EQ(shortOne->background(), kBg);
    EXPECT_EQ(shortOne->primary(), Color(0.5f, 0.5f, 0.5f, 1.0f)) << "a bad colour reads grey";
    EXPECT_EQ(shortOne->effect(), kBg) << "missing required entries copy the first";
    // With eight digits the last two are alpha: 0x80 is 128, so 128 / 255.
    EXPECT_EQ(parseHexColor("#FF000080").value(), Color(1.0f, 0.0f, 0.0f, 128.0f / 255.0f));
    engine::log::setEchoToStderr(true);
}

TEST_F(Themes, StartUpMakesTheManagerWithTheDefaultPalette) {
    ThemeManager::initialize();
    ASSERT_NE(ThemeManager::Instance(), nullptr);
    EXPECT_EQ(ThemeManager::Instance()->gameObject().name(), "ThemeManager");
    EXPECT_EQ(ThemeManager::currentPalette().id, PaletteID::Default);
    EXPECT_EQ(ThemeManager::currentPalette().colors, ColorLibrary::getPalette(PaletteID::Default)->colors);
}

TEST_F(Themes, FooStepsThroughTheLibrarysPalettesAndWrapsToDefault) {
    ThemeManager::initialize();
    std::vector<PaletteID> announced;
    // Added after initialize, so the list holds just the palettes that Foo brings. The list's
    // address serves as the listener's key.
    ThemeManager::paletteChangedEvent.add(&announced, [&](const ColorPalette& p) { announced.push_back(p.id); });
    // Three steps visit the other authored palettes and the fourth comes back to Default.
    for (int i = 0; i < 4; ++i) {
        EventManager::TriggerEvent(VelkorEvent::Foo);
    }
    // Monochrome and SmashyRed are not authored: the cycle steps over them.
    EXPECT_THAT(announced, ::testing::ElementsAre(PaletteID::Disabled, PaletteID::Orange, PaletteID::DarkGrey,
                                                  PaletteID::Default));
    EXPECT_EQ(ThemeManager::currentPalette().id, PaletteID::Default);
}

TEST_F(Themes, ReadingThePaletteWithoutAManagerMakesOne) {
    // This has to come before the palette is read, because that read is what creates the manager.
    EXPECT_EQ(ThemeManager::Instance(), nullptr);
    EXPECT_EQ(ThemeManager::currentPalette().id, PaletteID::Default);
    EXPECT_NE(ThemeManager::Instance(), nullptr);
}

TEST(ThemeLibraryGaps, ALibraryWithNoOtherPaletteKeepsTheCurrentOne) {
    const auto root = engine::testing::caseFolder(BUMPBALL_TEST_TMP);
    // Clears what an earlier run left behind, so the engine reads the library written here and no
    // older one.
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root / "resources");
    // The stream is a temporary, closed at the end of the statement, so the whole file is on disk
    // before the engine starts. Its one palette has id 3, which the checks below expect to be
    // Orange.
    std::ofstream(root / "resources" / "ColorLibrary.json")
        << R"({"name": "ColorLibrary", "components": [{"type": "ColorLibrary",
              "palettes": [{"id": 3, "colors": ["#102030", "#F0E0D0", "#808000", "#00FFFF"]}]}]})";
    engine::log::setEchoToStderr(false);
    // A plain TEST does without the fixture, because the engine must start on its own folder; the
    // resets before and after it are therefore made by hand.
    resetAppForNewRun();
    {
        // Lives in an inner block so that it is gone before the reset that follows, the same order
        // as in the fixture's TearDown.
        engine::testing::TestEngine eng(root);
        engine::createObject("EventManager")->addComponent<EventManager>();
        ThemeManager::initialize();
        EXPECT_EQ(ThemeManager::currentPalette().id, PaletteID::Default) << "no Default authored: built-in look";
        EventManager::TriggerEvent(VelkorEvent::Foo);
        EXPECT_EQ(ThemeManager::currentPalette().id, PaletteID::Orange);
        // Counting starts after the step to Orange, so just the second Foo could raise it. Staying
        // on the same palette must not be announced as a change.
        int changes = 0;
        ThemeManager::paletteChangedEvent.add(&changes, [&](const ColorPalette&) { ++changes; });
        EventManager::TriggerEvent(VelkorEvent::Foo);
        EXPECT_EQ(ThemeManager::currentPalette().id, PaletteID::Orange) << "nothing else to step to";
        EXPECT_EQ(changes, 0);
        EXPECT_EQ(ThemeManager::currentPalette().button(), kBg) << "a four-entry palette as the current one";
    }
    resetAppForNewRun();
    engine::log::setEchoToStderr(true);
}

TEST_F(Themes, AuthoredPalettesAreCompleteAndKeepTextReadable) {
    int themes = 0;
    // Goes through every id rather than a fixed list, so a palette authored later is checked too.
    // Ids without a palette give null and are skipped.
    for (int raw = 0; raw < PALETTE_ID_COUNT; ++raw) {
        const ColorPalette* p = ColorLibrary::getPalette(static_cast<PaletteID>(raw));
        if (!p) {
            continue;
        }
        SCOPED_TRACE(paletteIdName(p->id));
        // The Disabled palette has to pass the same checks but does not count as a theme.
        themes += p->id == PaletteID::Disabled ? 0 : 1;
        EXPECT_EQ(p->colors.size(), static_cast<std::size_t>(PALETTE_COLOR_COUNT));
        const PaletteColor grounds[] = {PaletteColor::Background, PaletteColor::Panel, PaletteColor::PanelHighlight,
                                        PaletteColor::BackgroundDimmed, PaletteColor::Button};
        for (PaletteColor ground : grounds) {
            SCOPED_TRACE("on role " + std::to_string(static_cast<int>(ground)));
            // 4.5 to 1 is the usual accessibility minimum for text of normal size. Text has to
            // reach it on each ground it may be drawn on.
            EXPECT_GE(contrast(p->text(), p->get(ground)), 4.5f);
        }
        EXPECT_GE(contrast(p->primary(), p->background()), 4.5f) << "icons and primary labels";
        EXPECT_LT(p->transparentBackground().a, 1.0f) << "the dimming quad lets the pitch through";
    }
    EXPECT_GE(themes, 3);
    EXPECT_NE(ColorLibrary::getPalette(PaletteID::Disabled), nullptr) << "disabled looks need it";
}

TEST_F(Themes, LowQualitySwapsTheListedShadersAndHighRestoresThem) {
    SetShaders::Initialize();
    SetShaders* setup = engine::findObjectOfType<SetShaders>();
    ASSERT_NE(setup, nullptr);
    // Stops the test here, since front() on an empty list is undefined.
    ASSERT_FALSE(setup->resolved().empty());
    const auto& first = setup->resolved().front();
    ASSERT_FALSE(first.m_materials.empty());
    // The swap is asked for directly, while the way back below goes through the quality event, so
    // the test also covers that SetShaders listens to it. Shaders are compared by address: it has
    // to be the very same object, not an equal one.
    setup->setAll(true);
    for (const auto& m : first.m_materials) {
        EXPECT_EQ(&m->shader(), first.replacement) << m->name();
    }
    GameQuality::gameQualityChanged.raise(false);
    for (const auto& m : first.m_materials) {
        EXPECT_EQ(&m->shader(), first.original) << m->name();
    }
}
