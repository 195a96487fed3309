/*
 * Lays out the seats' touch regions for a screen size and keeps the seats' keys in a stored
 * record. initialize() sets up both; hit tests go through boxOf(), which lays the regions out
 * itself if nobody has yet, and getKey() and setKey() load the record on first use. The boxes and
 * the record are static, so a rebuild or a new key counts for every caller at once. Stored codes
 * are repaired while loading, before the record is published, so getKey() hands them out without
 * checking them again.
 */
#include "input/TouchAreas.h"

#include "app/StartupPlaceholders.h"

#include "engine/core/Log.h"
#include "engine/render/Screen.h"
#include "persistence/RecordFile.h"

#include <string>
#include <vector>

namespace {

using engine::input::KeyCode;

// Reads a stored key-bindings record whatever the length of its array, so a short one keeps the
// seats it does hold. Same class name as the real record.
class AnyLengthKeybindings : public DataContainer {
public:
    // The length is fixed before the read: visitOwnFields() lends out a span over this storage,
    // and a span cannot grow to fit what the file holds.
    explicit AnyLengthKeybindings(std::size_t length) : keycodes(length, 0) {}
    std::vector<std::int32_t> keycodes;
    std::string_view className() const override { return KeybindingsContainer::CLASS_NAME; }
    void visitOwnFields(RecordFields& fields) override { fields.field("keycodes", std::span<std::int32_t>(keycodes)); }
};

// The longest array we try to make sense of; anything longer is not a key-bindings record.
constexpr std::size_t LONGEST_SALVAGED_ARRAY = 16;

bool validIndex(int index) { return index >= 0 && index < static_cast<int>(KeybindingsContainer::SEAT_COUNT); }

// Left, value 1, lands in slot 0. A value of 0 gives -1, which boxOf() has to turn away before
// indexing.
int area(InputArea a) { return static_cast<int>(a) - 1; }

} // namespace

bool ScreenBox::contains(const glm::vec3& point) const {
    if (!defined) {
        return false;
    }
    // Neighbours share their edge: on a 1000 x 600 screen Left spans x 0..500 and Right 500..1000,
    // so x = 500 is inside both. The regions have no depth, so a point's z must be exactly 0,
    // which is what the isInsideBounds functions pass.
    const glm::vec3 half = size * 0.5f;
    return point.x >= center.x - half.x && point.x <= center.x + half.x && point.y >= center.y - half.y &&
           point.y <= center.y + half.y && point.z >= center.z - half.z && point.z <= center.z + half.z;
}

void TouchAreas::initialize() {
    buildAreas(engine::Screen::width(), engine::Screen::height());
    loadKeybindings();
}

void TouchAreas::initialize(int screenWidth, int screenHeight) {
    buildAreas(screenWidth, screenHeight);
    loadKeybindings();
}

// On a 1000 x 600 screen BottomLeft is centred on (250, 150) with size 500 x 300, so it covers x
// 0..500 and y 0..300. Its tighter box is centred on (125, 75) with size 250 x 150 and covers the
// outer corner, x 0..250 and y 0..150.
void TouchAreas::buildAreas(int screenWidth, int screenHeight) {
    const auto w = static_cast<float>(screenWidth);
    const auto h = static_cast<float>(screenHeight);
    quarterScreenSize = glm::vec3(0.5f * w, 0.5f * h, 0.0f);
    halfScreenSize = glm::vec3(0.5f * w, h, 0.0f);
    tightAreaSize = glm::vec3(0.25f * w, 0.25f * h, 0.0f);

    areas = {};
    tighterAreas = {};
    auto set = [](ScreenBox& box, glm::vec3 center, glm::vec3 size) {
        box.center = center;
        box.size = size;
        box.defined = true;
    };
    set(areas[area(InputArea::Left)], {0.25f * w, 0.5f * h, 0.0f}, halfScreenSize);
    set(areas[area(InputArea::TopLeft)], {0.25f * w, 0.75f * h, 0.0f}, quarterScreenSize);
    set(areas[area(InputArea::BottomLeft)], {0.25f * w, 0.25f * h, 0.0f}, quarterScreenSize);
    set(areas[area(InputArea::Right)], {0.75f * w, 0.5f * h, 0.0f}, halfScreenSize);
    set(areas[area(InputArea::TopRight)], {0.75f * w, 0.75f * h, 0.0f}, quarterScreenSize);
    set(areas[area(InputArea::BottomRight)], {0.75f * w, 0.25f * h, 0.0f}, quarterScreenSize);

    set(tighterAreas[area(InputArea::TopLeft)], {0.125f * w, 0.875f * h, 0.0f}, tightAreaSize);
    set(tighterAreas[area(InputArea::BottomLeft)], {0.125f * w, 0.125f * h, 0.0f}, tightAreaSize);
    set(tighterAreas[area(InputArea::TopRight)], {0.875f * w, 0.875f * h, 0.0f}, tightAreaSize);
    set(tighterAreas[area(InputArea::BottomRight)], {0.875f * w, 0.125f * h, 0.0f}, tightAreaSize);
    // A lone AI seat on a half screen is taken back from the half's outer bottom corner.
    set(tighterAreas[area(InputArea::Left)], {0.125f * w, 0.125f * h, 0.0f}, tightAreaSize);
    set(tighterAreas[area(InputArea::Right)], {0.875f * w, 0.125f * h, 0.0f}, tightAreaSize);
    // Without this mark boxOf() would lay the regions out again on each lookup, and a size given
    // to initialize() would give way to that of engine::Screen.
    s_areasBuilt = true;
}

