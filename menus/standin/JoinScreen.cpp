/*
 * Runs the seat screen: presses toggle seats, the play input starts a match, and the whole screen
 * is redrawn each frame. update() handles input and lateUpdate() draws from a View built fresh by
 * currentView(), so the drawing code does not query seats or players itself. The rectangle
 * functions are shared by drawing and touch tests, which keeps what is seen and what can be
 * pressed in step. Both halves run only when the game is ready, the seat screen is up and the
 * splash is gone.
 */
#include "menus/standin/JoinScreen.h"

#include "app/InitSceneLoader.h"
#include "input/GamepadSeats.h"
#include "input/PhoneSeats.h"
#include "input/TouchAreas.h"
#include "match/Player.h"
#include "match/Players.h"
#include "menus/standin/BridgeLook.h"
#include "scripted/MatchCycle.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/KeyCodes.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/render/UiDrawList.h"

#include <cmath>

BB_REGISTER_COMPONENT(JoinScreen)

using engine::Color;
using engine::Rect;
using engine::UiDrawList;
using engine::input::Input;
namespace Key = engine::input::Key;
using namespace bridgelook;

namespace {

// These sizes are in 1280 x 720 layout units and must be multiplied by uiScale() before use.
constexpr glm::vec2 CARD_SIZE{290.0f, 112.0f};
constexpr float CARD_MARGIN = 28.0f;
constexpr float PLAY_DISC = 168.0f;

// Even seats are red and odd ones blue. seatCardRect() uses the same parity for left and right, so
// the two have to change together.
TeamID teamOfSeat(int _seat) { return (_seat & 1) == 0 ? TeamID::red : TeamID::blue; }

// Used to keep a key such as Space from starting the match when a seat is bound to it.
bool boundToASeat(engine::input::KeyCode _key) {
    for (int seat = 0; seat < MatchCycle::SEAT_COUNT; ++seat) {
        if (TouchAreas::getKey(seat) == _key) {
            return true;
        }
    }
    return false;
}

bool playKeyDown(engine::input::KeyCode _key) { return !boundToASeat(_key) && Input::getKeyDown(_key); }

glm::vec2 screenSize() {
    return {static_cast<float>(engine::Screen::width()), static_cast<float>(engine::Screen::height())};
}

const char* statusText(JoinScreen::SeatLook _look) {
    switch (_look) {
    case JoinScreen::SeatLook::open: return "press to join";
    case JoinScreen::SeatLook::joined: return "joined";
    case JoinScreen::SeatLook::computer:
    case JoinScreen::SeatLook::computerAtKickOff: return "computer";
    }
    return "";
}

const char* iconOf(JoinScreen::SeatLook _look) {
    switch (_look) {
    case JoinScreen::SeatLook::open: return "UI-Icon-Plus";
    case JoinScreen::SeatLook::joined: return "UI-Icon-Person";
    case JoinScreen::SeatLook::computer:
    case JoinScreen::SeatLook::computerAtKickOff: return "UI-Icon-Robot";
    }
    return "UI-Icon-Plus";
}

// Draws one card in layers set by depth, not by call order: 9 for the rim, 10 for the panel, 11
// for the badge and 12 for the text on it.
void drawSeatCard(UiDrawList& _ui, const Rect& _card, const JoinScreen::SeatCard& _seat, float _s, float _time) {
    const Color team = teamColor(_seat.team);
    const bool taken = _seat.look == JoinScreen::SeatLook::joined || _seat.look == JoinScreen::SeatLook::computer;
    const bool open = _seat.look == JoinScreen::SeatLook::open;
    // Open seats breathe gently so they read as "press me".
    const float breathe = open ? 0.5f + 0.5f * std::sin(_time * 3.0f + static_cast<float>(_seat.seat)) : 1.0f;
    // A taken seat has the plain team colour, an open one 45 to 55 percent white mixed in as it
    // breathes, and one the computer will take at kick-off a steady 35 percent.
    Color fill = taken ? team : lighter(team, open ? 0.55f - 0.1f * breathe : 0.35f);
    fill.a = taken ? 0.97f : 0.9f;

    _ui.setDepth(10);
    panel(_ui, _card, fill, _s);
    if (taken) {
        // A white rim around a taken seat.
        const float rim = 5.0f * _s;
        // The rim is larger than the panel and drawn after it, so it needs the lower depth to stay
        // behind and show only at the edge.
        _ui.setDepth(9);
        _ui.sprite({_card.x - rim, _card.y - rim, _card.width + 2 * rim, _card.height + 2 * rim}, "UI-Rounded",
                   engine::colors::white);
    }

    // The key badge on the left.
    _ui.setDepth(11);
    const float badge = 78.0f * _s;
    const glm::vec2 badgeCentre{_card.x + 18.0f * _s + badge * 0.5f, _card.center().y};
    _ui.sprite(Rect::centered(badgeCentre + glm::vec2(0.0f, -4.0f * _s), glm::vec2(badge)), "UI-RoundedSmall",
               withAlpha(INK, 0.35f));
    _ui.sprite(Rect::centered(badgeCentre, glm::vec2(badge)), "UI-RoundedSmall", engine::colors::white);
    _ui.setDepth(12);
    engine::TextStyle keyStyle;
    keyStyle.font = "Comfortaa-Bold";
    keyStyle.size = static_cast<int>(std::lround(44.0f * _s));
    keyStyle.color = INK;
    keyStyle.align = engine::TextAlign::Center;
    keyStyle.verticalAlign = engine::TextVAlign::Middle;
    // A long key name is shrunk to leave 5 units free on either side of the badge.
    fittedText(_ui, _seat.key, badgeCentre, keyStyle, badge - 10.0f * _s);

    // Who sits here, and the seat's number.
    const float textLeft = badgeCentre.x + badge * 0.5f + 14.0f * _s;
    const float iconSize = 40.0f * _s;
    // At scale 1, measured from the card's left edge, text runs from 110 to 228, or to 192 when a
    // handset icon needs room beside the seat's icon.
    const float textRight = _card.x + _card.width - iconSize * (_seat.phone ? 1.9f : 1.0f) - 22.0f * _s;
    const glm::vec2 textCentre{(textLeft + textRight) * 0.5f, _card.center().y};
    engine::TextStyle status = outlined(taken ? 34.0f : 28.0f, taken ? engine::colors::white : INK, _s);
    // Untaken seats use dark INK text, the same colour as the outline, so outline and gradient are
    // dropped.
    if (!taken) {
        status.effect = engine::TextEffect::None;
        status.gradient = false;
    }
    fittedText(_ui, statusText(_seat.look), textCentre + glm::vec2(0.0f, 12.0f * _s), status, textRight - textLeft);
    // Copied from the unshrunk style, since fittedText() takes its style by value; the size set
    // next does not depend on how far the status text was reduced.
    engine::TextStyle who = status;
    who.size = static_cast<int>(std::lround(20.0f * _s));
    who.effect = engine::TextEffect::None;
    who.gradient = false;
    who.color = taken ? withAlpha(engine::colors::white, 0.9f) : withAlpha(INK, 0.7f);
    // Seats count from 0 in the code and from 1 on screen.
    const std::string seatName = "player " + std::to_string(_seat.seat + 1) + (_seat.team == TeamID::red ? " - red" : " - blue");
    fittedText(_ui, seatName, textCentre + glm::vec2(0.0f, -24.0f * _s), who, textRight - textLeft);

    const Color iconColor = taken ? engine::colors::white : withAlpha(team, 0.95f);
    const glm::vec2 iconCentre{_card.x + _card.width - iconSize * 0.5f - 18.0f * _s, _card.center().y};
    _ui.sprite(Rect::centered(iconCentre, glm::vec2(iconSize)), iconOf(_seat.look), iconColor);
    if (_seat.phone) {
        // The seat's button is a phone: a small handset beside the seat's icon.
        _ui.sprite(Rect::centered(iconCentre + glm::vec2(-iconSize * 0.95f, 0.0f), glm::vec2(iconSize * 0.8f)),
                   "UI-Icon-Phone", iconColor);
    }
}

void drawTitle(UiDrawList& _ui, glm::vec2 _screen, float _s, float _time) {
    _ui.setDepth(12);
    engine::TextStyle title = outlined(104.0f, SUN, _s);
    title.gradientTop = engine::colors::fromHex(0xFFF3B0);
    title.gradientBottom = engine::colors::fromHex(0xFF9A1F);
    title.effectDistance = glm::vec2(std::round(5.0f * _s));
    // Bobs up to 4 units either way. Positions count up from the bottom of the screen, so the
    // title is placed by subtracting from the height.
    const float bob = std::sin(_time * 2.0f) * 4.0f * _s;
    _ui.text("Bumpball", {_screen.x * 0.5f, _screen.y - 86.0f * _s + bob}, title);
    engine::TextStyle tagline = outlined(26.0f, engine::colors::white, _s);
    tagline.effectDistance = glm::vec2(std::max(1.0f, std::round(2.0f * _s)));
    _ui.text("one button football", {_screen.x * 0.5f, _screen.y - 160.0f * _s}, tagline);
}

void drawPlayDisc(UiDrawList& _ui, glm::vec2 _screen, bool _canPlay, float _s, float _time) {
    const Rect disc = JoinScreen::playDiscRect(_screen);
    const glm::vec2 c = disc.center();
    // Swings between 0.95 and 1.05 while a match can start. Only the drawing pulses; the touch
    // area stays the fixed playDiscRect().
    const float pulse = _canPlay ? 1.0f + 0.05f * std::sin(_time * 5.0f) : 1.0f;
    const glm::vec2 size = disc.size() * pulse;
    _ui.setDepth(10);
    if (_canPlay) {
        _ui.sprite(Rect::centered(c, size * 1.5f), "UI-Glow", withAlpha(SUN, 0.55f));
    }
    _ui.sprite(Rect::centered(c + glm::vec2(0.0f, -7.0f * _s), size), "UI-Circle", withAlpha(INK, 0.35f));
    _ui.setDepth(11);
    _ui.sprite(Rect::centered(c, size), "UI-Circle", _canPlay ? SUN : Color(0.78f, 0.78f, 0.82f, 0.85f));
    _ui.sprite(Rect::centered(c, size * 0.94f), "UI-Ring", withAlpha(engine::colors::white, 0.9f));
    _ui.setDepth(12);
    _ui.sprite(Rect::centered(c + glm::vec2(6.0f * _s, 0.0f), size * 0.5f), "UI-Icon-Play",
               _canPlay ? engine::colors::white : withAlpha(engine::colors::white, 0.8f));

    // What to do next, on a pill under the disc.
    const char* hint = _canPlay ? "Enter or Space to play!" : "press your key to join";
    engine::TextStyle style = outlined(30.0f, engine::colors::white, _s);
    style.effectDistance = glm::vec2(std::max(1.0f, std::round(2.0f * _s)));
    // disc.y is the disc's lower edge, so the pill's centre lies 44 units below it and does not
    // move with the pulse.
    const glm::vec2 hintCentre{c.x, disc.y - 44.0f * _s};
    _ui.setDepth(10);
    _ui.sprite(Rect::centered(hintCentre, {430.0f * _s, 58.0f * _s}), "UI-Pill", withAlpha(INK, 0.72f));
    _ui.setDepth(12);
    // The limit of 400 inside a pill 430 wide leaves 15 units at each end.
    fittedText(_ui, hint, hintCentre, style, 400.0f * _s);
}

void drawFooter(UiDrawList& _ui, glm::vec2 _screen, float _s) {
    engine::TextStyle style = outlined(20.0f, withAlpha(engine::colors::white, 0.95f), _s);
    style.effectDistance = glm::vec2(std::max(1.0f, std::round(1.5f * _s)));
    _ui.setDepth(12);
    _ui.text("press again to leave  -  a computer joins an empty team  -  Esc quits", {_screen.x * 0.5f, 26.0f * _s},
             style);
}

} // namespace

