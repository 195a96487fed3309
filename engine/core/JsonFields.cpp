/*
 * Moves field values between JSON and C++ variables through two visitors that answer the same set
 * of field calls. When reading, a name goes through lookup, the JSON type is checked, and the
 * variable is assigned if the value fits; otherwise a warning is logged and the variable keeps
 * what it held. When writing, slot picks the JSON location and the value is stored there. List
 * elements go through a nested visitor in element mode, where the name no longer selects anything.
 * Both visitors keep pointers to JSON they do not own, so that JSON must outlive them.
 */
#include "engine/core/JsonFields.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/MathUtil.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

using nlohmann::json;

namespace jsonio {
namespace {
template <std::size_t N>
bool readFloats(const nlohmann::json& j, float (&out)[N], std::size_t minCount) {
    // With N = 4 and minCount = 3, sizes 3 and 4 pass while 2 and 5 fail. Slots past j.size() are
    // not written, so a caller that allows fewer than N must fill them beforehand.
    if (!j.is_array() || j.size() < minCount || j.size() > N) {
        return false;
    }
    for (std::size_t i = 0; i < j.size(); ++i) {
        if (!j[i].is_number()) {
            return false;
        }
        // A bad element further on leaves the earlier ones already written, which is why callers
        // pass a local array and copy it out only on success.
        out[i] = j[i].get<float>();
    }
    return true;
}
} // namespace

bool read(const nlohmann::json& j, glm::vec2& out) {
    float v[2];
    if (!readFloats(j, v, 2)) {
        return false;
    }
    out = {v[0], v[1]};
    return true;
}
bool read(const nlohmann::json& j, glm::vec3& out) {
    float v[3];
    if (!readFloats(j, v, 3)) {
        return false;
    }
    out = {v[0], v[1], v[2]};
    return true;
}
bool read(const nlohmann::json& j, glm::vec4& out) {
    // The preset 1 survives when three numbers are given: [0.2, 0.4, 0.6] reads as (0.2, 0.4, 0.6,
    // 1).
    float v[4] = {0, 0, 0, 1};
    if (!readFloats(j, v, 3)) {
        return false;
    }
    out = {v[0], v[1], v[2], v[3]};
    return true;
}
bool read(const nlohmann::json& j, glm::quat& out) {
    // Once the "quat" key is present this form is final: a malformed one fails instead of being
    // tried as Euler angles. An object without the key falls through and fails there, not being an
    // array.
    if (j.is_object() && j.contains("quat")) {
        float v[4];
        if (!readFloats(j["quat"], v, 4)) {
            return false;
        }
        glm::quat q(v[0], v[1], v[2], v[3]);
        const float len = glm::length(q);
        // Written as !(len > ...) so that a NaN length is refused as well as a tiny one; isfinite
        // catches infinity. Other lengths are scaled to 1, so [2, 0, 0, 0] becomes [1, 0, 0, 0].
        if (!(len > 1e-6f) || !std::isfinite(len)) {
            return false;
        }
        out = q / len;
        return true;
    }
    glm::vec3 euler;
    if (!read(j, euler)) {
        return false;
    }
    out = fromEulerDegrees(euler);
    return true;
}
nlohmann::json write(const glm::vec2& v) { return nlohmann::json::array({v.x, v.y}); }
nlohmann::json write(const glm::vec3& v) { return nlohmann::json::array({v.x, v.y, v.z}); }
nlohmann::json write(const glm::vec4& v) { return nlohmann::json::array({v.x, v.y, v.z, v.w}); }
// The w-first order matches what read passes to the quaternion constructor, and the object wrapper
// is what tells read not to expect Euler angles.
nlohmann::json write(const glm::quat& q) {
    return nlohmann::json{{"quat", nlohmann::json::array({q.w, q.x, q.y, q.z})}};
}
} // namespace jsonio

// ---- reading ----

JsonFieldReader::JsonFieldReader(const nlohmann::json& object, RefResolver* resolver, std::string context)
    : m_object(&object), m_resolver(resolver), m_context(std::move(context)) {}

JsonFieldReader::JsonFieldReader(Element, const nlohmann::json& value, RefResolver* resolver,
                                 const std::string& context)
    : m_single(&value), m_resolver(resolver), m_context(context) {}

const nlohmann::json* JsonFieldReader::lookup(std::string_view name) {
    // Must come first, because m_object is null in element mode. Nothing is recorded as visited
    // here.
    if (m_single) {
        return m_single;
    }
    // Recorded before the search, so a name counts as asked for even when the key is absent.
    m_visited.emplace_back(name);
    if (!m_object->is_object()) {
        return nullptr;
    }
    auto it = m_object->find(name);
    // An absent key gives nullptr, which callers pass over silently. A key holding JSON null gives
    // a real pointer, so the typed fields complain about it.
    return it == m_object->end() ? nullptr : &*it;
}

