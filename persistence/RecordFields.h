#pragma once
// The fields of a settings record, walked in stored order. The same walk writes a record and
// fills it back, so a record class lists its fields once.
#include "persistence/StoredDateTime.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

class RecordFields {
public:
    virtual ~RecordFields() = default;

    virtual void field(std::string_view name, bool& value) = 0;
    virtual void field(std::string_view name, std::int32_t& value) = 0;
    virtual void field(std::string_view name, float& value) = 0;
    virtual void field(std::string_view name, StoredDateTime& value) = 0;
    // An empty string is stored as a string; a stored null reads back as empty.
    virtual void field(std::string_view name, std::string& value) = 0;
    // A fixed number of 32-bit integers; a stored array of another length does not fit.
    virtual void field(std::string_view name, std::span<std::int32_t> values) = 0;
    // An enumeration with 32-bit values, stored under the enumeration's type name.
    virtual void enumField(std::string_view name, std::string_view typeName, std::int32_t& value) = 0;

    template <class E>
        requires std::is_enum_v<E> && std::is_same_v<std::underlying_type_t<E>, std::int32_t>
    void enumField(std::string_view name, std::string_view typeName, E& value) {
        auto raw = static_cast<std::int32_t>(value);
        enumField(name, typeName, raw);
        value = static_cast<E>(raw);
    }

protected:
    RecordFields() = default;
    RecordFields(const RecordFields&) = default;
    RecordFields& operator=(const RecordFields&) = default;
};
