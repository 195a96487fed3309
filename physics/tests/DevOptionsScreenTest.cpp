// The developer tuning screen: how typed numbers are read and values shown (the same in every
// locale), the rows' refresh when a settings file is applied, and what the file buttons say.
#include "uikit/tests/KitFixture.h"

#include "app/BackStack.h"
#include "app/DevOptionsState.h"
#include "app/GameInitialization.h"
#include "app/tests/BootedGame.h"
#include "physics/DevOptionsUI.h"
#include "physics/PhysOptionWidget.h"
#include "physics/PhysicsSettings.h"
#include "physics/PhysicsSettingsValue.h"
#include "uikit/VelkorDialogInput.h"
#include "uikit/VelkorDialogNote.h"
#include "uikit/VelkorDialogUIRoot.h"
#include "uikit/VelkorLabel.h"

#include "engine/core/DataFolder.h"
#include "engine/core/Template.h"
#include "engine/core/tests/CaseFolder.h"
#include "engine/ui/UiLabel.h"
#include "engine/ui/UiTextField.h"

#include <gmock/gmock.h>

#include <clocale>
#include <cmath>
#include <filesystem>
#include <limits>
#include <locale>
#include <optional>
#include <set>
#include <string>

namespace fs = std::filesystem;
using Key = PhysicsSettingsValue::Key;
using ::testing::HasSubstr;
using ::testing::Not;

namespace {

// --- reading and showing numbers ---------------------------------------------------------------

struct ParseCase {
    const char* typed;
    // Empty means the text must be refused, which differs from reading it as 0.
    std::optional<float> read;
};

// The whole text has to be used up: "2.5x" and "0x10" must not pass on the strength of their first
// digits, and dropping a leading plus must not let "+-1" through. 1e39 lies above the largest
// float, about 3.4e38, and 1e-50 below the smallest, about 1.4e-45.
const ParseCase kParseCases[] = {
    {"2.5", 2.5f},      {" 2.5\t", 2.5f},   {"+3", 3.0f},          {"-0.35", -0.35f},  {"1e3", 1000.0f},
    {"40", 40.0f},      {".5", 0.5f},       {"abc", std::nullopt}, {"", std::nullopt}, {"   ", std::nullopt},
    {"2,5", std::nullopt}, {"2.5x", std::nullopt}, {"1 000", std::nullopt}, {"0x10", std::nullopt},
    {"+-1", std::nullopt}, {"--1", std::nullopt},  {"++1", std::nullopt},
    // Not finite: refused like text that is no number at all.
    {"nan", std::nullopt}, {"NaN", std::nullopt}, {"-nan", std::nullopt}, {"inf", std::nullopt},
    {"-inf", std::nullopt}, {"Infinity", std::nullopt}, {"1e39", std::nullopt}, {"-1e39", std::nullopt},
    // Too small for a float: refused rather than silently read as 0.
    {"1e-50", std::nullopt},
};

// Kept apart from its test so the comma-locale test can run the same table. Comparing optionals
// also catches a value where none is due, and the reverse.
void expectParsing() {
    for (const ParseCase& c : kParseCases) {
        EXPECT_EQ(PhysicsSettingsValue::parseFloat(c.typed), c.read) << '"' << c.typed << '"';
    }
}

struct FormatCase {
    float value;
    const char* shown;
};

// The lowest float is the longest result: a sign, 39 digits, the point and 3 decimals make 44
// characters. It is also what the force mode rows show.
const FormatCase kFormatCases[] = {
    {100.0f, "100.000"}, {0.35f, "0.350"}, {2.5f, "2.500"}, {0.0f, "0.000"}, {-12.25f, "-12.250"},
    {1234567.0f, "1234567.000"},
    {std::numeric_limits<float>::lowest(), "-340282346638528859811704183484516925440.000"},
};

void expectFormatting() {
    for (const FormatCase& c : kFormatCases) {
        EXPECT_EQ(PhysicsSettingsValue::formatFloat(c.value), c.shown) << c.value;
    }
}

TEST(TuningNumbers, TypedTextIsReadOnlyWhenItIsOneFiniteNumber) { expectParsing(); }

TEST(TuningNumbers, ValuesShowWithExactlyThreeDecimals) { expectFormatting(); }

// A decimal comma and a thousands point, as many European locales write numbers.
class CommaDecimals : public std::numpunct<char> {
protected:
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    // The character's numeric value is the group size, so this is the value 3 and not the digit
    // '3': 1234567 would be written 1.234.567.
    std::string do_grouping() const override { return "\3"; }
};

// Puts the process into a comma-decimal locale for the test's length: an installed one if the
// machine has it (C and C++ alike), else the C++ global locale with a comma facet built here.
class CommaLocale {
public:
    // With a null name setlocale only reports the current C locale. The answer is copied into a
    // string because later calls may overwrite the buffer it points to.
    CommaLocale() : m_previous(std::locale()), m_previousC(std::setlocale(LC_ALL, nullptr)) {
        for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8"}) {
            // A null result means the locale is not installed and leaves the current one as it
            // was, so the next name can be tried. Once it succeeds, std::locale can be built from
            // the same name; for a missing one it would throw.
            if (std::setlocale(LC_ALL, name) != nullptr) {
                std::locale::global(std::locale(name));
                installed = name;
                return;
            }
        }
        // The locale owns the facet and deletes it, so there is no delete here. A locale built
        // this way has no name, so the C locale stays unchanged and the comma reaches C++ streams
        // but not the C functions.
        std::locale::global(std::locale(std::locale::classic(), new CommaDecimals));
    }
    ~CommaLocale() {
        // The C locale is restored last, because setting a named global C++ locale also sets the C
        // one and would replace the saved name.
        std::locale::global(m_previous);
        std::setlocale(LC_ALL, m_previousC.c_str());
    }
    // A copy would restore the locales a second time when it is destroyed.
    CommaLocale(const CommaLocale&) = delete;
    CommaLocale& operator=(const CommaLocale&) = delete;

