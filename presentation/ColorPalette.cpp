/*
 * Turns palette records and hex strings into colours and resolves each role to an entry. Reading
 * and writing both go through entryFor, so a role missing from a short palette shares its
 * fallback's entry in both directions. fromJson repairs incomplete records, while palettes built
 * directly may hold fewer than four colours, which get and set allow for.
 */
#include "presentation/ColorPalette.h"

#include "engine/core/Log.h"

#include <nlohmann/json.hpp>

#include <array>
#include <cctype>
#include <string>
#include <utility>

namespace {
constexpr engine::Color kMissing{1.0f, 0.0f, 1.0f, 1.0f};
constexpr engine::Color kGrey{0.5f, 0.5f, 0.5f, 1.0f};

// Where each role goes when its entry is missing (the first four always exist).
constexpr std::array<PaletteColor, PALETTE_COLOR_COUNT> kFallback{
    PaletteColor::Background, PaletteColor::Primary,    PaletteColor::Secondary,  PaletteColor::Effect,
    PaletteColor::Background, PaletteColor::Primary,    PaletteColor::Background, PaletteColor::Primary,
    PaletteColor::Background, PaletteColor::Background,
};

// Gives 0 to 15, or -1 for a character that is no hex digit. The cast to unsigned char matters
// because tolower is undefined for negative char values.
int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    const char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (lower >= 'a' && lower <= 'f') return lower - 'a' + 10;
    return -1;
}
} // namespace

const char* paletteIdName(PaletteID _id) {
    switch (_id) {
    case PaletteID::Default: return "Default";
    case PaletteID::Monochrome: return "Monochrome";
    case PaletteID::Disabled: return "Disabled";
    case PaletteID::Orange: return "Orange";
    case PaletteID::SmashyRed: return "SmashyRed";
    case PaletteID::DarkGrey: return "DarkGrey";
    }
    return "unknown";
}

ColorPalette::ColorPalette(PaletteID _id, std::vector<engine::Color> _colors) : id(_id), colors(std::move(_colors)) {}

// With four colours, role 5 is past the end and reads the Primary entry, while role 6 reads
// Background. A value outside the role range reads entry 0.
int ColorPalette::entryFor(PaletteColor _role) const {
    const int own = static_cast<int>(_role);
    if (own < 0 || own >= PALETTE_COLOR_COUNT) {
        return 0;
    }
    if (own < static_cast<int>(colors.size())) {
        return own;
    }
    return static_cast<int>(kFallback[static_cast<std::size_t>(own)]);
}

engine::Color ColorPalette::get(PaletteColor _role) const {
    const auto entry = static_cast<std::size_t>(entryFor(_role));
    if (entry < colors.size()) {
        return colors[entry];
    }
    // Reached when even the fallback entry is missing, as in a palette constructed with two
    // colours and asked for its third.
    return colors.empty() ? kMissing : colors.front();
}

void ColorPalette::set(PaletteColor _role, engine::Color _color) {
    const auto entry = static_cast<std::size_t>(entryFor(_role));
    if (entry >= colors.size()) {
        // Grows the list just far enough. With one colour, writing entry 2 gives three entries,
        // and entry 1 becomes a copy of the first.
        colors.resize(entry + 1, colors.empty() ? kGrey : colors.front());
    }
    colors[entry] = _color;
}

std::optional<engine::Color> parseHexColor(const std::string& _text) {
    std::string digits = _text;
    if (!digits.empty() && digits.front() == '#') {
        digits.erase(0, 1);
    }
    if (digits.size() != 6 && digits.size() != 8) {
        return std::nullopt;
    }
    // Alpha starts at 1, so six digits give an opaque colour.
    std::array<float, 4> channels{0.0f, 0.0f, 0.0f, 1.0f};
    for (std::size_t i = 0; i < digits.size() / 2; ++i) {
        const int hi = hexDigit(digits[i * 2]);
        const int lo = hexDigit(digits[i * 2 + 1]);
        if (hi < 0 || lo < 0) {
            return std::nullopt;
        }
        // Two digits make one byte: "80" is 8 * 16 + 0 = 128, which becomes about 0.502.
        channels[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    return engine::Color{channels[0], channels[1], channels[2], channels[3]};
}

std::optional<ColorPalette> ColorPalette::fromJson(const nlohmann::json& _record) {
    if (!_record.is_object() || !_record.contains("id") || !_record["id"].is_number_integer()) {
        engine::log::error("palette without a numeric id, skipped");
        return std::nullopt;
    }
    const int rawId = _record["id"].get<int>();
    if (rawId < 0 || rawId >= PALETTE_ID_COUNT) {
        engine::log::error("palette id " + std::to_string(rawId) + " is not a known palette, skipped");
        return std::nullopt;
    }
    ColorPalette palette;
    palette.id = static_cast<PaletteID>(rawId);
    const std::string name = paletteIdName(palette.id);
    // A record without a colour list goes on with no colours and ends up as four greys below.
    if (_record.contains("colors") && _record["colors"].is_array()) {
        for (const nlohmann::json& entry : _record["colors"]) {
            std::optional<engine::Color> c = entry.is_string() ? parseHexColor(entry.get<std::string>()) : std::nullopt;
            if (!c) {
                engine::log::error("palette " + name + ": colour " + entry.dump() + " is not #RRGGBB[AA], grey used");
            }
            // A bad entry still takes its place, otherwise every later colour would slide to the
            // wrong role.
            palette.colors.push_back(c.value_or(kGrey));
        }
    }
    if (palette.colors.size() < static_cast<std::size_t>(REQUIRED_ENTRIES)) {
        engine::log::warning("palette " + name + " has " + std::to_string(palette.colors.size()) +
                             " colours, needs 4; filled up from its first colour");
        // One authored colour therefore yields four equal entries, and the first four roles have
        // an entry of their own.
        palette.colors.resize(REQUIRED_ENTRIES, palette.colors.empty() ? kGrey : palette.colors.front());
    }
    // The extra colours stay in the vector, but entryFor returns no index past the last role.
    if (palette.colors.size() > static_cast<std::size_t>(PALETTE_COLOR_COUNT)) {
        engine::log::warning("palette " + name + " has more than 10 colours; the extra ones are unused");
    }
    return palette;
}
