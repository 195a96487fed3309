/*
 * Translates between SDL's keys and buttons, the engine's numeric codes and their display names.
 * One table holds the keyboard keys that need an explicit entry, while letters, digits, mouse
 * buttons and pad buttons are worked out from their code ranges. SDL events come in through
 * keyCodeFromSdl(), mouseButtonCode() and the pad functions; names and the list of known codes go
 * out through the same range helpers, so a code counts as known exactly when one of them claims
 * it. The two lookup structures are built on first use and do not change afterwards.
 */
#include "engine/input/KeyCodes.h"

#include <SDL_gamecontroller.h>
#include <SDL_mouse.h>

// Pad buttons keep SDL's game-controller numbering, so SDL's button events map straight through.
static_assert(engine::input::PadButton::A == SDL_CONTROLLER_BUTTON_A);
static_assert(engine::input::PadButton::B == SDL_CONTROLLER_BUTTON_B);
static_assert(engine::input::PadButton::Back == SDL_CONTROLLER_BUTTON_BACK);
static_assert(engine::input::PadButton::Guide == SDL_CONTROLLER_BUTTON_GUIDE);
static_assert(engine::input::PadButton::Start == SDL_CONTROLLER_BUTTON_START);
// Button 14 is the highest one the header names; buttons 15 to 19 have only a display name below.
static_assert(engine::input::PadButton::DpadRight == SDL_CONTROLLER_BUTTON_DPAD_RIGHT);

#include <algorithm>
#include <array>
#include <unordered_map>