// An occupied seat is emptied, whether a person or the computer plays it, and an empty one gets a
// new player. Seat numbers out of range are ignored, and a player that could not be created leaves
// no log line.
void JoinScreen::toggleSeat(int _seat) {
    if (_seat < 0 || _seat >= MatchCycle::SEAT_COUNT) {
        return;
    }
    if (Player* player = MatchCycle::playerInSeat(_seat)) {
        player->destroy();
        engine::log::info("seat " + std::to_string(_seat) + " left");
        return;
    }
    if (Players::createPlayer(_seat)) {
        engine::log::info("seat " + std::to_string(_seat) + " joined");
    }
}

// Gathers what draw() needs into one value. The seat the computer would take is asked for once,
// before the loop, and marks a card only if no player sits there.
JoinScreen::View JoinScreen::currentView() {
    View view;
    const int computerSeat = MatchCycle::seatForComputerOpponent();
    for (int seat = 0; seat < MatchCycle::SEAT_COUNT; ++seat) {
        SeatCard& card = view.seats[static_cast<std::size_t>(seat)];
        card.seat = seat;
        card.team = teamOfSeat(seat);
        card.key = engine::input::keyCodeName(TouchAreas::getKey(seat));
        card.phone = PhoneSeats::hasPhone(seat);
        if (const Player* player = MatchCycle::playerInSeat(seat)) {
            card.look = player->aiControlled() ? SeatLook::computer : SeatLook::joined;
        } else {
            card.look = seat == computerSeat ? SeatLook::computerAtKickOff : SeatLook::open;
        }
    }
    view.canPlay = MatchCycle::anyoneJoined();
    // Unscaled time keeps the animations going at their own pace when game time is slowed or
    // stopped.
    view.time = engine::Time::unscaledTime();
    return view;
}

