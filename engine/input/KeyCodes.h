#pragma once
// The engine's key-code numbering. These numbers are written into the players' key-binding
// files, so they never change: add new codes, never renumber old ones.
//
//   printable keys         their lower-case ASCII value ('c' = 99, Space = 32, Return = 13, Escape = 27)
//   other keyboard keys    fixed numbers 256..322 (keypad, arrows, F-keys, modifiers)
//   mouse buttons          323..329
//   any pad's button B     330 + B
//   pad N's button B       350 + N * 20 + B   (N = 0..7 is the pad's slot, B the button)
//
// Mouse and pad buttons number above every keyboard key, so a scan from the top finds a
// button before a key. The full table with display names lives in KeyCodes.cpp.
#include <SDL_keyboard.h>

#include <string>
#include <vector>

namespace engine::input {

using KeyCode = int;

namespace Key {
inline constexpr KeyCode None = 0;
inline constexpr KeyCode Backspace = 8;
inline constexpr KeyCode Tab = 9;
inline constexpr KeyCode Clear = 12;
inline constexpr KeyCode Return = 13;
inline constexpr KeyCode Pause = 19;
inline constexpr KeyCode Escape = 27; // also the platform's back key
inline constexpr KeyCode Space = 32;
inline constexpr KeyCode Alpha0 = 48; // '0'..'9' are 48..57
inline constexpr KeyCode A = 97;      // 'a'..'z' are 97..122
inline constexpr KeyCode C = 99;
inline constexpr KeyCode I = 105;
inline constexpr KeyCode N = 110;
inline constexpr KeyCode Q = 113;
inline constexpr KeyCode Z = 122;
inline constexpr KeyCode Delete = 127;

inline constexpr KeyCode Keypad0 = 256; // Keypad0..Keypad9 are 256..265
inline constexpr KeyCode KeypadPeriod = 266;
inline constexpr KeyCode KeypadDivide = 267;
inline constexpr KeyCode KeypadMultiply = 268;
inline constexpr KeyCode KeypadMinus = 269;
inline constexpr KeyCode KeypadPlus = 270;
inline constexpr KeyCode KeypadEnter = 271;
inline constexpr KeyCode KeypadEquals = 272;
inline constexpr KeyCode UpArrow = 273;
inline constexpr KeyCode DownArrow = 274;
inline constexpr KeyCode RightArrow = 275;
inline constexpr KeyCode LeftArrow = 276;
inline constexpr KeyCode Insert = 277;
inline constexpr KeyCode Home = 278;
inline constexpr KeyCode End = 279;
inline constexpr KeyCode PageUp = 280;
inline constexpr KeyCode PageDown = 281;
inline constexpr KeyCode F1 = 282; // F1..F15 are 282..296
inline constexpr KeyCode F11 = 292;
inline constexpr KeyCode F12 = 293;
inline constexpr KeyCode F15 = 296;
inline constexpr KeyCode NumLock = 300;
inline constexpr KeyCode CapsLock = 301;
inline constexpr KeyCode ScrollLock = 302;
inline constexpr KeyCode RightShift = 303;
inline constexpr KeyCode LeftShift = 304;
inline constexpr KeyCode RightControl = 305;
inline constexpr KeyCode LeftControl = 306;
inline constexpr KeyCode RightAlt = 307;
inline constexpr KeyCode LeftAlt = 308;
inline constexpr KeyCode RightSuper = 309;
inline constexpr KeyCode LeftSuper = 310;
inline constexpr KeyCode AltGr = 313;
inline constexpr KeyCode Help = 315;
inline constexpr KeyCode Print = 316;
inline constexpr KeyCode SysReq = 317;
inline constexpr KeyCode Menu = 319;

inline constexpr KeyCode MouseLeft = 323;
inline constexpr KeyCode MouseRight = 324;
inline constexpr KeyCode MouseMiddle = 325;
inline constexpr KeyCode MouseX1 = 326;
inline constexpr KeyCode MouseX2 = 327;
inline constexpr KeyCode MouseLast = 329; // 328 and 329 are kept for further mouse buttons

inline constexpr KeyCode AnyPadFirst = 330;
inline constexpr KeyCode PadFirst = 350;
} // namespace Key

// Pad buttons by the engine's numbers (a pad's button B has code 350 + N * 20 + B).
namespace PadButton {
inline constexpr int A = 0;
inline constexpr int B = 1;
inline constexpr int X = 2;
inline constexpr int Y = 3;
inline constexpr int Back = 4;
inline constexpr int Guide = 5;
inline constexpr int Start = 6;
inline constexpr int LeftStick = 7;
inline constexpr int RightStick = 8;
inline constexpr int LeftShoulder = 9;
inline constexpr int RightShoulder = 10;
inline constexpr int DpadUp = 11;
inline constexpr int DpadDown = 12;
inline constexpr int DpadLeft = 13;
inline constexpr int DpadRight = 14;
} // namespace PadButton

inline constexpr int kPadButtonSlots = 20; // codes reserved per pad
inline constexpr int kMaxPads = 8;
inline constexpr KeyCode kKeyCodeLimit = Key::PadFirst + kMaxPads * kPadButtonSlots; // 510, exclusive

// Code of pad `pad`'s button `button` (a PadButton), or Key::None if out of range.
KeyCode padButtonCode(int pad, int button);
// Code of button `button` pressed on any pad, or Key::None.
KeyCode anyPadButtonCode(int button);
// Pad slot of a pad code (350..509), or -1 for every other code.
int padOfCode(KeyCode code);

bool isKnownKeyCode(int code);
// "C", "Escape", "Up", "Keypad 5", "Left Mouse", "Pad 1 A"; unknown codes read "Key 999".
std::string keyCodeName(KeyCode code);
// Every known code in ascending order (the key-capture dialog scans it from the top).
const std::vector<KeyCode>& allKeyCodes();

// Our code for an SDL key (layout-mapped keycode, physical scancode as fallback), or Key::None.
KeyCode keyCodeFromSdl(SDL_Keycode sym, SDL_Scancode scancode);
// Our code for an SDL mouse button (SDL_BUTTON_LEFT..SDL_BUTTON_X2), or Key::None.
KeyCode mouseButtonCode(int sdlButton);

} // namespace engine::input