    std::string installed;

private:
    std::locale m_previous;
    std::string m_previousC;
};

// The guard is a named object, so the comma locale holds until the end of the test. The decimal
// point is checked first, since the tables would prove nothing if the switch had not worked.
TEST(TuningNumbers, ACommaDecimalLocaleChangesNeitherReadingNorShowing) {
    const CommaLocale comma;
    ASSERT_EQ(std::use_facet<std::numpunct<char>>(std::locale()).decimal_point(), ',')
        << "the test runs under a comma locale (" << (comma.installed.empty() ? "built here" : comma.installed) << ")";
    expectParsing();
    expectFormatting();
}

// --- the screen --------------------------------------------------------------------------------

class TuningScreen : public KitFixture {
protected:
    // The settings are static and outlive a test, so they go back to the defaults here and again
    // in TearDown. The data folder is renewed before the screen is made, so files of an earlier
    // run cannot turn up in its list.
    void SetUp() override {
        KitFixture::SetUp();
        folder = engine::testing::caseFolder(BUMPBALL_TEST_TMP);
        engine::testing::useAsFreshDataFolder(folder);
        PhysicsSettings::restoreDefaults();
        engine::createObject("BackStack")->addComponent<BackStack>();
        engine::createObject("Dialogs", &rootObject->transform())->addComponent<VelkorDialogUIRoot>();
        const engine::Template* tpl = engine::Resources::load(DevOptionsState::SCREEN_TEMPLATE);
        // A fatal failure in SetUp keeps the test body from running, so the tests can use `screen`
        // and `ui` without checking them.
        ASSERT_NE(tpl, nullptr);
        screen = engine::instantiate(*tpl, &rootObject->transform());
        ui = screen->getComponent<DevOptionsUI>();
        ASSERT_NE(ui, nullptr);
        frames(2);
    }
    void TearDown() override {
        PhysicsSettings::restoreDefaults();
        KitFixture::TearDown();
        engine::app::resetPersistentDataPath();
    }

