/*
 * Builds a text style from a JSON record, one field at a time, on top of the struct's defaults.
 * The readers leave their output alone when a key is absent or its value is unusable, so a partial
 * record still gives a complete style.
 */
#include "uikit/LabelStyle.h"

#include "presentation/ColorPalette.h"

#include "engine/core/Log.h"

#include <nlohmann/json.hpp>

namespace {
// Tries a hex string first, then an array of three or four entries. Three entries get an alpha of
// 1, so [1, 0, 0] becomes (1, 0, 0, 1). What fits neither form falls through to the warning with
// _out unchanged.
void readColor(const nlohmann::json& _record, const char* _key, engine::Color& _out) {
    if (!_record.contains(_key)) {
        return;
    }
    const nlohmann::json& v = _record[_key];
    if (v.is_string()) {
        if (auto c = parseHexColor(v.get<std::string>())) {
            _out = *c;
            return;
        }
    } else if (v.is_array() && (v.size() == 3 || v.size() == 4) && v[0].is_number()) {
        _out = engine::Color(v[0].get<float>(), v[1].get<float>(), v[2].get<float>(), v.size() == 4 ? v[3].get<float>() : 1.0f);
        return;
    }
    engine::log::warning(std::string("label style: ") + _key + " is not a colour: " + v.dump());
}

template <class T>
void readValue(const nlohmann::json& _record, const char* _key, T& _out) {
    if (!_record.contains(_key)) {
        return;
    }
    // get throws when the type does not fit, such as text where fontSize wants a number. Catching
    // it here keeps one bad field from stopping the rest of the record.
    try {
        _out = _record[_key].get<T>();
    } catch (const nlohmann::json::exception&) {
        engine::log::warning(std::string("label style: bad ") + _key + ": " + _record[_key].dump());
    }
}
} // namespace

LabelStyle LabelStyle::fromJson(const nlohmann::json& _record) {
    LabelStyle style;
    if (!_record.is_object()) {
        engine::log::warning("label style is not a record: " + _record.dump());
        return style;
    }
    readValue(_record, "styleName", style.styleName);
    readValue(_record, "dynamicFont", style.dynamicFont);
    readValue(_record, "fontSize", style.fontSize);
    readColor(_record, "textColor", style.textColor);
    // Read through an int that starts at the default, so a missing key changes nothing. A number
    // outside 0 to 3 must not be cast to the enum: 2 is taken as it is, 7 becomes None.
    int effect = static_cast<int>(style.effectStyle);
    readValue(_record, "effectStyle", effect);
    style.effectStyle = effect >= 0 && effect <= 3 ? static_cast<engine::TextEffect>(effect) : engine::TextEffect::None;
    if (_record.contains("effectParameters") && _record["effectParameters"].is_array() &&
        _record["effectParameters"].size() == 2) {
        style.effectParameters = {_record["effectParameters"][0].get<float>(), _record["effectParameters"][1].get<float>()};
    }
    readColor(_record, "effectColor", style.effectColor);
    readValue(_record, "isGradientColor", style.isGradientColor);
    readColor(_record, "gradientTop", style.gradientTop);
    readColor(_record, "gradientBottom", style.gradientBottom);
    return style;
}
