/*
 * Turns game events into a few remembered values and paints a picture of the match from them.
 * Handlers added in awake keep the last scores, the scoring team and time stamps; currentView
 * turns the stamps into ages and adds the winner held by MatchCycle. The static draw works from
 * that View and the screen size, not from the component, so a made-up View can be painted without
 * a match. The component does not paint by itself: a caller passes currentView to draw.
 */
#include "menus/standin/ScoreOverlay.h"

#include "match/GameController.h"
#include "match/Scores.h"
#include "match/VictoryCondition.h"
#include "menus/standin/BridgeLook.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/TextLayout.h"
#include "engine/render/UiDrawList.h"

#include <algorithm>
#include <cmath>
#include <string>

BB_REGISTER_COMPONENT(ScoreOverlay)

using engine::Color;
using engine::Rect;
using engine::UiDrawList;
using namespace bridgelook;

namespace {

// Stamps and ages must both come from this clock. It is unscaled, so a changed time scale does not
// stretch the banners.
double now() { return engine::Time::unscaledTimePrecise(); }

// Overshoots a little, then settles on 1.
float popScale(float _age, float _length) {
    // With a length of 0.3 the scale is 1.6 at age 0, about 1.07 at 0.15 and about 0.98 at 0.24,
    // then 1 from 0.3 on. The clamp holds it there for any later age.
    const float t = std::clamp(_age / _length, 0.0f, 1.0f);
    return 1.0f + 0.6f * (1.0f - t) * (1.0f - t) - 0.08f * std::sin(t * 3.14159f);
}

void drawScore(UiDrawList& _ui, glm::vec2 _screen, const ScoreOverlay::View& _view, float _s) {
    const glm::vec2 box{118.0f * _s, 84.0f * _s};
    const float gap = 14.0f * _s;
    // The boxes hang 24 units from the screen's edge. On a 1080 high screen at scale 1, y is 1080
    // - 24 - 84 = 972; the pill is centred on 950 and ends at 966, 6 short of the boxes.
    const float y = _screen.y - 24.0f * _s - box.y;
    const Rect red{_screen.x * 0.5f - gap * 0.5f - box.x, y, box.x, box.y};
    const Rect blue{_screen.x * 0.5f + gap * 0.5f, y, box.x, box.y};
    _ui.setDepth(10);
    panel(_ui, red, RED, _s);
    panel(_ui, blue, BLUE, _s);
    _ui.setDepth(12);
    const engine::TextStyle number = outlined(62.0f, engine::colors::white, _s);
    _ui.text(std::to_string(_view.red), red.center(), number);
    _ui.text(std::to_string(_view.blue), blue.center(), number);

    engine::TextStyle limit = outlined(20.0f, engine::colors::white, _s);
    limit.effect = engine::TextEffect::None;
    limit.gradient = false;
    const glm::vec2 pill{_screen.x * 0.5f, y - 22.0f * _s};
    _ui.setDepth(10);
    _ui.sprite(Rect::centered(pill, {150.0f * _s, 32.0f * _s}), "UI-Pill", withAlpha(INK, 0.7f));
    _ui.setDepth(12);
    _ui.text("first to " + std::to_string(_view.goalLimit), pill, limit);
}

// A band across the middle of the screen in a team's colour.
void band(UiDrawList& _ui, glm::vec2 _screen, float _height, Color _color, float _alpha) {
    // Depth 13 lies between the score's text at 12 and the banner's own text at 14, so callers set
    // 14 again after the band.
    _ui.setDepth(13);
    const float y = _screen.y * 0.5f - _height * 0.5f;
    _ui.quad({0.0f, y, _screen.x, _height}, withAlpha(_color, 0.82f * _alpha));
    // The white edges lie outside the band and add to its height: 190 gives about 6.7 on each
    // side. The minimum of 2 keeps them visible on small screens.
    _ui.quad({0.0f, y + _height, _screen.x, std::max(2.0f, _height * 0.035f)},
             withAlpha(engine::colors::white, 0.9f * _alpha));
    _ui.quad({0.0f, y - std::max(2.0f, _height * 0.035f), _screen.x, std::max(2.0f, _height * 0.035f)},
             withAlpha(engine::colors::white, 0.9f * _alpha));
}

void drawKickOff(UiDrawList& _ui, glm::vec2 _screen, const ScoreOverlay::View& _view, float _s) {
    const glm::vec2 centre = _screen * 0.5f + glm::vec2(0.0f, 40.0f * _s);
    _ui.setDepth(14);
    if (_view.ready) {
        // One swing takes about a second (2π / 6) and moves the scale between 1.00 and 1.04.
        const float bob = 0.5f + 0.5f * std::sin(_view.time * 6.0f);
        poppedText(_ui, "Ready?", centre, outlined(84.0f, engine::colors::white, _s), 1.0f + 0.04f * bob, 0.95f);
    } else if (_view.goAge >= 0.0f) {
        // "GO!" stays solid for 0.5 s and fades over the remaining 0.3 s: at age 0.65 the alpha is
        // 0.5.
        const float fade = 1.0f - std::clamp((_view.goAge - 0.5f) / (ScoreOverlay::GO_SECONDS - 0.5f), 0.0f, 1.0f);
        engine::TextStyle go = outlined(140.0f, SUN, _s);
        go.gradientTop = engine::colors::fromHex(0xFFF3B0);
        go.gradientBottom = engine::colors::fromHex(0xFF9A1F);
        poppedText(_ui, "GO!", centre, go, popScale(_view.goAge, 0.25f), fade);
    }
}

// Needs goalBy to be a real team, since anything but red reads "for blue"; draw checks for none
// first. There is only a fade-in: the banner ends when the View stops naming a team.
void drawGoal(UiDrawList& _ui, glm::vec2 _screen, const ScoreOverlay::View& _view, float _s) {
    const float fadeIn = std::clamp(_view.goalAge / 0.15f, 0.0f, 1.0f);
    band(_ui, _screen, 190.0f * _s, teamColor(_view.goalBy), fadeIn);
    _ui.setDepth(14);
    const glm::vec2 centre = _screen * 0.5f + glm::vec2(0.0f, 18.0f * _s);
    poppedText(_ui, "GOAL!", centre, outlined(132.0f, engine::colors::white, _s), popScale(_view.goalAge, 0.3f), fadeIn);
    engine::TextStyle who = outlined(30.0f, engine::colors::white, _s);
    _ui.text(_view.goalBy == TeamID::red ? "for red" : "for blue", centre + glm::vec2(0.0f, -78.0f * _s), who);
}

void drawWinner(UiDrawList& _ui, glm::vec2 _screen, const ScoreOverlay::View& _view, float _s) {
    // Dereferences the optional unchecked, so call this only with a winner banner set. A banner
    // naming neither team reads "FULL TIME".
    const MatchCycle::WinnerBanner& w = *_view.winner;
    const float fadeIn = std::clamp(w.age / 0.25f, 0.0f, 1.0f);
    band(_ui, _screen, 260.0f * _s, teamColor(w.winner), fadeIn);
    _ui.setDepth(14);
    const glm::vec2 centre = _screen * 0.5f + glm::vec2(0.0f, 30.0f * _s);
    const char* title = w.winner == TeamID::red ? "RED WINS!" : w.winner == TeamID::blue ? "BLUE WINS!" : "FULL TIME";
    engine::TextStyle big = outlined(120.0f, SUN, _s);
    big.gradientTop = engine::colors::fromHex(0xFFF3B0);
    big.gradientBottom = engine::colors::fromHex(0xFFB02E);
    poppedText(_ui, title, centre, big, popScale(w.age, 0.35f), fadeIn);
    const float trophy = 96.0f * _s;
    // Each trophy's centre sits 0.75 of its width past the title's end, which leaves a gap of a
    // quarter, 24 units at scale 1. The width is measured without the pop, so the trophies stand
    // still while the title shrinks into place.
    const float spread = engine::TextLayout::measure(title, big).x * 0.5f + trophy * 0.75f;
    for (float side : {-1.0f, 1.0f}) {
        _ui.sprite(Rect::centered(centre + glm::vec2(side * spread, 0.0f), glm::vec2(trophy)), "UI-Icon-Trophy",
                   withAlpha(SUN, fadeIn));
    }
    const engine::TextStyle score = outlined(40.0f, engine::colors::white, _s);
    _ui.text(std::to_string(_view.red) + "  -  " + std::to_string(_view.blue), centre + glm::vec2(0.0f, -92.0f * _s),
             score);
}

void drawFooter(UiDrawList& _ui, glm::vec2 _screen, float _s) {
    engine::TextStyle style = outlined(18.0f, withAlpha(engine::colors::white, 0.85f), _s);
    // Rounds the outline to whole units and never below 1: scale 1 gives 2, scale 0.5 gives 1.
    style.effectDistance = glm::vec2(std::max(1.0f, std::round(1.5f * _s)));
    _ui.setDepth(12);
    _ui.text("Esc: pause", {_screen.x * 0.5f, 20.0f * _s}, style);
}

} // namespace

