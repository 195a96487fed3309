/*
 * Translates enum values to the words used in authored data and back through a table of pairs.
 * describeEnum passes the current value's word through a FieldVisitor and parses whatever text the
 * visitor leaves there.
 */
#pragma once
// Enumerations in authored data are written as words ("world", "destroy"), not numbers.
#include "engine/core/FieldVisitor.h"
#include "engine/core/Log.h"

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

template <class E>
class EnumNames {
public:
    // Only the pointers are stored, so the words must outlive the table, as string literals do.
    EnumNames(std::initializer_list<std::pair<E, const char*>> names) : m_names(names) {}

    // A value missing from the table gets the first entry's word.
    const char* name(E value) const {
        for (const auto& [v, n] : m_names) {
            if (v == value) {
                return n;
            }
        }
        return m_names.empty() ? "" : m_names.front().second;
    }
    // Matches exactly, case included, and leaves out untouched on failure, which is how
    // describeEnum keeps the old value.
    bool parse(std::string_view text, E& out) const {
        for (const auto& [v, n] : m_names) {
            if (text == n) {
                out = v;
                return true;
            }
        }
        return false;
    }
    std::string list() const {
        std::string all;
        for (const auto& [v, n] : m_names) {
            all += all.empty() ? "" : ", ";
            all += n;
        }
        return all;
    }

private:
    std::vector<std::pair<E, const char*>> m_names;
};

// Visits an enumeration as its word; an unknown word is reported and the value kept.
template <class E>
void describeEnum(FieldVisitor& f, std::string_view field, E& value, const EnumNames<E>& names,
                  const std::string& context) {
    std::string text = names.name(value);
    f.field(field, text);
    if (!names.parse(text, value)) {
        log::error(context + ": unknown " + std::string(field) + " \"" + text + "\" (expected " + names.list() + ")");
    }
}

} // namespace engine
