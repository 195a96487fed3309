#pragma once
// The screen regions of the four seats' buttons and the seats' bound keys.
//
// Screen points are touch pixels: origin at the bottom-left corner, x right, y up. Each area has
// a main region (the button) and a take-over region in its outer corner, where a touch hands an
// AI-played seat back to a human. Regions are built once by initialize() and do not follow later
// changes of the screen size.
#include "input/InputArea.h"

#include "engine/core/Event.h"
#include "engine/input/KeyCodes.h"
#include "persistence/KeybindingsContainer.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <array>
#include <memory>
#include <string_view>

// An axis-aligned screen box by centre and size; z is carried but always 0.
struct ScreenBox {
    glm::vec3 center{0.0f};
    glm::vec3 size{0.0f};
    bool defined = false; // boxes that were never set contain nothing

    // Inside when every coordinate lies within centre +- size / 2, edges included.
    bool contains(const glm::vec3& point) const;
};

class TouchAreas {
public:
    static constexpr std::string_view KEYBINDINGS_PATH = "keybindings";

    // A key binding changed (or the layout did): players refresh their areas, key labels their text.
    static inline engine::Event<> playerInputChangedEvent;

    static inline glm::vec3 quarterScreenSize{0.0f};
    static inline glm::vec3 halfScreenSize{0.0f};
    static inline glm::vec3 tightAreaSize{0.0f};
    // Element i belongs to area value i + 1 (Left..BottomRight).
    static inline std::array<ScreenBox, INPUT_AREA_COUNT> areas{};
    static inline std::array<ScreenBox, INPUT_AREA_COUNT> tighterAreas{};
    static inline std::unique_ptr<KeybindingsContainer> keybindingsData;

    // Builds the regions from the current screen size (engine::Screen) and loads (or creates)
    // the key bindings.
    static void initialize();
    // The same with a given screen size in pixels.
    static void initialize(int screenWidth, int screenHeight);
    // Rebuilds only the regions.
    static void buildAreas(int screenWidth, int screenHeight);

    static bool isInsideBounds(const glm::vec2& _screenPoint, InputArea _area);
    static bool isInsideBoundsTighter(const glm::vec2& _screenPoint, InputArea _area);

    // The quarter of a seat whose team has two players; None (and an error line) outside 0..3.
    static InputArea get(int _playerIndex);

    // The seat's bound key; Key::None outside 0..3.
    static engine::input::KeyCode getKey(int _playerIndex);
    // Stores the code, saves the record, then raises playerInputChangedEvent.
    static void setKey(int _playerIndex, engine::input::KeyCode _keyCode);

    static constexpr std::array<engine::input::KeyCode, KeybindingsContainer::SEAT_COUNT> DEFAULT_KEYS{
        engine::input::Key::C, engine::input::Key::N, engine::input::Key::Q, engine::input::Key::I};

private:
    static void loadKeybindings();
    static const ScreenBox* boxOf(const std::array<ScreenBox, INPUT_AREA_COUNT>& boxes, InputArea area);
    static inline bool s_areasBuilt = false;
};