ScoreOverlay::View ScoreOverlay::currentView() const {
    View view;
    view.red = Scores::getScore(TeamID::red);
    view.blue = Scores::getScore(TeamID::blue);
    view.goalLimit = VictoryCondition::targetGoalCount();
    view.time = engine::Time::unscaledTime();
    const double t = now();
    view.ready = m_waitingForKickOff;
    // A negative m_kickOffAt means no kick-off yet in this match. Waiting for the next kick-off
    // also hides a "GO!" still running.
    if (!m_waitingForKickOff && m_kickOffAt >= 0.0 && t - m_kickOffAt < GO_SECONDS) {
        view.goAge = static_cast<float>(t - m_kickOffAt);
    }
    if (m_goalBy != TeamID::none && t - m_goalAt < GOAL_BANNER_SECONDS) {
        view.goalBy = m_goalBy;
        view.goalAge = static_cast<float>(t - m_goalAt);
    }
    if (m_cycle) {
        view.winner = m_cycle->winnerBanner();
    }
    return view;
}

// The three banners share the middle of the screen, so only one is drawn: the winner beats a goal,
// and a goal beats the kick-off texts.
void ScoreOverlay::draw(UiDrawList& _ui, glm::vec2 _screen, const View& _view) {
    const float s = uiScale(_screen);
    drawScore(_ui, _screen, _view, s);
    if (_view.winner) {
        drawWinner(_ui, _screen, _view, s);
    } else if (_view.goalBy != TeamID::none) {
        drawGoal(_ui, _screen, _view, s);
    } else {
        drawKickOff(_ui, _screen, _view, s);
    }
    if (!_view.winner) {
        drawFooter(_ui, _screen, s); // the decided match waits for a tap, not for Esc
    }
}