    // Null when no row has the key. The tests use the result directly, so they should ask only for
    // keys that have a row.
    PhysOptionWidget* row(Key _key) const {
        for (PhysOptionWidget* w : screen->getComponentsInChildren<PhysOptionWidget>()) {
            if (w->mapping && w->mapping->propertyKey == _key) {
                return w;
            }
        }
        return nullptr;
    }
    static std::string shown(const engine::Ref<VelkorLabel>& _label) {
        const VelkorLabel* l = _label.get();
        // A missing label gives a text that no value matches, so the test fails with a readable
        // message instead of crashing.
        return l && l->label ? l->label->text : "<no label>";
    }
    // Types into the open input dialog and presses OK.
    static void type(VelkorDialogInput* _dialog, const std::string& _text) {
        // A failed ASSERT leaves only this helper, not the calling test, which goes on to its own
        // checks. OK is pressed by calling its handler directly.
        ASSERT_TRUE(_dialog && _dialog->isOpen());
        _dialog->dialogUI->inputField->setValue(_text);
        _dialog->positiveInputHandler();
    }
    // What a note shows; the dialogs write their texts in capitals.
    struct Note {
        std::string title;
        std::string message;
    };
    // Uses the dialogs' own conversion, so expected texts can be written in normal case. The rows'
    // labels are not capitalised and are compared as they are.
    static std::string caps(const std::string& _text) { return VelkorDialogWindow::upperInvariant(_text); }
    // Empty for a missing dialog as well as a closed one. The texts are copied, so a result still
    // holds what the note said after another one replaces it.
    static std::optional<Note> open(const VelkorDialogNote* _note) {
        if (!_note || !_note->isOpen()) {
            return std::nullopt;
        }
        return Note{_note->dialogUI->titleLabel->text, _note->dialogUI->descriptionLabel->text};
    }
    std::optional<Note> screenNote() const { return open(ui->noteDialog()); }
    void dismissNote() {
        ui->noteDialog()->inputHandler();
        // Gives the dialog half a second at 60 frames per second to close, so the next check does
        // not see the old note.
        frames(30);
    }
    void saveAs(const std::string& _name) {
        ui->UI_saveFile();
        type(ui->inputDialog(), _name);
    }
    void loadTyped(const std::string& _name) {
        ui->UI_loadFile();
        type(ui->inputDialog(), _name);
    }

    fs::path folder;
    engine::GameObject* screen = nullptr;
    DevOptionsUI* ui = nullptr;
};

// Collecting the keys in a set means two rows with the same key would leave the count short. The
// enum has 32 entries, and without DEFAULT 31 remain.
TEST_F(TuningScreen, HasOneRowPerValueShowingItsNameAndValue) {
    std::set<int> keys;
    for (PhysOptionWidget* w : screen->getComponentsInChildren<PhysOptionWidget>()) {
        ASSERT_TRUE(w->mapping && w->labelName && w->labelValue) << w->gameObject().name();
        keys.insert(static_cast<int>(w->mapping->propertyKey));
        EXPECT_EQ(shown(w->labelName), PhysicsSettingsValue::keyName(w->mapping->propertyKey));
        EXPECT_EQ(shown(w->labelValue), w->mapping->getValueString());
    }
    EXPECT_EQ(keys.size(), 31u);
    EXPECT_FALSE(keys.contains(0)) << "no row for DEFAULT";
    EXPECT_EQ(shown(row(Key::moveForce)->labelValue), "40.000");
    EXPECT_EQ(shown(row(Key::ballAngularDrag)->labelValue), "0.350");
    EXPECT_EQ(shown(row(Key::tenorFloorDynamiceFriction)->labelName), "tenorFloorDynamiceFriction");
}

// Follows one edit all the way: pressing the row opens a dialog titled with its key, OK parses the
// text and stores it in the live table, and the update event rewrites the label.
TEST_F(TuningScreen, TypingANumberSetsTheValueAndTheRowShowsIt) {
    PhysOptionWidget* move = row(Key::moveForce);
    move->UI_onPress();
    ASSERT_TRUE(move->inputDialog()->isOpen());
    EXPECT_EQ(move->inputDialog()->dialogUI->titleLabel->text, caps("moveForce"));
    EXPECT_EQ(move->inputDialog()->dialogUI->descriptionLabel->text, caps("Set float value"));
    type(move->inputDialog(), "2.5");
    EXPECT_EQ(PhysicsSettings::moveForce, 2.5f);
    EXPECT_EQ(shown(move->labelValue), "2.500");
    // An accepted number leaves no note behind.
    EXPECT_FALSE(open(move->noteDialog()));
}