void JsonFieldReader::complain(std::string_view name, std::string_view expected) const {
    log::warning(m_context + ": field '" + std::string(name) + "' should be " + std::string(expected) +
                 "; keeping its default");
}

void JsonFieldReader::field(std::string_view name, bool& value) {
    if (const json* j = lookup(name)) {
        if (j->is_boolean()) {
            value = j->get<bool>();
        } else if (j->is_number_integer()) {
            // Integers serve as flags: 0 is false, 1 and -3 are true. A floating 1.0 is not an
            // integer to the JSON library and gets the warning.
            value = j->get<long long>() != 0;
        } else {
            complain(name, "true or false");
        }
    }
}

void JsonFieldReader::field(std::string_view name, int& value) {
    if (const json* j = lookup(name)) {
        if (!j->is_number()) {
            complain(name, "a whole number");
            return;
        }
        const double d = j->get<double>();
        // Checked on the double before converting, since the result must fit an int. Fractions are
        // accepted and rounded with halves away from zero: 2.5 gives 3 and -2.5 gives -3.
        if (!std::isfinite(d) || d < std::numeric_limits<int>::min() || d > std::numeric_limits<int>::max()) {
            complain(name, "a whole number in range");
            return;
        }
        value = static_cast<int>(std::lround(d));
    }
}

void JsonFieldReader::field(std::string_view name, float& value) {
    if (const json* j = lookup(name)) {
        if (j->is_number()) {
            value = j->get<float>();
        } else {
            complain(name, "a number");
        }
    }
}

void JsonFieldReader::field(std::string_view name, double& value) {
    if (const json* j = lookup(name)) {
        if (j->is_number()) {
            value = j->get<double>();
        } else {
            complain(name, "a number");
        }
    }
}

void JsonFieldReader::field(std::string_view name, std::string& value) {
    if (const json* j = lookup(name)) {
        if (j->is_string()) {
            value = j->get<std::string>();
        } else {
            complain(name, "a string");
        }
    }
}

void JsonFieldReader::field(std::string_view name, glm::vec2& value) {
    if (const json* j = lookup(name); j && !jsonio::read(*j, value)) {
        complain(name, "[x, y]");
    }
}
void JsonFieldReader::field(std::string_view name, glm::vec3& value) {
    if (const json* j = lookup(name); j && !jsonio::read(*j, value)) {
        complain(name, "[x, y, z]");
    }
}
void JsonFieldReader::field(std::string_view name, glm::vec4& value) {
    if (const json* j = lookup(name); j && !jsonio::read(*j, value)) {
        complain(name, "[r, g, b, a]");
    }
}
void JsonFieldReader::field(std::string_view name, glm::quat& value) {
    if (const json* j = lookup(name); j && !jsonio::read(*j, value)) {
        complain(name, "euler degrees [x, y, z] or {\"quat\": [w, x, y, z]}");
    }
}
// Takes whatever JSON is there, null included, so there is no type to complain about.
void JsonFieldReader::field(std::string_view name, nlohmann::json& value) {
    if (const json* j = lookup(name)) {
        value = *j;
    }
}

void JsonFieldReader::refField(std::string_view name, RefField& ref) {
    const json* j = lookup(name);
    if (!j) {
        return;
    }
    // An explicit null clears the reference, whereas a missing key returned above without touching
    // it.
    if (j->is_null()) {
        ref.toComponent ? ref.assignComponent(ref.ref, nullptr) : ref.assignObject(ref.ref, nullptr);
        return;
    }
    GameObject* object = nullptr;
    Component* component = nullptr;
    if (!m_resolver || !m_resolver->resolve(*j, object, component)) {
        log::warning(m_context + ": reference '" + std::string(name) + "' (" + j->dump() +
                     ") names nothing; left empty");
        return;
    }
    if (!ref.toComponent) {
        // The JSON may resolve to a component although an object is wanted; its owning object is
        // stored then.
        ref.assignObject(ref.ref, component ? &component->gameObject() : object);
        return;
    }
    // The opposite case: the JSON named only an object, so findOn looks for a component of the
    // needed type on it.
    if (!component && object) {
        component = ref.findOn(object);
        if (!component) {
            log::warning(m_context + ": reference '" + std::string(name) + "': " + object->name() +
                         " has no component of the needed type; left empty");
            return;
        }
    }
    if (!ref.assignComponent(ref.ref, component)) {
        log::warning(m_context + ": reference '" + std::string(name) + "' names a component of the wrong type");
    }
}

