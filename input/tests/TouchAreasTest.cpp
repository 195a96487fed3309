/*
 * Checks the two static jobs of TouchAreas: which screen region a point falls in, and which key
 * each seat is bound to. The region tests use a screen of 1000 by 600 with the origin at the
 * bottom left. The binding tests save a record or set a key, then call reloadBindings to read the
 * file again as a restart would, and compare the keys per seat. Damaged records are made with
 * OddBindings, which can hold what a normal record would not.
 */
#include "InputTestWorld.h"

#include "input/TouchAreas.h"

#include "engine/core/Log.h"
#include "persistence/KeybindingsContainer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

namespace Key = engine::input::Key;

namespace {

class TouchAreasTest : public InputTestWorld {};

// One row of the region table: inMain is the expected isInsideBounds result, inTakeOver the
// expected isInsideBoundsTighter result.
struct RegionCase {
    glm::vec2 point;
    InputArea area;
    bool inMain;
    bool inTakeOver;
};

// A record with the bindings' class name and an array of any length, as an older or damaged
// file might hold.
class OddBindings : public DataContainer {
public:
    explicit OddBindings(std::vector<std::int32_t> codes) : keycodes(std::move(codes)) {}
    std::vector<std::int32_t> keycodes;
    // Reporting the real record's class name lets the loader accept this one as key bindings.
    std::string_view className() const override { return KeybindingsContainer::CLASS_NAME; }
    // The span covers the whole vector, so the stored array has whatever length the test chose.
    // The field name must be the one the real record reads.
    void visitOwnFields(RecordFields& fields) override { fields.field("keycodes", std::span<std::int32_t>(keycodes)); }
};

// Dropping the record held in memory first is what makes initialize go back to the file; otherwise
// a test could pass on values that were never saved.
void reloadBindings() {
    TouchAreas::keybindingsData.reset();
    TouchAreas::initialize(1000, 600);
}

} // namespace

TEST_F(TouchAreasTest, RegionsOnA1000By600Screen) {
    // Region edges count as inside. A quarter is 500 by 300 and its take-over corner 250 by 150,
    // so for BottomRight the corner starts at x 750 and ends at y 150: (750,150) is in, (751,151)
    // is not.
    const RegionCase cases[] = {
        {{100, 500}, InputArea::TopLeft, true, true},
        {{400, 400}, InputArea::TopLeft, true, false},
        {{100, 500}, InputArea::BottomLeft, false, false},
        // The centre lies on the edge of all four quarters and both halves.
        {{500, 300}, InputArea::TopLeft, true, false},
        {{500, 300}, InputArea::BottomLeft, true, false},
        {{500, 300}, InputArea::TopRight, true, false},
        {{500, 300}, InputArea::BottomRight, true, false},
        {{500, 300}, InputArea::Left, true, false},
        {{500, 300}, InputArea::Right, true, false},
        {{900, 100}, InputArea::BottomRight, true, true},
        {{750, 150}, InputArea::BottomRight, true, true}, // take-over corner edges count
        {{751, 151}, InputArea::BottomRight, true, false},
        {{900, 500}, InputArea::TopRight, true, true},
        {{0, 0}, InputArea::BottomLeft, true, true},
        {{1000, 600}, InputArea::TopRight, true, true},
        {{1001, 300}, InputArea::Right, false, false},
        // The halves' take-over corner is the outer bottom corner.
        {{100, 100}, InputArea::Left, true, true},
        {{100, 500}, InputArea::Left, true, false},
        {{300, 100}, InputArea::Left, true, false},
        {{950, 50}, InputArea::Right, true, true},
        {{950, 550}, InputArea::Right, true, false},
        {{50, 50}, InputArea::Right, false, false},
    };
    for (const RegionCase& c : cases) {
        // Names the area and point in a failure, which would otherwise not tell the rows apart.
        SCOPED_TRACE(std::string(inputAreaName(c.area)) + " at " + std::to_string(c.point.x) + "," +
                     std::to_string(c.point.y));
        EXPECT_EQ(TouchAreas::isInsideBounds(c.point, c.area), c.inMain);
        EXPECT_EQ(TouchAreas::isInsideBoundsTighter(c.point, c.area), c.inTakeOver);
    }
}

TEST_F(TouchAreasTest, SizesFollowTheScreen) {
    EXPECT_EQ(TouchAreas::quarterScreenSize, glm::vec3(500, 300, 0));
    EXPECT_EQ(TouchAreas::halfScreenSize, glm::vec3(500, 600, 0));
    // A quarter of the screen in each direction: 1000/4 and 600/4.
    EXPECT_EQ(TouchAreas::tightAreaSize, glm::vec3(250, 150, 0));
}

TEST_F(TouchAreasTest, NoneHasNoRegion) {
    // The centre counts as inside for all six real areas, so a false here comes from None and not
    // from the point.
    EXPECT_FALSE(TouchAreas::isInsideBounds({500, 300}, InputArea::None));
    EXPECT_FALSE(TouchAreas::isInsideBoundsTighter({500, 300}, InputArea::None));
}

TEST_F(TouchAreasTest, SeatQuartersAndInvalidSeats) {
    EXPECT_EQ(TouchAreas::get(0), InputArea::BottomLeft);
    EXPECT_EQ(TouchAreas::get(1), InputArea::BottomRight);
    EXPECT_EQ(TouchAreas::get(2), InputArea::TopLeft);
    EXPECT_EQ(TouchAreas::get(3), InputArea::TopRight);
    // Just past either end of the valid seats 0 to 3. Each value gets its own log capture, so the
    // count of 1 belongs to a single call.
    for (int bad : {4, -1}) {
        engine::log::LogCapture log;
        EXPECT_EQ(TouchAreas::get(bad), InputArea::None);
        EXPECT_EQ(log.count("invalid playedindex"), 1);
    }
}