// A refused text must leave both the live value and the label at the default of 100, and the error
// repeats what was typed.
TEST_F(TuningScreen, TextThatIsNoFiniteNumberShowsTheErrorAndChangesNothing) {
    PhysOptionWidget* mass = row(Key::tenorMass);
    for (const char* typed : {"abc", "nan", "inf", "-Infinity", "1e39", "2,5"}) {
        mass->UI_onPress();
        type(mass->inputDialog(), typed);
        const auto note = open(mass->noteDialog());
        ASSERT_TRUE(note) << typed;
        EXPECT_EQ(note->title, caps("ERROR"));
        EXPECT_EQ(note->message, caps(std::string("Can't parse float from input: ") + typed));
        EXPECT_EQ(PhysicsSettings::tenorMass, 100.0f) << typed;
        EXPECT_EQ(shown(mass->labelValue), "100.000");
        EXPECT_TRUE(std::isfinite(PhysicsSettings::tenorMass));
        // Each round closes its note, otherwise the next check could find this one still open.
        mass->noteDialog()->inputHandler();
        frames(30);
    }
}

// "0" parses well, so it is setValue() that declines to store it. The event is raised all the
// same, and the stale label shows that the row really redrew itself.
TEST_F(TuningScreen, AForceModeRowShowsTheLowestFloatIgnoresInputButStillRefreshes) {
    PhysOptionWidget* mode = row(Key::ballForceMode);
    EXPECT_EQ(mode->mapping->getValue(), std::numeric_limits<float>::lowest());
    int updates = 0;
    // The counter's address serves as the listener's key. The lambda refers to that local
    // variable, so the listener is removed before the test returns.
    mode->mapping->valueUpdatedEvent.add(&updates, [&updates] { ++updates; });
    mode->labelValue->setText("stale");
    mode->UI_onPress();
    type(mode->inputDialog(), "0");
    EXPECT_EQ(PhysicsSettings::ballForceMode, PhysicsSettings::AddForceMode::directForce);
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(shown(mode->labelValue), "-340282346638528859811704183484516925440.000");
    mode->mapping->valueUpdatedEvent.remove(&updates);
}

// Loading reads a file into the screen's current record; applying copies that record into the live
// settings and tells every row.
TEST_F(TuningScreen, LoadingChangesNoRowApplyingRefreshesEveryRowWithoutANote) {
    PhysicsSettings::moveForce = 77.0f;
    PhysicsSettings::ballMass = 3.0f;
    saveAs("heavy");
    dismissNote();
    // Makes the live table differ from the saved file. Otherwise 77 would be there already, and
    // loading could not be told from applying.
    PhysicsSettings::restoreDefaults();
    loadTyped("heavy");
    ASSERT_TRUE(screenNote());
    EXPECT_EQ(screenNote()->title, caps("Loaded"));
    EXPECT_EQ(screenNote()->message, caps("Loaded file: heavy.velkorpsc"));
    dismissNote();
    EXPECT_EQ(PhysicsSettings::moveForce, 40.0f) << "loading applies nothing yet";

    // Stale text on every row shows which ones the apply refreshes.
    for (PhysOptionWidget* w : screen->getComponentsInChildren<PhysOptionWidget>()) {
        w->labelValue->setText("stale");
    }
    ui->UI_loadSettingsFromFile();
    EXPECT_FALSE(screenNote()) << "a record was current: applying says nothing";
    EXPECT_EQ(PhysicsSettings::moveForce, 77.0f);
    for (PhysOptionWidget* w : screen->getComponentsInChildren<PhysOptionWidget>()) {
        EXPECT_EQ(shown(w->labelValue), w->mapping->getValueString()) << w->gameObject().name();
    }
    EXPECT_EQ(shown(row(Key::moveForce)->labelValue), "77.000");
    EXPECT_EQ(shown(row(Key::ballMass)->labelValue), "3.000");
}

