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
constexpr float CARD_WIDTH = 340.0f;
constexpr float CARD_HEIGHT = 148.0f;
// Light modules around the code, as scanners want.
constexpr int QUIET_ZONE = 2;

// Laid out for 1280 x 720 and scaled to fit, like the rest of the seat screen.
float scaleOf(glm::vec2 _screen) { return std::max(0.25f, std::min(_screen.x / 1280.0f, _screen.y / 720.0f)); }

engine::TextStyle caption(float _size, float _s) {
    engine::TextStyle style;
    style.size = std::max(8, static_cast<int>(std::lround(_size * _s)));
    style.color = INK;
    style.align = engine::TextAlign::Center;
    style.verticalAlign = engine::TextVAlign::Middle;
    return style;
}

bool onSeatScreen() {
    const VelkorGame* game = VelkorGame::Instance();
    const GameState* state = game ? game->currentState() : nullptr;
    return state && state->id() == GameStateID::PreGame && !InitSceneLoader::isSplashShown();
}

} // namespace

Rect PhoneJoinCode::cardRect(glm::vec2 _screen) {
    // Top middle, on the crowd between the two upper seats and above the title.
    const float s = scaleOf(_screen);
    const glm::vec2 size = glm::vec2(CARD_WIDTH, CARD_HEIGHT) * s;
    return {_screen.x * 0.5f - size.x * 0.5f, _screen.y - 8.0f * s - size.y, size.x, size.y};
}

void PhoneJoinCode::draw(engine::UiDrawList& _ui, glm::vec2 _screen, const engine::net::QrCode& _code,
                         std::string_view _address) {
    if (_code.empty()) {
        return;
    }
    const float s = scaleOf(_screen);
    const Rect card = cardRect(_screen);
    _ui.setDepth(9);
    _ui.sprite({card.x, card.y - 5.0f * s, card.width, card.height}, "UI-Rounded", Color(0.0f, 0.0f, 0.0f, 0.25f));
    _ui.setDepth(10);
    _ui.sprite(card, "UI-Rounded", engine::colors::white);

    // The code on the left, whole pixels per module so it stays sharp enough to scan off a screen.
    const int modules = _code.size() + 2 * QUIET_ZONE;
    const float side = card.height - 8.0f * s;
    const float cell = std::max(1.0f, std::floor(side / static_cast<float>(modules)));
    const float codeSide = cell * static_cast<float>(modules);
    const float margin = std::round((card.height - codeSide) * 0.5f);
    const float left = std::round(card.x + margin) + cell * QUIET_ZONE;
    const float top = std::round(card.y + card.height - margin) - cell * QUIET_ZONE;
    _ui.setDepth(11);
    for (int y = 0; y < _code.size(); ++y) {
        // One quad per run of dark modules in a row.
        int x = 0;
        while (x < _code.size()) {
            if (!_code.dark(x, y)) {
                ++x;
                continue;
            }
            const int start = x;
            while (x < _code.size() && _code.dark(x, y)) {
                ++x;
            }
            _ui.quad({left + cell * static_cast<float>(start), top - cell * static_cast<float>(y + 1),
                      cell * static_cast<float>(x - start), cell},
                     INK);
        }
    }
    // The words on the right.
    const float textLeft = card.x + margin + codeSide;
    const glm::vec2 textCentre{(textLeft + card.x + card.width) * 0.5f - 4.0f * s, card.center().y};
    _ui.setDepth(12);
    _ui.text("scan to play", textCentre + glm::vec2(0.0f, 30.0f * s), caption(24.0f, s));
    _ui.text("on your phone", textCentre + glm::vec2(0.0f, 4.0f * s), caption(17.0f, s));
    _ui.text(std::string(_address), textCentre + glm::vec2(0.0f, -30.0f * s), caption(14.0f, s));
}

void PhoneJoinCode::lateUpdate() {
    engine::RenderSystem* renderer = engine::RenderSystem::current();
    if (!renderer || !PhoneLink::running() || !onSeatScreen()) {
        return;
    }
    if (m_url != PhoneLink::joinUrl()) {
        m_url = PhoneLink::joinUrl();
        m_code = engine::net::QrCode::encode(m_url);
    }
    const glm::vec2 screen{static_cast<float>(engine::Screen::width()), static_cast<float>(engine::Screen::height())};
    draw(renderer->ui(), screen, m_code, PhoneLink::address());
}
