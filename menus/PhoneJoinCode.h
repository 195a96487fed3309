#pragma once
// The phones' way in on the seat screen: the QR code of the join link and the address as text,
// shown while phones are switched on. Drawn over the seat screen, right of the pitch's middle.
#include "engine/core/Component.h"
#include "engine/net/QrCode.h"
#include "engine/render/Rect.h"

#include <glm/vec2.hpp>

#include <string>
#include <string_view>

namespace engine {
class UiDrawList;
}

class PhoneJoinCode : public engine::Component {
public:
    // The card holding the code, for a screen of that size.
    static engine::Rect cardRect(glm::vec2 _screen);
    static void draw(engine::UiDrawList& _ui, glm::vec2 _screen, const engine::net::QrCode& _code,
                     std::string_view _address);

    void lateUpdate() override;
    std::string_view typeName() const override { return "PhoneJoinCode"; }

private:
    std::string m_url;
    engine::net::QrCode m_code;
};