// With neither a record nor a file, a new record full of zeros is applied, so moveForce falls from
// 40 to 0. The note has to say that nothing was written, and no file may appear.
TEST_F(TuningScreen, ApplyingWithNoRecordAndNoFileSaysNothingWasWritten) {
    ui->UI_loadSettingsFromFile();
    const auto note = screenNote();
    ASSERT_TRUE(note);
    EXPECT_THAT(note->title, Not(HasSubstr(caps("Saved"))));
    EXPECT_THAT(note->message, Not(HasSubstr(caps("Created new file"))));
    EXPECT_THAT(note->message, HasSubstr(caps("default.velkorpsc")));
    EXPECT_THAT(note->message, HasSubstr(caps("Nothing was written")));
    EXPECT_FALSE(fs::exists(folder / "default.velkorpsc"));
    EXPECT_EQ(PhysicsSettings::moveForce, 0.0f) << "a new record holds zeros, and they were applied";
    EXPECT_EQ(shown(row(Key::moveForce)->labelValue), "0.000");
}

TEST_F(TuningScreen, ApplyingWithNoRecordReadsTheDefaultFileAndSaysSo) {
    PhysicsSettings::moveForce = 12.0f;
    {
        // A separate files object does the saving, so the screen itself still has no current
        // record and must go to the disk. The braces end that object before the screen is used.
        PhysicsSettingsFiles other; // saved earlier, by another visit to the screen
        ASSERT_TRUE(other.saveFile(""));
    }
    // Back to 40, so the 12 checked below can only have come from the file.
    PhysicsSettings::restoreDefaults();
    ui->UI_loadSettingsFromFile();
    const auto note = screenNote();
    ASSERT_TRUE(note);
    EXPECT_EQ(note->title, caps("Loaded"));
    EXPECT_EQ(note->message, caps("Loaded and applied file: default.velkorpsc"));
    EXPECT_EQ(PhysicsSettings::moveForce, 12.0f);
}

// The extension is added to the typed name. The folder was fresh, so the list holds this single
// file, with a line break after the name.
TEST_F(TuningScreen, AfterSavingAsMyTheListShowsMy) {
    saveAs("my");
    ASSERT_TRUE(screenNote());
    EXPECT_EQ(screenNote()->title, caps("Saved"));
    EXPECT_EQ(screenNote()->message, caps("Saved as: my.velkorpsc"));
    EXPECT_TRUE(fs::exists(folder / "my.velkorpsc"));
    // The saved note is left open on purpose; the list has to take its place.
    ui->UI_list();
    ASSERT_TRUE(screenNote()) << "a new result replaces the note still showing";
    EXPECT_EQ(screenNote()->title, caps("List of velkorpsc files"));
    EXPECT_EQ(screenNote()->message, caps("my.velkorpsc\n"));
}

// The name still becomes the current record, extension included, although nothing was read. The
// note must therefore not claim that a file was loaded.
TEST_F(TuningScreen, LoadingANameWithNoFileSaysTheRecordIsNew) {
    loadTyped("nothing-here");
    const auto note = screenNote();
    ASSERT_TRUE(note);
    EXPECT_NE(note->title, caps("Loaded"));
    EXPECT_THAT(note->message, HasSubstr(caps("nothing-here.velkorpsc")));
    EXPECT_THAT(note->message, HasSubstr(caps("Nothing was read")));
    ASSERT_NE(ui->dataContainer(), nullptr);
    EXPECT_EQ(ui->dataContainer()->path, "nothing-here.velkorpsc");
}

