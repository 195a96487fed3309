/*
 * Links one component to one number of the live tuning table, chosen by propertyKey, and converts
 * that number to and from text. Reads and writes look the key up in a fixed table of pointers into
 * PhysicsSettings, so no copy is kept that could go stale. Both setValue and a settings record
 * being applied end in valueUpdatedEvent, which tells listeners to read the value again. The text
 * helpers stand alone: parseFloat only returns a number, and the caller has to pass it to
 * setValue.
 */
#include "physics/PhysicsSettingsValue.h"

#include "persistence/PhysicsSettingsContainer.h"
#include "physics/PhysicsSettings.h"

#include "engine/core/ComponentRegistry.h"

#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>
#include <utility>

BB_REGISTER_COMPONENT(PhysicsSettingsValue)

namespace {
using Key = PhysicsSettingsValue::Key;
using S = PhysicsSettings;

struct KeyEntry {
    Key key;
    std::string_view name;
    float* field; // none for the keys that name no float
};

// DEFAULT must stay first, because entryOf falls back to the front entry. The size is fixed: one
// entry too many does not compile, but one too few compiles and leaves a blank entry at the end,
// so change 32 together with the list. The two force modes are listed for their names only, as
// they are not floats.
const std::array<KeyEntry, 32> kKeys{{
    {Key::DEFAULT, "DEFAULT", nullptr},
    {Key::bumpMaxForce, "bumpMaxForce", &S::bumpMaxForce},
    {Key::bumpMinForce, "bumpMinForce", &S::bumpMinForce},
    {Key::velocityForceMultiplierBall, "velocityForceMultiplierBall", &S::velocityForceMultiplierBall},
    {Key::maxStunForce, "maxStunForce", &S::maxStunForce},
    {Key::minStunForce, "minStunForce", &S::minStunForce},
    {Key::bumpMaxForceTenor, "bumpMaxForceTenor", &S::bumpMaxForceTenor},
    {Key::bumpMinForceTenor, "bumpMinForceTenor", &S::bumpMinForceTenor},
    {Key::rotationSlowDown, "rotationSlowDown", &S::rotationSlowDown},
    {Key::velocityForceMultiplierTenor, "velocityForceMultiplierTenor", &S::velocityForceMultiplierTenor},
    {Key::stunRotateSpeedLimit, "stunRotateSpeedLimit", &S::stunRotateSpeedLimit},
    {Key::minRotateSpeedLimit, "minRotateSpeedLimit", &S::minRotateSpeedLimit},
    {Key::maxRotateSpeedLimit, "maxRotateSpeedLimit", &S::maxRotateSpeedLimit},
    {Key::moveForce, "moveForce", &S::moveForce},
    {Key::rotateForce, "rotateForce", &S::rotateForce},
    {Key::tenorMass, "tenorMass", &S::tenorMass},
    {Key::tenorDrag, "tenorDrag", &S::tenorDrag},
    {Key::tenorAngularDrag, "tenorAngularDrag", &S::tenorAngularDrag},
    {Key::tenorFloorDynamiceFriction, "tenorFloorDynamiceFriction", &S::tenorFloorDynamiceFriction},
    {Key::tenorFloorStaticFriction, "tenorFloorStaticFriction", &S::tenorFloorStaticFriction},
    {Key::tenorFloorBounciness, "tenorFloorBounciness", &S::tenorFloorBounciness},
    {Key::tenorDynamiceFriction, "tenorDynamiceFriction", &S::tenorDynamiceFriction},
    {Key::tenorStaticFriction, "tenorStaticFriction", &S::tenorStaticFriction},
    {Key::tenorBounciness, "tenorBounciness", &S::tenorBounciness},
    {Key::ballMass, "ballMass", &S::ballMass},
    {Key::ballDrag, "ballDrag", &S::ballDrag},
    {Key::ballAngularDrag, "ballAngularDrag", &S::ballAngularDrag},
    {Key::ballMaxAngularVelocity, "ballMaxAngularVelocity", &S::ballMaxAngularVelocity},
    {Key::ballForceMode, "ballForceMode", nullptr},
    {Key::tenorForceMode, "tenorForceMode", nullptr},
    {Key::wallbumpForce, "wallbumpForce", &S::wallbumpForce},
    {Key::wallPushForce, "wallPushForce", &S::wallPushForce},
}};

// Searches by key, not by position, so the entries after the first may stand in any order. A key
// that is not listed is treated as DEFAULT, with no field behind it.
const KeyEntry& entryOf(Key _key) {
    for (const KeyEntry& e : kKeys) {
        if (e.key == _key) {
            return e;
        }
    }
    return kKeys.front();
}

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }
} // namespace

