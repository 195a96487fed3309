/*
 * Pins down the table of key codes: the number and name of each key, how SDL keys, mouse buttons
 * and pad buttons map into it, and what happens outside it. The codes form ascending blocks, with
 * the keyboard first, then the mouse from 323, then the any-pad buttons, then 20 codes for each
 * pad from 350. The tests check both directions, from SDL to code and from code to name, and that
 * known codes are unique, sorted and named.
 */
#include "engine/input/KeyCodes.h"

#include <SDL_gamecontroller.h>
#include <SDL_mouse.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

using namespace engine::input;

namespace {

struct SdlKeyCase {
    SDL_Keycode sym;
    KeyCode code;
    const char* name;
};

// These numbers are stored in players' key-binding files: a change here breaks their bindings.
const SdlKeyCase kStoredCodes[] = {
    {SDLK_c, 99, "C"},           {SDLK_n, 110, "N"},          {SDLK_q, 113, "Q"},
    {SDLK_i, 105, "I"},          {SDLK_ESCAPE, 27, "Escape"}, {SDLK_RETURN, 13, "Return"},
    {SDLK_SPACE, 32, "Space"},   {SDLK_BACKSPACE, 8, "Backspace"}, {SDLK_TAB, 9, "Tab"},
    {SDLK_0, 48, "0"},           {SDLK_9, 57, "9"},           {SDLK_COMMA, 44, ","},
    {SDLK_DELETE, 127, "Delete"}, {SDLK_KP_0, 256, "Keypad 0"}, {SDLK_KP_ENTER, 271, "Keypad Enter"},
    {SDLK_UP, 273, "Up"},        {SDLK_DOWN, 274, "Down"},    {SDLK_RIGHT, 275, "Right"},
    {SDLK_LEFT, 276, "Left"},    {SDLK_F1, 282, "F1"},        {SDLK_F12, 293, "F12"},
    {SDLK_RSHIFT, 303, "Right Shift"}, {SDLK_LSHIFT, 304, "Left Shift"}, {SDLK_LCTRL, 306, "Left Ctrl"},
    {SDLK_LALT, 308, "Left Alt"}, {SDLK_MENU, 319, "Menu"},
};

} // namespace

TEST(KeyCodes, StoredNumbersAndNamesNeverChange) {
    for (const auto& c : kStoredCodes) {
        SCOPED_TRACE(c.name);
        // With the scancode unknown, the keycode alone must give the number.
        EXPECT_EQ(keyCodeFromSdl(c.sym, SDL_SCANCODE_UNKNOWN), c.code);
        EXPECT_EQ(keyCodeName(c.code), c.name);
        EXPECT_TRUE(isKnownKeyCode(c.code));
    }
    EXPECT_EQ(Key::C, 99);
    EXPECT_EQ(Key::Escape, 27);
}

TEST(KeyCodes, PhoneBackButtonIsEscape) {
    EXPECT_EQ(keyCodeFromSdl(SDLK_AC_BACK, SDL_SCANCODE_AC_BACK), Key::Escape);
}

TEST(KeyCodes, NonLatinLayoutBindsLettersByPosition) {
    // A keycode outside the Latin letters has no code of its own, so the physical position
    // decides: the key where A sits on a US keyboard binds as A. When the position is not in the
    // table either, as with volume up below, the result is None.
    const SDL_Keycode cyrillicEf = 0x444;
    EXPECT_EQ(keyCodeFromSdl(cyrillicEf, SDL_SCANCODE_A), Key::A);
    EXPECT_EQ(keyCodeFromSdl(0x431, SDL_SCANCODE_0), Key::Alpha0);
    EXPECT_EQ(keyCodeFromSdl(0x431, SDL_SCANCODE_VOLUMEUP), Key::None);
}