TEST_F(TuningScreen, NamesLeadingOutOfTheDataFolderAreRefusedWithTheReason) {
    const fs::path outside = folder.parent_path() / "escape.velkorpsc";
    // Removes a leftover from an earlier run, so finding the file later can only mean that this
    // test wrote it. A missing file is no error here.
    fs::remove(outside);
    // Tries both ways out of the folder: a relative name that climbs up, and an absolute path.
    // Saving and loading must each refuse them.
    for (const std::string& typed : {std::string("../escape"), (folder.parent_path() / "escape").string()}) {
        saveAs(typed);
        const auto note = screenNote();
        ASSERT_TRUE(note) << typed;
        EXPECT_EQ(note->title, caps("ERROR"));
        EXPECT_THAT(note->message, HasSubstr(caps("Refused file name")));
        EXPECT_FALSE(fs::exists(outside)) << typed;
        dismissNote();
        loadTyped(typed);
        ASSERT_TRUE(screenNote());
        EXPECT_EQ(screenNote()->title, caps("ERROR"));
        // Still null after both the save and the load, since no name has been accepted in this
        // test.
        EXPECT_EQ(ui->dataContainer(), nullptr) << "a refused name makes no record current";
        dismissNote();
    }
}

// The settings event is static and outlives the screen, so each row has to remove its own listener
// when it is destroyed.
TEST_F(TuningScreen, RowsLetGoOfTheSettingsEventWhenTheScreenGoes) {
    // Confirms that the rows were listening at all; without this, the empty check below would
    // prove nothing.
    EXPECT_FALSE(PhysicsSettingsContainer::physicsSettingsUpdatedEvent.empty());
    engine::destroy(screen);
    // The destruction completes in the course of a frame, and the listeners go with it.
    frames(1);
    EXPECT_TRUE(PhysicsSettingsContainer::physicsSettingsUpdatedEvent.empty());
    PhysicsSettingsContainer record;
    record.setDataFromPhysicsSettings();
    record.setPhysicsSettingsFromData(); // nothing listens any more; nothing breaks
}

// --- reaching the screen in the game ------------------------------------------------------------

TEST(TuningScreenInTheGame, TheDeveloperStateShowsTheScreenBuiltOnce) {
    // Runs the whole booted game rather than the kit fixture. The limit of 600 frames makes a
    // start-up that never finishes fail instead of hang.
    BootedGame game(engine::testing::caseFolder(BUMPBALL_TEST_TMP), {.width = 1280, .height = 720});
    ASSERT_TRUE(game.runUntil([] { return GameInitialization::isInitialized(); }, 600));
    // The second visit is the one that shows whether the screen is built again: a second build
    // would leave two children.
    for (int visit = 0; visit < 2; ++visit) {
        VelkorGame::goToState(AllStates::devOptionsState, false, true);
        // Leaves time for the state change and the pop-in, so the scale checked below has reached
        // exactly 1.
        game.frames(30);
        ASSERT_EQ(VelkorGame::Instance()->currentState(), AllStates::devOptionsState);
        const engine::GameObject* shownScreen = engine::findObject("UI Root/DevOptionsScreen");
        ASSERT_NE(shownScreen, nullptr) << "the developer state shows its screen";
        ASSERT_EQ(shownScreen->transform().childCount(), 1) << "built the first time only";
        EXPECT_EQ(shownScreen->transform().child(0)->localScale().x, 1.0f) << "popped in";
        EXPECT_EQ(shownScreen->getComponentsInChildren<PhysOptionWidget>().size(), 31u);
        EXPECT_NE(shownScreen->getComponentInChildren<DevOptionsUI>(), nullptr);
        // The screen's BACK button leaves for the seat screen.
        auto* back = shownScreen->transform().child(0)->gameObject().findChild("Buttons/Back");
        ASSERT_NE(back, nullptr);
        // Raises the button's signal directly, without going through pointer input.
        back->getComponent<VelkorButton>()->UI_simpleSignal();
        game.frames(60);
        EXPECT_EQ(VelkorGame::Instance()->currentState(), AllStates::preGameState);
        // After leaving, the lookup must find nothing, which also shows that the next visit brings
        // the screen back by itself.
        EXPECT_EQ(engine::findObject("UI Root/DevOptionsScreen"), nullptr);
    }
}

} // namespace