// At 1280 x 720 this spans 410 to 870 across and 70 to 170 up from the bottom. Touches that begin
// in it do not toggle seats.
Rect JoinScreen::goalPickerRect(glm::vec2 _screen) {
    const float s = uiScale(_screen);
    return Rect::centered({_screen.x * 0.5f, _screen.y * 0.5f - 240.0f * s}, glm::vec2(460.0f, 100.0f) * s);
}

// At 1280 x 720 the disc is centred at (640, 370) and 168 wide, spanning 556 to 724 across. The
// drawing, the play touch and the area left out of seat touches all rely on it.
Rect JoinScreen::playDiscRect(glm::vec2 _screen) {
    const float s = uiScale(_screen);
    return Rect::centered({_screen.x * 0.5f, _screen.y * 0.5f + 10.0f * s}, glm::vec2(PLAY_DISC * s));
}

Rect JoinScreen::seatCardRect(glm::vec2 _screen, int _seat) {
    // Each seat's card sits in the outer corner of its own quarter: red on the left, blue on the
    // right, seats 0 and 1 below, 2 and 3 above.
    const float s = uiScale(_screen);
    // At 1280 x 720 seat 3 lands at x = 1280 - 28 - 290 = 962 and y = 720 - 68 - 112 = 540. The
    // extra 40 keeps the cards further from the top and bottom edges than from the sides.
    const glm::vec2 size = CARD_SIZE * s;
    const bool left = (_seat & 1) == 0;
    const bool top = _seat >= 2;
    const float x = left ? CARD_MARGIN * s : _screen.x - CARD_MARGIN * s - size.x;
    const float y = top ? _screen.y - (CARD_MARGIN + 40.0f) * s - size.y : (CARD_MARGIN + 40.0f) * s;
    return {x, y, size.x, size.y};
}