TEST(KeyCodes, MouseAndPadButtonsNumberAboveEveryKeyboardKey) {
    const auto& all = allKeyCodes();
    ASSERT_FALSE(all.empty());
    EXPECT_TRUE(std::is_sorted(all.begin(), all.end()));
    // Looking at neighbours is enough to find duplicates only because the list was just shown to
    // be sorted.
    EXPECT_EQ(std::adjacent_find(all.begin(), all.end()), all.end());

    for (int button = SDL_BUTTON_LEFT; button <= SDL_BUTTON_X2; ++button) {
        const KeyCode mouse = mouseButtonCode(button);
        ASSERT_NE(mouse, Key::None);
        for (KeyCode code : all) {
            if (code < Key::MouseLeft) {
                EXPECT_LT(code, mouse) << keyCodeName(code);
            }
        }
        EXPECT_LT(mouse, anyPadButtonCode(0));
    }
    EXPECT_EQ(mouseButtonCode(SDL_BUTTON_LEFT), 323);
    // The any-pad block must end before the first pad's codes, or one number would mean two
    // buttons.
    EXPECT_LT(anyPadButtonCode(kPadButtonSlots - 1), padButtonCode(0, 0));
    EXPECT_EQ(all.back(), padButtonCode(kMaxPads - 1, kPadButtonSlots - 1));
}

TEST(KeyCodes, PadCodesFollowSlotAndButton) {
    EXPECT_EQ(padButtonCode(0, SDL_CONTROLLER_BUTTON_A), 350);
    EXPECT_EQ(padButtonCode(1, SDL_CONTROLLER_BUTTON_B), 371);
    // START is button 6 in SDL, so the code is 350 + 60 + 6 = 416.
    EXPECT_EQ(padButtonCode(3, SDL_CONTROLLER_BUTTON_START), 350 + 3 * 20 + 6);
    EXPECT_EQ(keyCodeName(padButtonCode(0, SDL_CONTROLLER_BUTTON_A)), "Pad 1 A");
    EXPECT_EQ(keyCodeName(padButtonCode(1, SDL_CONTROLLER_BUTTON_B)), "Pad 2 B");
    EXPECT_EQ(keyCodeName(padButtonCode(7, SDL_CONTROLLER_BUTTON_PADDLE4)), "Pad 8 Paddle 4");
    EXPECT_EQ(keyCodeName(anyPadButtonCode(SDL_CONTROLLER_BUTTON_Y)), "Any Pad Y");
    // Works back from the code: (371 - 350) / 20 gives pad 1, with button 1 left over. A keyboard
    // code belongs to no pad and gives -1.
    EXPECT_EQ(padOfCode(371), 1);
    EXPECT_EQ(padOfCode(Key::C), -1);
    // Outside the table: no code rather than a neighbour's.
    EXPECT_EQ(padButtonCode(kMaxPads, 0), Key::None);
    // The touchpad is button 20; without the range check it would become 370, which is A on pad 1.
    EXPECT_EQ(padButtonCode(0, SDL_CONTROLLER_BUTTON_TOUCHPAD), Key::None);
    EXPECT_EQ(padButtonCode(-1, 0), Key::None);
}

TEST(KeyCodes, EveryKnownCodeHasItsOwnName) {
    std::set<std::string> names;
    for (KeyCode code : allKeyCodes()) {
        const std::string name = keyCodeName(code);
        EXPECT_FALSE(name.empty()) << code;
        // rfind with position 0 only tests the start of the name. The space matters: \"Keypad 0\"
        // is a proper name and passes, while \"Key 65\" is the form used for unknown codes.
        EXPECT_NE(name.rfind("Key ", 0), 0u) << "known code " << code << " has a fallback name";
        EXPECT_TRUE(names.insert(name).second) << "two codes are called " << name;
    }
}

TEST(KeyCodes, UnknownCodesAreNamedByNumber) {
    // The list mixes numbers below, between and above the known blocks. 65 is a capital A in
    // ASCII, but letters are stored under their small form, C being 99, so 65 is unknown.
    for (int code : {-5, 65, 123, 200, 298, 328, 510, 999}) {
        SCOPED_TRACE(code);
        EXPECT_FALSE(isKnownKeyCode(code));
        EXPECT_EQ(keyCodeName(code), "Key " + std::to_string(code));
    }
    EXPECT_FALSE(isKnownKeyCode(Key::None));
    EXPECT_EQ(keyCodeName(Key::None), "None");
}
