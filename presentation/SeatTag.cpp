/*
 * Draws a tag over a human player's character, afresh each frame. Round events keep two pieces of
 * state, a before-the-whistle flag and a time to show until; shown() combines them with the held
 * button, and lateUpdate() asks it before drawing. draw() then projects head and ball to pixels,
 * takes the label from text() and lets place() move the tag aside.
 */
#include "presentation/SeatTag.h"

#include "input/GamepadSeats.h"
#include "input/PhoneSeats.h"
#include "input/PlayerInput.h"
#include "input/TouchAreas.h"
#include "match/GameController.h"
#include "match/Player.h"
#include "match/Team.h"
#include "physics/BaseCharacter.h"
#include "physics/PhysicsBall.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/Unattended.h"
#include "engine/input/KeyCodes.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/TextLayout.h"
#include "engine/render/UiDrawList.h"
#include "engine/ui/UiRoot.h"

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

BB_REGISTER_COMPONENT(SeatTag)

namespace {

// In world units; draw() projects it to get the disc's radius in pixels.
constexpr float BALL_RADIUS = 0.5f;
// Under the match screen's scores and banners.
constexpr int TAG_DEPTH = 150;
constexpr engine::Color RED_TAG{0.82f, 0.12f, 0.18f, 1.0f};
constexpr engine::Color BLUE_TAG{0.22f, 0.56f, 0.95f, 1.0f};
constexpr engine::Color INK{0.08f, 0.1f, 0.2f, 0.9f};

// Size and outline follow the UI's pixel scale but have floors to stay readable. Scale 1 gives
// size 26 and outline 2; scale 0.3 would give 8 and 0, so the floors make it 10 and 1.
engine::TextStyle tagText(float _scale) {
    engine::TextStyle style;
    style.size = std::max(10, static_cast<int>(std::lround(26.0f * _scale)));
    style.effect = engine::TextEffect::Outline8;
    style.effectDistance = glm::vec2(std::max(1.0f, std::round(1.5f * _scale)));
    style.effectColor = INK;
    style.align = engine::TextAlign::Center;
    style.verticalAlign = engine::TextVAlign::Middle;
    return style;
}

} // namespace

// Each subscription made here needs its removal in onDestroy(), or the static events would go on
// calling a destroyed component.
void SeatTag::awake() {
    GameController::preRoundEvent.add(this, &SeatTag::onPreRound);
    GameController::roundStartedEvent.add(this, &SeatTag::onRoundStarted);
    GameController::roundEndedEvent.add(this, &SeatTag::onRoundOver);
    GameController::gameEndedEvent.add(this, &SeatTag::onRoundOver);
}

void SeatTag::onDestroy() {
    GameController::preRoundEvent.remove(this, &SeatTag::onPreRound);
    GameController::roundStartedEvent.remove(this, &SeatTag::onRoundStarted);
    GameController::roundEndedEvent.remove(this, &SeatTag::onRoundOver);
    GameController::gameEndedEvent.remove(this, &SeatTag::onRoundOver);
}

void SeatTag::onPreRound() { m_beforeWhistle = true; }

void SeatTag::onRoundStarted() {
    m_beforeWhistle = false;
    // A whistle at 100 s of game time keeps the tag up until 103 s.
    m_showUntil = engine::Time::time() + AFTER_KICK_OFF_SECONDS;
}

void SeatTag::onRoundOver() {
    m_beforeWhistle = false;
    // A time already past, so the time test in shown() fails and only a held button can bring the
    // tag back.
    m_showUntil = -1.0f;
}

BaseCharacter* SeatTag::character() const { return gameObject().getComponentInParent<BaseCharacter>(true); }

bool SeatTag::shown() const {
    const BaseCharacter* c = character();
    const Player* p = c ? c->player() : nullptr;
    // These tests come before the ones that show the tag, so a held button brings up nothing for a
    // computer player or in a paused match.
    if (!p || p->aiControlled() || !GameController::ingameRunning() || GameController::paused()) {
        return false;
    }
    if (m_beforeWhistle || engine::Time::time() < m_showUntil) {
        return true;
    }
    const PlayerInput* in = p->input.get();
    return in && (in->isPressed() || in->isManualInputPressed());
}

std::string SeatTag::text() const {
    const BaseCharacter* c = character();
    const Player* p = c ? c->player() : nullptr;
    if (!p) {
        return {};
    }
    const int seat = p->playerIndex();
    // The first match wins: phone, then pad, then key. A negative pad number means the seat has
    // none.
    if (PhoneSeats::hasPhone(seat)) {
        return "PHONE";
    }
    if (const int pad = GamepadSeats::padOf(seat); pad >= 0) {
        return GamepadSeats::buttonName(pad); // as the seat control names it
    }
    return engine::input::keyCodeName(TouchAreas::getKey(seat));
}