// Depends only on its arguments, so any View can be drawn at any screen size without a running
// match.
void JoinScreen::draw(UiDrawList& _ui, glm::vec2 _screen, const View& _view) {
    const float s = uiScale(_screen);
    drawTitle(_ui, _screen, s, _view.time);
    for (const SeatCard& card : _view.seats) {
        drawSeatCard(_ui, seatCardRect(_screen, card.seat), card, s, _view.time);
    }
    drawPlayDisc(_ui, _screen, _view.canPlay, s, _view.time);
    drawFooter(_ui, _screen, s);
}

void JoinScreen::awake() {
    // Switches the component off when no match cycle is wanted, so it neither reads input nor
    // draws.
    if (!MatchCycle::isWanted()) {
        setEnabled(false);
    }
}

void JoinScreen::start() {
    // Without a MatchCycle seats can still be joined and left, but the play input has no effect.
    m_cycle = gameObject().getComponent<MatchCycle>();
    if (!m_cycle) {
        engine::log::error("JoinScreen needs a MatchCycle on its object to start matches");
    }
}

void JoinScreen::update() {
    // Seats are read before play, so a join pressed in the same frame is handled before the match
    // starts.
    if (MatchCycle::isGameReady() && MatchCycle::onSeatScreen() && !InitSceneLoader::isSplashShown()) {
        readSeatPresses();
        if (playPressed() && m_cycle) {
            m_cycle->startMatch();
        }
    }
    // Recorded on each update, even off the seat screen. A button still held from a match is then
    // known as held when the screen returns and does not toggle a seat.
    for (int seat = 0; seat < MatchCycle::SEAT_COUNT; ++seat) {
        m_padHeld[static_cast<std::size_t>(seat)] = GamepadSeats::isPadButtonHeld(GamepadSeats::padOf(seat));
        m_phoneHeld[static_cast<std::size_t>(seat)] = PhoneSeats::isPhoneHeld(seat);
    }
}