void JsonFieldReader::listField(std::string_view name, ListField& list) {
    const json* j = lookup(name);
    if (!j) {
        return;
    }
    if (!j->is_array()) {
        complain(name, "a list");
        return;
    }
    // Resized before the loop so that each index exists when it is filled. An element whose JSON
    // does not fit keeps what resize left in that place.
    list.resize(list.list, j->size());
    for (std::size_t i = 0; i < j->size(); ++i) {
        JsonFieldReader element(Element{}, (*j)[i], m_resolver, m_context);
        // The indexed name, such as points[2], serves warnings; an element reader ignores names
        // when it looks up its value.
        list.element(list.list, i, element, std::string(name) + "[" + std::to_string(i) + "]");
    }
}

std::vector<std::string> JsonFieldReader::unusedKeys(const std::vector<std::string>& known) const {
    std::vector<std::string> unused;
    // Meaningful only after the fields have been read, because it compares against m_visited;
    // earlier, keys outside known would be reported as unused. An element reader has no object and
    // yields an empty list.
    if (!m_object || !m_object->is_object()) {
        return unused;
    }
    for (const auto& [key, value] : m_object->items()) {
        const bool used = std::find(m_visited.begin(), m_visited.end(), key) != m_visited.end() ||
                          std::find(known.begin(), known.end(), key) != known.end();
        if (!used) {
            unused.push_back(key);
        }
    }
    return unused;
}

// ---- writing ----

JsonFieldWriter::JsonFieldWriter(nlohmann::json& object, RefResolver* resolver)
    : m_object(&object), m_resolver(resolver) {
    // An existing object is kept, so keys that are not written again stay in it. Other values are
    // replaced because slot indexes by name, which the JSON library refuses on arrays and scalars.
    if (!m_object->is_object()) {
        *m_object = json::object();
    }
}

// Leaves the value as it is rather than forcing an object, since an element may turn into a
// number, string or array.
JsonFieldWriter::JsonFieldWriter(Element, nlohmann::json& value, RefResolver* resolver)
    : m_object(&value), m_single(true), m_resolver(resolver) {}

nlohmann::json& JsonFieldWriter::slot(std::string_view name) {
    // Indexing adds a missing key. In element mode the whole value is the slot, so a second write
    // replaces the first.
    return m_single ? *m_object : (*m_object)[std::string(name)];
}

void JsonFieldWriter::field(std::string_view name, bool& value) { slot(name) = value; }
void JsonFieldWriter::field(std::string_view name, int& value) { slot(name) = value; }
// The JSON library holds floating numbers as double by default, so 0.1f is stored as about
// 0.10000000149.
void JsonFieldWriter::field(std::string_view name, float& value) { slot(name) = value; }
void JsonFieldWriter::field(std::string_view name, double& value) { slot(name) = value; }
void JsonFieldWriter::field(std::string_view name, std::string& value) { slot(name) = value; }
void JsonFieldWriter::field(std::string_view name, glm::vec2& value) { slot(name) = jsonio::write(value); }
void JsonFieldWriter::field(std::string_view name, glm::vec3& value) { slot(name) = jsonio::write(value); }
void JsonFieldWriter::field(std::string_view name, glm::vec4& value) { slot(name) = jsonio::write(value); }
void JsonFieldWriter::field(std::string_view name, glm::quat& value) { slot(name) = jsonio::write(value); }
void JsonFieldWriter::field(std::string_view name, nlohmann::json& value) { slot(name) = value; }

void JsonFieldWriter::refField(std::string_view name, RefField& ref) {
    GameObject* object = ref.object(ref.ref);
    Component* component = ref.toComponent ? ref.component(ref.ref) : nullptr;
    // Without a resolver or a target object the key is still written, as null, which the reader
    // takes as a request to clear the reference.
    slot(name) = (m_resolver && object) ? m_resolver->name(object, component) : json(nullptr);
}

void JsonFieldWriter::listField(std::string_view name, ListField& list) {
    json array = json::array();
    const std::size_t n = list.size(list.list);
    for (std::size_t i = 0; i < n; ++i) {
        json element;
        JsonFieldWriter w(Element{}, element, m_resolver);
        list.element(list.list, i, w, name);
        // An element callback that writes nothing still adds a null here, so positions in the
        // array match positions in the list.
        array.push_back(std::move(element));
    }
    slot(name) = std::move(array);
}

} // namespace engine
