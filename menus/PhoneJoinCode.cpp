/*
 * Draws the join card anew in each lateUpdate that finds a renderer, a running PhoneLink and the
 * seat screen in front. The QR code is kept between frames and encoded again only when the join
 * link changes. draw and cardRect are static and take what they need as arguments, so they work
 * without a component. Screen y grows upwards here, which is why rows and captions are placed by
 * subtracting.
 */
#include "menus/PhoneJoinCode.h"

#include "app/GameState.h"
#include "app/InitSceneLoader.h"
#include "app/VelkorGame.h"
#include "input/PhoneLink.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/render/UiDrawList.h"

#include <algorithm>
#include <cmath>

BB_REGISTER_COMPONENT(PhoneJoinCode)

using engine::Color;
using engine::Rect;

namespace {

constexpr Color INK = engine::colors::fromHex(0x2B2140);
constexpr float CARD_WIDTH = 168.0f;
constexpr float CARD_HEIGHT = 232.0f;
// Light modules around the code, as scanners want.
constexpr int QUIET_ZONE = 2;

// Laid out for 1280 x 720 and scaled to fit, like the rest of the seat screen.
float scaleOf(glm::vec2 _screen) { return std::max(0.25f, std::min(_screen.x / 1280.0f, _screen.y / 720.0f)); }

// Sizes are rounded to whole numbers and never fall below 8: 13 at scale 0.5 gives 6.5, rounds to
// 7 and is raised to 8.
engine::TextStyle caption(float _size, float _s) {
    engine::TextStyle style;
    style.size = std::max(8, static_cast<int>(std::lround(_size * _s)));
    style.color = INK;
    style.align = engine::TextAlign::Center;
    style.verticalAlign = engine::TextVAlign::Middle;
    return style;
}

// False while there is no game or no current state, and also while the splash still covers the
// pre-game state.
bool onSeatScreen() {
    const VelkorGame* game = VelkorGame::Instance();
    const GameState* state = game ? game->currentState() : nullptr;
    return state && state->id() == GameStateID::PreGame && !InitSceneLoader::isSplashShown();
}

} // namespace

Rect PhoneJoinCode::cardRect(glm::vec2 _screen) {
    // The middle of the right side, between the blue seats and inside the screen's edge words.
    const float s = scaleOf(_screen);
    const glm::vec2 size = glm::vec2(CARD_WIDTH, CARD_HEIGHT) * s;
    // At 1280 x 720 the scale is 1, so x is 1280 - 66 - 168 = 1046 and y is 360 - 116 = 244. x and
    // y name the lower left corner.
    return {_screen.x - 66.0f * s - size.x, _screen.y * 0.5f - size.y * 0.5f, size.x, size.y};
}

void PhoneJoinCode::draw(engine::UiDrawList& _ui, glm::vec2 _screen, const engine::net::QrCode& _code,
                         std::string_view _address) {
    if (_code.empty()) {
        return;
    }
    const float s = scaleOf(_screen);
    const Rect card = cardRect(_screen);
    // Depths 9 to 12 stack shadow, card, modules and words in that order; the shadow sits 5 scaled
    // units lower.
    _ui.setDepth(9);
    _ui.sprite({card.x, card.y - 5.0f * s, card.width, card.height}, "UI-Rounded", Color(0.0f, 0.0f, 0.0f, 0.25f));
    _ui.setDepth(10);
    _ui.sprite(card, "UI-Rounded", engine::colors::white);

    // The code on top, whole pixels per module so it stays sharp enough to scan off a screen.
    const int modules = _code.size() + 2 * QUIET_ZONE;
    const float side = card.width - 8.0f * s;
    // For a 25-module code, modules is 29 and side 160 at scale 1, so cell is floor(5.52) = 5,
    // codeSide 145 and margin 11.5 rounded to 12. The space lost to rounding down goes into the
    // margin.
    const float cell = std::max(1.0f, std::floor(side / static_cast<float>(modules)));
    const float codeSide = cell * static_cast<float>(modules);
    const float margin = std::round((card.width - codeSide) * 0.5f);
    const float left = std::round(card.x + margin) + cell * QUIET_ZONE;
    const float top = std::round(card.y + card.height - margin) - cell * QUIET_ZONE;
    _ui.setDepth(11);
    for (int y = 0; y < _code.size(); ++y) {
        // One quad per run of dark modules in a row.
        int x = 0;
        // Neighbouring dark modules share a quad, which saves draws and leaves no seams between
        // them. The top edge of a finder pattern, modules 0 to 6, becomes one quad 7 cells wide.
        while (x < _code.size()) {
            if (!_code.dark(x, y)) {
                ++x;
                continue;
            }
            const int start = x;
            while (x < _code.size() && _code.dark(x, y)) {
                ++x;
            }
            // The quad's y is its lower edge, hence y + 1: row 0 fills the cell just below top.
            _ui.quad({left + cell * static_cast<float>(start), top - cell * static_cast<float>(y + 1),
                      cell * static_cast<float>(x - start), cell},
                     INK);
        }
    }
    // The words below.
    const float textTop = card.y + card.height - margin - codeSide;
    const float x = card.center().x;
    _ui.setDepth(12);
    _ui.text("scan to play", {x, textTop - 10.0f * s}, caption(21.0f, s));
    _ui.text("on your phone", {x, textTop - 32.0f * s}, caption(15.0f, s));
    _ui.text(std::string(_address), {x, textTop - 52.0f * s}, caption(13.0f, s));
}

void PhoneJoinCode::lateUpdate() {
    engine::RenderSystem* renderer = engine::RenderSystem::current();
    if (!renderer || !PhoneLink::running() || !onSeatScreen()) {
        return;
    }
    // Encoding is repeated only for a new link, not for each frame.
    if (m_url != PhoneLink::joinUrl()) {
        m_url = PhoneLink::joinUrl();
        m_code = engine::net::QrCode::encode(m_url);
    }
    const glm::vec2 screen{static_cast<float>(engine::Screen::width()), static_cast<float>(engine::Screen::height())};
    draw(renderer->ui(), screen, m_code, PhoneLink::address());
}