namespace engine::input {
namespace {

// A row added here makes its code known, gives it a name and maps its SDL key, because all three
// lookups read this table.
struct KeyboardKey {
    KeyCode code;
    const char* name;
    SDL_Keycode sdl; // 0 when SDL reports the key only through another keycode
};

// Keyboard keys that are not plain letters or digits. Printable ones keep their ASCII value.
constexpr std::array kKeyboardKeys{
    KeyboardKey{Key::Backspace, "Backspace", SDLK_BACKSPACE},
    KeyboardKey{Key::Tab, "Tab", SDLK_TAB},
    KeyboardKey{Key::Clear, "Clear", SDLK_CLEAR},
    KeyboardKey{Key::Return, "Return", SDLK_RETURN},
    KeyboardKey{Key::Pause, "Pause", SDLK_PAUSE},
    KeyboardKey{Key::Escape, "Escape", SDLK_ESCAPE},
    KeyboardKey{Key::Space, "Space", SDLK_SPACE},
    KeyboardKey{33, "!", SDLK_EXCLAIM},
    KeyboardKey{34, "\"", SDLK_QUOTEDBL},
    KeyboardKey{35, "#", SDLK_HASH},
    KeyboardKey{36, "$", SDLK_DOLLAR},
    KeyboardKey{37, "%", SDLK_PERCENT},
    KeyboardKey{38, "&", SDLK_AMPERSAND},
    KeyboardKey{39, "'", SDLK_QUOTE},
    KeyboardKey{40, "(", SDLK_LEFTPAREN},
    KeyboardKey{41, ")", SDLK_RIGHTPAREN},
    KeyboardKey{42, "*", SDLK_ASTERISK},
    KeyboardKey{43, "+", SDLK_PLUS},
    KeyboardKey{44, ",", SDLK_COMMA},
    KeyboardKey{45, "-", SDLK_MINUS},
    KeyboardKey{46, ".", SDLK_PERIOD},
    KeyboardKey{47, "/", SDLK_SLASH},
    KeyboardKey{58, ":", SDLK_COLON},
    KeyboardKey{59, ";", SDLK_SEMICOLON},
    KeyboardKey{60, "<", SDLK_LESS},
    KeyboardKey{61, "=", SDLK_EQUALS},
    KeyboardKey{62, ">", SDLK_GREATER},
    KeyboardKey{63, "?", SDLK_QUESTION},
    KeyboardKey{64, "@", SDLK_AT},
    KeyboardKey{91, "[", SDLK_LEFTBRACKET},
    KeyboardKey{92, "\\", SDLK_BACKSLASH},
    KeyboardKey{93, "]", SDLK_RIGHTBRACKET},
    KeyboardKey{94, "^", SDLK_CARET},
    KeyboardKey{95, "_", SDLK_UNDERSCORE},
    KeyboardKey{96, "`", SDLK_BACKQUOTE},
    KeyboardKey{Key::Delete, "Delete", SDLK_DELETE},
    KeyboardKey{256, "Keypad 0", SDLK_KP_0},
    KeyboardKey{257, "Keypad 1", SDLK_KP_1},
    KeyboardKey{258, "Keypad 2", SDLK_KP_2},
    KeyboardKey{259, "Keypad 3", SDLK_KP_3},
    KeyboardKey{260, "Keypad 4", SDLK_KP_4},
    KeyboardKey{261, "Keypad 5", SDLK_KP_5},
    KeyboardKey{262, "Keypad 6", SDLK_KP_6},
    KeyboardKey{263, "Keypad 7", SDLK_KP_7},
    KeyboardKey{264, "Keypad 8", SDLK_KP_8},
    KeyboardKey{265, "Keypad 9", SDLK_KP_9},
    KeyboardKey{Key::KeypadPeriod, "Keypad .", SDLK_KP_PERIOD},
    KeyboardKey{Key::KeypadDivide, "Keypad /", SDLK_KP_DIVIDE},
    KeyboardKey{Key::KeypadMultiply, "Keypad *", SDLK_KP_MULTIPLY},
    KeyboardKey{Key::KeypadMinus, "Keypad -", SDLK_KP_MINUS},
    KeyboardKey{Key::KeypadPlus, "Keypad +", SDLK_KP_PLUS},
    KeyboardKey{Key::KeypadEnter, "Keypad Enter", SDLK_KP_ENTER},
    KeyboardKey{Key::KeypadEquals, "Keypad =", SDLK_KP_EQUALS},
    KeyboardKey{Key::UpArrow, "Up", SDLK_UP},
    KeyboardKey{Key::DownArrow, "Down", SDLK_DOWN},
    KeyboardKey{Key::RightArrow, "Right", SDLK_RIGHT},
    KeyboardKey{Key::LeftArrow, "Left", SDLK_LEFT},
    KeyboardKey{Key::Insert, "Insert", SDLK_INSERT},
    KeyboardKey{Key::Home, "Home", SDLK_HOME},
    KeyboardKey{Key::End, "End", SDLK_END},
    KeyboardKey{Key::PageUp, "Page Up", SDLK_PAGEUP},
    KeyboardKey{Key::PageDown, "Page Down", SDLK_PAGEDOWN},
    KeyboardKey{282, "F1", SDLK_F1},
    KeyboardKey{283, "F2", SDLK_F2},
    KeyboardKey{284, "F3", SDLK_F3},
    KeyboardKey{285, "F4", SDLK_F4},
    KeyboardKey{286, "F5", SDLK_F5},
    KeyboardKey{287, "F6", SDLK_F6},
    KeyboardKey{288, "F7", SDLK_F7},
    KeyboardKey{289, "F8", SDLK_F8},
    KeyboardKey{290, "F9", SDLK_F9},
    KeyboardKey{291, "F10", SDLK_F10},
    KeyboardKey{292, "F11", SDLK_F11},
    KeyboardKey{293, "F12", SDLK_F12},
    KeyboardKey{294, "F13", SDLK_F13},
    KeyboardKey{295, "F14", SDLK_F14},
    KeyboardKey{296, "F15", SDLK_F15},
    KeyboardKey{Key::NumLock, "Num Lock", SDLK_NUMLOCKCLEAR},
    KeyboardKey{Key::CapsLock, "Caps Lock", SDLK_CAPSLOCK},
    KeyboardKey{Key::ScrollLock, "Scroll Lock", SDLK_SCROLLLOCK},
    KeyboardKey{Key::RightShift, "Right Shift", SDLK_RSHIFT},
    KeyboardKey{Key::LeftShift, "Left Shift", SDLK_LSHIFT},
    KeyboardKey{Key::RightControl, "Right Ctrl", SDLK_RCTRL},
    KeyboardKey{Key::LeftControl, "Left Ctrl", SDLK_LCTRL},
    KeyboardKey{Key::RightAlt, "Right Alt", SDLK_RALT},
    KeyboardKey{Key::LeftAlt, "Left Alt", SDLK_LALT},
    KeyboardKey{Key::RightSuper, "Right Super", SDLK_RGUI},
    KeyboardKey{Key::LeftSuper, "Left Super", SDLK_LGUI},
    KeyboardKey{Key::AltGr, "AltGr", SDLK_MODE},
    KeyboardKey{Key::Help, "Help", SDLK_HELP},
    KeyboardKey{Key::Print, "Print Screen", SDLK_PRINTSCREEN},
    KeyboardKey{Key::SysReq, "SysReq", SDLK_SYSREQ},
    KeyboardKey{Key::Menu, "Menu", SDLK_MENU},
};

// Indexed by code minus Key::MouseLeft. The array's size is also the upper bound in isMouse(), so
// the known mouse codes are 323 to 327, and 328 and 329 stay unknown until names are added.
constexpr std::array<const char*, 5> kMouseNames{"Left Mouse", "Right Mouse", "Middle Mouse",
                                                 "Mouse 4", "Mouse 5"};

// Button names in SDL_GameControllerButton order; slots past the end are unused.
constexpr std::array<const char*, kPadButtonSlots> kPadButtonNames{
    "A",    "B",     "X",          "Y",           "Back", "Guide",    "Start",
    "Left Stick", "Right Stick", "LB", "RB",   "Up",   "Down",     "Left",
    "Right", "Misc", "Paddle 1",   "Paddle 2",    "Paddle 3", "Paddle 4"};
// If SDL's numbering and the slot count drifted apart, a button could run past the name array or
// into the next pad's codes.
static_assert(SDL_CONTROLLER_BUTTON_PADDLE4 + 1 == kPadButtonSlots,
              "every SDL pad button up to the paddles has a code slot");

// Linear scan that returns a pointer into the constant table, so it stays valid for the whole run.
// Letters and digits have no row and give nullptr; callers test for them separately.
const KeyboardKey* findKeyboardKey(KeyCode code) {
    for (const auto& key : kKeyboardKeys) {
        if (key.code == code) return &key;
    }
    return nullptr;
}

bool isLetter(KeyCode code) { return code >= Key::A && code <= Key::Z; }
bool isDigit(KeyCode code) { return code >= Key::Alpha0 && code <= Key::Alpha0 + 9; }
bool isMouse(KeyCode code) {
    return code >= Key::MouseLeft && code < Key::MouseLeft + static_cast<int>(kMouseNames.size());
}
// Button index within the any-pad range 330 to 349, for example 335 gives 5. Index 0 is a real
// button (A), so a miss is -1 and callers must test for >= 0.
int anyPadButtonOf(KeyCode code) {
    return code >= Key::AnyPadFirst && code < Key::AnyPadFirst + kPadButtonSlots
               ? code - Key::AnyPadFirst
               : -1;
}

// Keycode lookup built once, on the first call. emplace() keeps the entry that is already there,
// so for a duplicate keycode the earlier insertion wins and table rows take precedence over the
// loops and aliases below.
const std::unordered_map<SDL_Keycode, KeyCode>& sdlKeyTable() {
    static const auto table = [] {
        std::unordered_map<SDL_Keycode, KeyCode> map;
        for (const auto& key : kKeyboardKeys) map.emplace(key.sdl, key.code);
        // SDL's keycodes for letters and digits are their lower-case ASCII values, the same
        // numbers as ours, so a cast is enough.
        for (KeyCode c = Key::A; c <= Key::Z; ++c) map.emplace(static_cast<SDL_Keycode>(c), c);
        for (KeyCode c = Key::Alpha0; c <= Key::Alpha0 + 9; ++c) map.emplace(static_cast<SDL_Keycode>(c), c);
        // Context-menu key and the phone's back button share a code with their look-alikes.
        map.emplace(SDLK_APPLICATION, Key::Menu);
        map.emplace(SDLK_AC_BACK, Key::Escape);
        return map;
    }();
    return table;
}

} // namespace

KeyCode padButtonCode(int pad, int button) {
    // The range check keeps pads apart: button 20 of pad 0 would otherwise become 370, which is
    // button A of pad 1. In range, pad 1 with button 1 gives 350 + 20 + 1 = 371.
    if (pad < 0 || pad >= kMaxPads || button < 0 || button >= kPadButtonSlots) return Key::None;
    return Key::PadFirst + pad * kPadButtonSlots + button;
}

KeyCode anyPadButtonCode(int button) {
    // Unchecked, button 20 would give 350, the code of pad 0's A.
    if (button < 0 || button >= kPadButtonSlots) return Key::None;
    return Key::AnyPadFirst + button;
}

int padOfCode(KeyCode code) {
    // The lower bound cannot be left to the division: integer division rounds toward zero, so 349
    // would give -1 / 20 = 0 and pass for pad 0. The last valid code, 509, gives 159 / 20 = 7.
    if (code < Key::PadFirst || code >= kKeyCodeLimit) return -1;
    return (code - Key::PadFirst) / kPadButtonSlots;
}

// Key::None and the gaps in the numbering match no helper and are unknown.
bool isKnownKeyCode(int code) {
    return isLetter(code) || isDigit(code) || findKeyboardKey(code) != nullptr || isMouse(code) ||
           anyPadButtonOf(code) >= 0 || padOfCode(code) >= 0;
}

// The ranges do not overlap, so the order of the tests does not affect the result.
std::string keyCodeName(KeyCode code) {
    // Codes are lower-case but names are upper-case: 99 - 97 + 'A' gives "C".
    if (isLetter(code)) return std::string(1, static_cast<char>(code - Key::A + 'A'));
    if (isDigit(code)) return std::string(1, static_cast<char>(code));
    if (const auto* key = findKeyboardKey(code)) return key->name;
    if (isMouse(code)) return kMouseNames[static_cast<size_t>(code - Key::MouseLeft)];
    if (const int button = anyPadButtonOf(code); button >= 0) {
        return std::string("Any Pad ") + kPadButtonNames[static_cast<size_t>(button)];
    }
    if (const int pad = padOfCode(code); pad >= 0) {
        // The remainder is the button, as the quotient in padOfCode() is the pad: 371 leaves 21,
        // so pad 1 and button 1. Shown pad numbers start at 1, which makes this "Pad 2 B".
        const int button = (code - Key::PadFirst) % kPadButtonSlots;
        return "Pad " + std::to_string(pad + 1) + " " + kPadButtonNames[static_cast<size_t>(button)];
    }
    if (code == Key::None) return "None";
    return "Key " + std::to_string(code);
}

const std::vector<KeyCode>& allKeyCodes() {
    // Runs once. Counting upward gives the ascending order that callers scanning from the top
    // depend on.
    static const auto codes = [] {
        std::vector<KeyCode> all;
        for (KeyCode c = 0; c < kKeyCodeLimit; ++c) {
            if (isKnownKeyCode(c)) all.push_back(c);
        }
        return all;
    }();
    return codes;
}

// The layout's keycode is tried first, so on a French layout the key at the US Q position gives
// Key::A. The scancode counts only when the keycode is not in the table.
KeyCode keyCodeFromSdl(SDL_Keycode sym, SDL_Scancode scancode) {
    const auto& table = sdlKeyTable();
    if (const auto it = table.find(sym); it != table.end()) return it->second;
    // Layouts without Latin letters still bind by physical position.
    if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z) return Key::A + (scancode - SDL_SCANCODE_A);
    // SDL orders the digit scancodes 1 to 9 and then 0, so 0 needs its own test below. The 3 key
    // gives 48 + 1 + 2 = 51, which is '3'.
    if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_9) return Key::Alpha0 + 1 + (scancode - SDL_SCANCODE_1);
    if (scancode == SDL_SCANCODE_0) return Key::Alpha0;
    return Key::None;
}

KeyCode mouseButtonCode(int sdlButton) {
    // A switch rather than an offset, because SDL numbers middle as 2 and right as 3 while our
    // codes put right before middle. Buttons beyond X2 give Key::None.
    switch (sdlButton) {
    case SDL_BUTTON_LEFT: return Key::MouseLeft;
    case SDL_BUTTON_RIGHT: return Key::MouseRight;
    case SDL_BUTTON_MIDDLE: return Key::MouseMiddle;
    case SDL_BUTTON_X1: return Key::MouseX1;
    case SDL_BUTTON_X2: return Key::MouseX2;
    default: return Key::None;
    }
}

} // namespace engine::input