engine::Rect SeatTag::place(glm::vec2 _anchor, glm::vec2 _size, glm::vec2 _ball, float _ballRadius) {
    engine::Rect rect{_anchor.x - _size.x * 0.5f, _anchor.y, _size.x, _size.y};
    // The point of the tag closest to the ball's centre, or the centre itself when it lies inside
    // the tag. At a radius or more away, the tag stays where it is.
    const glm::vec2 nearest = glm::clamp(_ball, rect.min(), rect.max());
    if (glm::distance(nearest, _ball) >= _ballRadius) {
        return rect;
    }
    // Slide away from the ball's side until the tag's edge just touches the disc.
    const float dy = _ball.y - nearest.y;
    // Half the disc's width at the height of that closest point. With radius 20 and the ball 12
    // below the tag, it is sqrt(400 - 144) = 16. For a ball at x 100, an anchor at 90 and a tag 60
    // wide, x becomes 100 - 16 - 60 = 24, so the right edge stops at 84. The max guards the root
    // against a negative value from rounding.
    const float reach = std::sqrt(std::max(0.0f, _ballRadius * _ballRadius - dy * dy));
    rect.x = _ball.x >= _anchor.x ? _ball.x - reach - _size.x : _ball.x + reach;
    return rect;
}

void SeatTag::lateUpdate() {
    // Nobody watches the simulator's matches, and a headless run has nothing to draw into.
    if (engine::Unattended::on() || !engine::RenderSystem::current() || !shown()) {
        return;
    }
    draw();
}

void SeatTag::draw() const {
    const engine::Camera* camera = engine::Camera::main();
    const engine::UiRoot* root = engine::UiRoot::main();
    const BaseCharacter* c = character();
    if (!camera || !root || !c) {
        return;
    }
    const glm::vec2 screen = root->camera().screenSize;
    const float s = root->pixelScale();
    const glm::vec3 head =
        camera->worldToScreenPoint(c->transform().position() + glm::vec3(0.0f, HEIGHT_ABOVE_FEET, 0.0f), screen);
    // A head at or before the near plane has no usable screen position, so no tag is drawn.
    if (head.z <= camera->nearClip) {
        return;
    }
    // Without a ball the disc stays far off the screen with no radius, so place() leaves the tag
    // centred on the head.
    glm::vec2 ball(-1.0e6f);
    float ballRadius = 0.0f;
    if (const engine::Transform* b = PhysicsBall::InstanceTransform()) {
        // A point one radius along the camera's right shows how large the ball looks from here.
        // The 4 scaled pixels added below leave a gap wider than the 3 pixel rim, which place()
        // doesn't count.
        const glm::vec3 right = camera->transform().rotation() * glm::vec3(1.0f, 0.0f, 0.0f);
        const glm::vec3 centre = camera->worldToScreenPoint(b->position(), screen);
        const glm::vec3 edge = camera->worldToScreenPoint(b->position() + right * BALL_RADIUS, screen);
        ball = glm::vec2(centre);
        ballRadius = glm::distance(glm::vec2(centre), glm::vec2(edge)) + 4.0f * s;
    }
    const std::string label = text();
    const engine::TextStyle style = tagText(s);
    const glm::vec2 printed = engine::TextLayout::measure(label, style);
    // At scale 1, text 10 wide gets the minimum of 44, and text 60 wide gets 82.
    const glm::vec2 size(std::max(44.0f * s, printed.x + 22.0f * s), 40.0f * s);
    const engine::Rect r = place(glm::vec2(head), size, ball, ballRadius);
    const Team* team = c->player() ? c->player()->myTeam() : nullptr;
    // A character without a team falls back to red.
    const engine::Color fill = team && team->id() == TeamID::blue ? BLUE_TAG : RED_TAG;

    engine::UiDrawList& ui = engine::RenderSystem::current()->ui();
    ui.setDepth(TAG_DEPTH);
    const float rim = 3.0f * s;
    // The rim goes first, so the fill drawn over it leaves only a white border.
    ui.sprite(engine::Rect{r.x - rim, r.y - rim, r.width + 2.0f * rim, r.height + 2.0f * rim}, "UI-Rounded",
              engine::Color(1.0f, 1.0f, 1.0f, 0.95f));
    ui.sprite(r, "UI-Rounded", fill);
    ui.text(label, r.center(), style);
}
