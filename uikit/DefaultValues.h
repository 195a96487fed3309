#pragma once
// The UI kit's shared look, from the resource "DefaultValues": fonts, atlases, the button
// background and the ten text styles. Loaded on the first look-up and kept; without the
// resource built-in values stand in (and one error line says so).
#include "uikit/LabelStyle.h"
#include "uikit/VelkorLabelStyleID.h"

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <nlohmann/json.hpp>

#include <array>
#include <string>

class DefaultValues : public engine::Component {
public:
    static constexpr const char* RESOURCE_PATH = "DefaultValues";
    static constexpr int LABEL_STYLE_COUNT = 10;
    static constexpr int LABEL_STYLE_INDEX_MENU = 0;
    static constexpr int LABEL_STYLE_INDEX_MENU_LARGE = 1;
    static constexpr int LABEL_STYLE_INDEX_INGAME = 2;
    static constexpr int LABEL_STYLE_INDEX_INGAME_LARGE = 3;
    static constexpr int LABEL_STYLE_INDEX_DISC = 4;
    static constexpr int LABEL_STYLE_INDEX_TUTORIAL1 = 5;
    static constexpr int LABEL_STYLE_INDEX_TUTORIAL2 = 6;
    static constexpr int LABEL_STYLE_INDEX_SCORES = 7;
    static constexpr int LABEL_STYLE_INDEX_SCROLLING = 8;
    static constexpr int LABEL_STYLE_INDEX_VICTORY = 9;

    // Declared for templates; no behaviour.
    struct SpriteStyle {
        std::string atlas;
        std::string spriteName;
        engine::Color colorTint = engine::colors::white;
    };

    std::string menuFont = "Comfortaa-Bold";
    std::string ingameFont = "Comfortaa-Bold";
    std::string spriteAtlas = "UI";
    std::string spriteAtlasPointFilter = "UI-Point";
    std::string buttonBackgroundAtlas = "UI";
    std::string buttonBackgroundSpriteName = "UI-Rounded";
    engine::Color buttonBackgroundTintColor = engine::colors::white;
    // As authored: a list of ten style records (see LabelStyle::fromJson).
    nlohmann::json labelStyles = nlohmann::json::array();

    // The resource's values, or the built-in ones.
    static const DefaultValues& Instance();
    // The style of a table index (0..9); index 0 for anything outside.
    static const LabelStyle& getLabelStyleAt(int _index);
    static const LabelStyle& getLabelStyle(VelkorLabelStyleID _style) { return getLabelStyleAt(labelStyleIndex(_style)); }
    static const std::string& getButtonBackgroundAtlas() { return Instance().buttonBackgroundAtlas; }
    static engine::Color getButtonBackgroundColor() { return Instance().buttonBackgroundTintColor; }
    static const std::string& getButtonBackgroundSpriteName() { return Instance().buttonBackgroundSpriteName; }
    static const std::string& getDefaultFont() { return Instance().menuFont; }
    static const std::string& getIngameFont() { return Instance().ingameFont; }
    static const std::string& getDefaultAtlas() { return Instance().spriteAtlas; }
    static const std::string& getPointFilterAtlas() { return Instance().spriteAtlasPointFilter; }

    static void resetForNewRun();

    void describe(engine::FieldVisitor& f) override;
    std::string_view typeName() const override { return "DefaultValues"; }

private:
    void readStyles();

    std::array<LabelStyle, LABEL_STYLE_COUNT> m_styles{};
    bool m_stylesRead = false;
    static inline engine::Ref<DefaultValues> m_Instance;
};