void JoinScreen::readSeatPresses() {
    const Rect disc = playDiscRect(screenSize());
    const Rect picker = goalPickerRect(screenSize());
    for (int seat = 0; seat < MatchCycle::SEAT_COUNT; ++seat) {
        const engine::input::KeyCode key = TouchAreas::getKey(seat);
        // A seat without a key reports Key::None, which is not looked up.
        const bool keyPress = key != Key::None && Input::getKeyDown(key);
        const bool padPress = GamepadSeats::isPadButtonHeld(GamepadSeats::padOf(seat)) &&
                              !m_padHeld[static_cast<std::size_t>(seat)];
        const bool phonePress = PhoneSeats::isPhoneHeld(seat) && !m_phoneHeld[static_cast<std::size_t>(seat)];
        bool touchPress = false;
        for (const engine::input::Touch& touch : Input::touches()) {
            // Only a touch that begins this frame counts, so a finger sliding into an area does
            // nothing. The disc and the picker are left out so that pressing them does not also
            // toggle a seat whose area lies beneath.
            touchPress = touchPress || (touch.phase == engine::input::TouchPhase::Began && !disc.contains(touch.position) &&
                                        !picker.contains(touch.position) &&
                                        TouchAreas::isInsideBounds(touch.position, TouchAreas::get(seat)));
        }
        // Merged into one toggle per seat and frame: two sources acting separately would join the
        // seat and leave it again at once.
        if (keyPress || padPress || phonePress || touchPress) {
            toggleSeat(seat);
        }
    }
}

// Start on a pad is accepted as it is, while the three keyboard keys count only if no seat is
// bound to them.
bool JoinScreen::playPressed() const {
    if (playKeyDown(Key::Return) || playKeyDown(Key::KeypadEnter) || playKeyDown(Key::Space) ||
        Input::getKeyDown(engine::input::anyPadButtonCode(engine::input::PadButton::Start))) {
        return true;
    }
    const Rect disc = playDiscRect(screenSize());
    for (const engine::input::Touch& touch : Input::touches()) {
        if (touch.phase == engine::input::TouchPhase::Began && disc.contains(touch.position)) {
            return true;
        }
    }
    return false;
}

// Checks the conditions again because update() may have started a match in this frame. Drawing
// after the input also lets the cards show a seat that has just changed.
void JoinScreen::lateUpdate() {
    engine::RenderSystem* renderer = engine::RenderSystem::current();
    if (!renderer || !MatchCycle::isGameReady() || !MatchCycle::onSeatScreen() || InitSceneLoader::isSplashShown()) {
        return;
    }
    draw(renderer->ui(), screenSize(), currentView());
}