TEST_F(TouchAreasTest, DefaultKeysWithoutARecordAndNothingWritten) {
    EXPECT_EQ(TouchAreas::getKey(0), Key::C);
    EXPECT_EQ(TouchAreas::getKey(1), Key::N);
    EXPECT_EQ(TouchAreas::getKey(2), Key::Q);
    EXPECT_EQ(TouchAreas::getKey(3), Key::I);
    EXPECT_EQ(TouchAreas::getKey(4), Key::None);
    // Reading defaults must not create a file.
    EXPECT_FALSE(std::filesystem::exists(folder / "keybindings"));
}

TEST_F(TouchAreasTest, SetKeySavesFiresOnceAndSurvivesARestart) {
    int fired = 0;
    TouchAreas::playerInputChangedEvent.add(this, [&fired] { ++fired; });
    // The key is saved within the call, so the file exists right after it.
    TouchAreas::setKey(2, Key::Space);
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(TouchAreas::getKey(2), Key::Space);
    EXPECT_TRUE(std::filesystem::exists(folder / "keybindings"));

    reloadBindings();
    EXPECT_EQ(TouchAreas::getKey(2), Key::Space);
    EXPECT_EQ(TouchAreas::getKey(0), Key::C);
}

TEST_F(TouchAreasTest, UnknownOrOutOfRangeBindingsAreRefused) {
    int fired = 0;
    TouchAreas::playerInputChangedEvent.add(this, [&fired] { ++fired; });
    engine::log::LogCapture log;
    // 999 is not a known key code, and the next two calls name seats that do not exist. A refused
    // call raises no event, changes no key and writes no file.
    TouchAreas::setKey(1, 999);
    TouchAreas::setKey(7, Key::Space);
    TouchAreas::setKey(-1, Key::Space);
    EXPECT_EQ(fired, 0);
    EXPECT_EQ(TouchAreas::getKey(1), Key::N);
    EXPECT_FALSE(std::filesystem::exists(folder / "keybindings"));
}

TEST_F(TouchAreasTest, ShortStoredArrayKeepsItsSeatsAndDefaultsTheRest) {
    // Two codes for four seats: seats 0 and 1 take them, seats 2 and 3 fall back to Q and I.
    OddBindings stored({Key::Space, Key::Return});
    ASSERT_TRUE(stored.save("keybindings"));
    engine::log::LogCapture log;
    reloadBindings();
    EXPECT_EQ(TouchAreas::getKey(0), Key::Space);
    EXPECT_EQ(TouchAreas::getKey(1), Key::Return);
    EXPECT_EQ(TouchAreas::getKey(2), Key::Q);
    EXPECT_EQ(TouchAreas::getKey(3), Key::I);
    EXPECT_GE(log.count(engine::log::Level::Warning), 1);
    // The player's file is still there as it was; a later setKey writes a whole record.
    EXPECT_TRUE(std::filesystem::exists(folder / "keybindings"));

    // Setting one seat writes all four, so Space, which came from the short record, must survive
    // the next reload.
    TouchAreas::setKey(3, Key::Z);
    reloadBindings();
    EXPECT_EQ(TouchAreas::getKey(0), Key::Space);
    EXPECT_EQ(TouchAreas::getKey(3), Key::Z);
}

TEST_F(TouchAreasTest, EmptyOrLongStoredArrays) {
    {
        // With no codes stored, each seat gets its default.
        OddBindings empty({});
        ASSERT_TRUE(empty.save("keybindings"));
        reloadBindings();
        for (int seat = 0; seat < 4; ++seat) {
            EXPECT_EQ(TouchAreas::getKey(seat), TouchAreas::DEFAULT_KEYS[static_cast<std::size_t>(seat)]);
        }
    }
    {
        // Six codes for four seats: seat 3 takes the fourth, Return, and the last two go unused.
        OddBindings longer({Key::A, Key::Z, Key::Space, Key::Return, Key::Tab, Key::Escape});
        ASSERT_TRUE(longer.save("keybindings"));
        reloadBindings();
        EXPECT_EQ(TouchAreas::getKey(0), Key::A);
        EXPECT_EQ(TouchAreas::getKey(3), Key::Return);
    }
}

TEST_F(TouchAreasTest, UnknownStoredCodesFallBackToTheSeatDefault) {
    // Seats 1 and 2 hold unknown codes. Each is replaced on its own with one message, while the
    // good codes around them are kept.
    OddBindings stored({Key::Space, 9999, -5, Key::Return});
    ASSERT_TRUE(stored.save("keybindings"));
    engine::log::LogCapture log;
    reloadBindings();
    EXPECT_EQ(TouchAreas::getKey(0), Key::Space);
    EXPECT_EQ(TouchAreas::getKey(1), Key::N);
    EXPECT_EQ(TouchAreas::getKey(2), Key::Q);
    EXPECT_EQ(TouchAreas::getKey(3), Key::Return);
    EXPECT_EQ(log.count("is unknown"), 2);
}

TEST_F(TouchAreasTest, UnreadableFileGivesDefaultsAndIsKeptAside) {
    {
        // The inner scope closes the stream, so the text is on disk before the reload reads it.
        std::ofstream out(folder / "keybindings", std::ios::binary);
        out << "not a settings record";
    }
    reloadBindings();
    EXPECT_EQ(TouchAreas::getKey(0), Key::C);
    EXPECT_TRUE(std::filesystem::exists(folder / "keybindings.corrupt"));
}