// When no match cycle is wanted, nothing is subscribed and the remembered values stay at their
// defaults.
void ScoreOverlay::awake() {
    if (!MatchCycle::isWanted()) {
        setEnabled(false);
        return;
    }
    subscribe();
}

void ScoreOverlay::start() { m_cycle = gameObject().getComponent<MatchCycle>(); }

void ScoreOverlay::onDestroy() { unsubscribe(); }

// These events are static and outlive the component. Every add needs its matching remove in
// unsubscribe, or an event could call into a destroyed overlay.
void ScoreOverlay::subscribe() {
    GameController::gameStartedEvent.add(this, &ScoreOverlay::onGameStarted);
    GameController::preRoundEvent.add(this, &ScoreOverlay::onPreRound);
    GameController::roundStartedEvent.add(this, &ScoreOverlay::onRoundStarted);
    GameController::postRoundGoalTextEndEvent.add(this, &ScoreOverlay::onGoalTextEnd);
    Scores::scoresChangedEvent.add(this, &ScoreOverlay::onScoresChanged);
}

void ScoreOverlay::unsubscribe() {
    GameController::gameStartedEvent.remove(this, &ScoreOverlay::onGameStarted);
    GameController::preRoundEvent.remove(this, &ScoreOverlay::onPreRound);
    GameController::roundStartedEvent.remove(this, &ScoreOverlay::onRoundStarted);
    GameController::postRoundGoalTextEndEvent.remove(this, &ScoreOverlay::onGoalTextEnd);
    Scores::scoresChangedEvent.remove(this, &ScoreOverlay::onScoresChanged);
}

// Takes the current scores as the baseline for onScoresChanged. A stale baseline of 5 would hide a
// climb from 0 to 1.
void ScoreOverlay::onGameStarted() {
    m_red = Scores::getScore(TeamID::red);
    m_blue = Scores::getScore(TeamID::blue);
    m_goalBy = TeamID::none;
    m_kickOffAt = -1.0;
}

void ScoreOverlay::onPreRound() {
    m_waitingForKickOff = true;
    // A goal still set would win over "Ready?" in draw.
    m_goalBy = TeamID::none;
}

void ScoreOverlay::onRoundStarted() {
    m_waitingForKickOff = false;
    m_kickOffAt = now();
}

// The event does not say who scored, so the new scores are compared with the remembered ones: 2-1
// after 1-1 is a goal for red. A reset to 0-0 raises neither side and names no scorer, but still
// lowers the baseline for the next goal.
void ScoreOverlay::onScoresChanged() {
    const int red = Scores::getScore(TeamID::red);
    const int blue = Scores::getScore(TeamID::blue);
    if (red > m_red) {
        m_goalBy = TeamID::red;
    } else if (blue > m_blue) {
        m_goalBy = TeamID::blue;
    }
    m_red = red;
    m_blue = blue;
    m_goalAt = now();
}

void ScoreOverlay::onGoalTextEnd() { m_goalBy = TeamID::none; }
