#pragma once
// Writes one flat object as a binary object-graph stream: header, library, one class record with
// member names and types, the member values, any arrays they refer to, and the end record.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace nrbf {

// The 64-bit date value, ticks and kind already packed.
struct DateValue {
    std::uint64_t bits = 0;
};

// A string member; none is written as a null record.
struct StringValue {
    std::optional<std::string> text;
};

// An enumeration member, written as a nested class record of `typeName` holding `value__`.
struct EnumValue {
    std::string typeName;
    std::int32_t value = 0;
};

// A member holding an array of 32-bit integers.
struct Int32ArrayValue {
    std::vector<std::int32_t> values;
};

using MemberValue = std::variant<bool, std::int32_t, float, DateValue, StringValue, EnumValue, Int32ArrayValue>;

struct Member {
    std::string name;
    MemberValue value;
};

struct ClassDescription {
    std::string name;
    std::vector<Member> members;
};

std::vector<std::uint8_t> writeStream(const ClassDescription& root, std::string_view libraryName);

} // namespace nrbf