float PhysicsSettingsValue::getValue() const {
    const float* field = liveField();
    // The lowest float marks a key without a number. Zero would not do, since it is a real
    // setting, for instance for stunRotateSpeedLimit.
    return field ? *field : std::numeric_limits<float>::lowest();
}

void PhysicsSettingsValue::setValue(float _newValue) {
    if (float* field = liveField()) {
        *field = _newValue;
    }
    // Raised even when the key has no field and nothing was written.
    valueUpdatedEvent.raise();
}

std::string PhysicsSettingsValue::getValueString() const { return formatFloat(getValue()); }

void PhysicsSettingsValue::triggerUpdate() { valueUpdatedEvent.raise(); }

std::string_view PhysicsSettingsValue::keyName(Key _key) { return entryOf(_key).name; }

// Accepts a whole number text or nothing. " +2.5 " is trimmed, loses its plus and gives 2.5, and
// "1e2" gives 100. "2,5" is refused because reading stops at the comma, before the end.
std::optional<float> PhysicsSettingsValue::parseFloat(std::string_view _text) {
    while (!_text.empty() && isBlank(_text.front())) {
        _text.remove_prefix(1);
    }
    while (!_text.empty() && isBlank(_text.back())) {
        _text.remove_suffix(1);
    }
    // from_chars takes a '-' but not a '+'; a second sign is still refused below.
    if (_text.starts_with('+') && !_text.starts_with("+-")) {
        _text.remove_prefix(1);
    }
    // Blank text and a lone "+" both end here.
    if (_text.empty()) {
        return std::nullopt;
    }
    float value = 0;
    const char* end = _text.data() + _text.size();
    const auto [stop, error] = std::from_chars(_text.data(), end, value, std::chars_format::general);
    // Three separate refusals: no number or one out of range such as "1e99", characters left over,
    // and "inf" or "nan", which from_chars itself accepts.
    if (error != std::errc() || stop != end || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

// Fixed notation with three decimals: 3.5 becomes "3.500", and 0.0004 becomes "0.000", so the text
// can lose precision if it is parsed back.
std::string PhysicsSettingsValue::formatFloat(float _value) {
    // The lowest float with three decimals is 39 digits, a point and three more.
    std::array<char, 64> buffer{};
    const auto [stop, error] =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), _value, std::chars_format::fixed, 3);
    if (error != std::errc()) {
        return "?";
    }
    // to_chars writes no terminating zero, so the end pointer sets the length.
    return std::string(buffer.data(), stop);
}

void PhysicsSettingsValue::awake() {
    // Removing first keeps a repeated awake from registering the handler twice.
    PhysicsSettingsContainer::physicsSettingsUpdatedEvent.remove(this, &PhysicsSettingsValue::triggerUpdate);
    PhysicsSettingsContainer::physicsSettingsUpdatedEvent.add(this, &PhysicsSettingsValue::triggerUpdate);
}

// The event is static and outlives this component; a handler left behind would be called on a
// destroyed object.
void PhysicsSettingsValue::onDestroy() {
    PhysicsSettingsContainer::physicsSettingsUpdatedEvent.remove(this, &PhysicsSettingsValue::triggerUpdate);
}

void PhysicsSettingsValue::describe(engine::FieldVisitor& f) { f.field("propertyKey", propertyKey); }

// Looked up on each call, so a changed propertyKey counts at once. The pointer is writable
// although the method is const, because it leads into the static table and not into this
// component.
float* PhysicsSettingsValue::liveField() const { return entryOf(propertyKey).field; }