const ScreenBox* TouchAreas::boxOf(const std::array<ScreenBox, INPUT_AREA_COUNT>& boxes, InputArea a) {
    const int i = area(a);
    if (i < 0 || i >= INPUT_AREA_COUNT) {
        return nullptr;
    }
    // The parameter refers to one of the static arrays, so a build started here fills the same
    // array the returned pointer points into.
    if (!s_areasBuilt) {
        // Asked before start-up laid them out (a test, a tool): use the screen as it is now.
        buildAreas(engine::Screen::width(), engine::Screen::height());
    }
    return &boxes[static_cast<std::size_t>(i)];
}

// An area without a slot has no box and counts as outside, with no error logged.
bool TouchAreas::isInsideBounds(const glm::vec2& _screenPoint, InputArea _area) {
    const ScreenBox* box = boxOf(areas, _area);
    return box && box->contains(glm::vec3(_screenPoint, 0.0f));
}

bool TouchAreas::isInsideBoundsTighter(const glm::vec2& _screenPoint, InputArea _area) {
    const ScreenBox* box = boxOf(tighterAreas, _area);
    return box && box->contains(glm::vec3(_screenPoint, 0.0f));
}

InputArea TouchAreas::get(int _playerIndex) {
    switch (_playerIndex) {
    case 0: return InputArea::BottomLeft;
    case 1: return InputArea::BottomRight;
    case 2: return InputArea::TopLeft;
    case 3: return InputArea::TopRight;
    default: engine::log::error("invalid playedindex"); return InputArea::None;
    }
}

KeyCode TouchAreas::getKey(int _playerIndex) {
    if (!validIndex(_playerIndex)) {
        engine::log::error("no key binding for player index " + std::to_string(_playerIndex));
        return engine::input::Key::None;
    }
    if (!keybindingsData) {
        loadKeybindings();
    }
    return keybindingsData->keycodes[static_cast<std::size_t>(_playerIndex)];
}

// Both checks come before anything is changed, so a refused call neither saves the record nor
// raises the event.
void TouchAreas::setKey(int _playerIndex, KeyCode _keyCode) {
    if (!validIndex(_playerIndex)) {
        engine::log::error("cannot bind a key for player index " + std::to_string(_playerIndex));
        return;
    }
    if (!engine::input::isKnownKeyCode(_keyCode)) {
        engine::log::warning("key code " + std::to_string(_keyCode) + " is unknown; binding for player " +
                             std::to_string(_playerIndex) + " left as it was");
        return;
    }
    if (!keybindingsData) {
        loadKeybindings();
    }
    keybindingsData->keycodes[static_cast<std::size_t>(_playerIndex)] = _keyCode;
    keybindingsData->save();
    // Raised last, so a listener that calls getKey() already gets the new code.
    playerInputChangedEvent.raise();
}

// Tries the record as it should be, then with other array lengths, and at last lets create()
// supply one. Whichever way it came, the record then passes the same check of its codes.
void TouchAreas::loadKeybindings() {
    const std::string path(KEYBINDINGS_PATH);
    auto record = std::make_unique<KeybindingsContainer>();
    std::string reason;
    auto status = record_file::readInto(path, *record, reason);
    // A missing file skips the salvage and goes straight to create().
    if (status == record_file::ReadStatus::Unreadable) {
        // Perhaps only the array has the wrong length: keep the seats it holds.
        for (std::size_t length = 0; length <= LONGEST_SALVAGED_ARRAY; ++length) {
            // The first read already tried this length.
            if (length == KeybindingsContainer::SEAT_COUNT) {
                continue;
            }
            AnyLengthKeybindings stored(length);
            std::string ignored;
            if (record_file::readInto(path, stored, ignored) != record_file::ReadStatus::Loaded) {
                continue;
            }
            // An array of 2 fills seats 0 and 1 and leaves seats 2 and 3 as the new container set
            // them; an array of 6 gives its first four and the rest is dropped. The file is not
            // rewritten here, so it keeps its odd length until the record is next saved.
            for (std::size_t i = 0; i < KeybindingsContainer::SEAT_COUNT && i < length; ++i) {
                record->keycodes[i] = stored.keycodes[i];
            }
            engine::log::warning("key bindings hold " + std::to_string(length) +
                                 " keys instead of 4; the missing seats use their default keys");
            status = record_file::ReadStatus::Loaded;
            break;
        }
    }
    if (status == record_file::ReadStatus::Loaded) {
        // This record was made directly and not through create(), so it has to be told its path
        // before setKey() can save it.
        record->path = path;
    } else {
        // Missing, or unreadable beyond repair: the usual path keeps a bad file aside and starts fresh.
        record = DataContainer::create<KeybindingsContainer>(path);
    }
    for (std::size_t i = 0; i < KeybindingsContainer::SEAT_COUNT; ++i) {
        if (!engine::input::isKnownKeyCode(record->keycodes[i])) {
            engine::log::warning("stored key code " + std::to_string(record->keycodes[i]) + " for player " +
                                 std::to_string(i) + " is unknown; using " +
                                 engine::input::keyCodeName(DEFAULT_KEYS[i]));
            record->keycodes[i] = DEFAULT_KEYS[i];
        }
    }
    keybindingsData = std::move(record);
}

// The lambda picks the overload without arguments, so the screen size must be known when this step
// runs.
const startup::Provided touchAreasAtStartUp{startup::Step::touchAreasAndKeyBindings, [] { TouchAreas::initialize(); }};
