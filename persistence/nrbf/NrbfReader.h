#pragma once
// Reads a binary object-graph stream from untrusted bytes into a plain graph of objects.
// Never reads past the buffer, bounds every allocation by the bytes that remain or by a fixed
// budget, limits nesting, and reports the first problem as text instead of a graph.
#include "persistence/nrbf/NrbfTypes.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace nrbf {

struct Primitive {
    PrimitiveType type = PrimitiveType::Int32;
    std::uint64_t bits = 0; // the little-endian value, zero-extended; floats as their IEEE bits
    std::string text;       // Char (UTF-8) and Decimal (as text)
};

struct NullValue {};

struct Reference {
    std::int32_t id = 0;
};

using Value = std::variant<NullValue, Primitive, Reference>;

// A class's layout: shared by every object written with it.
struct ClassLayout {
    std::string name;
    std::string library; // empty for system classes
    std::vector<std::string> memberNames;
    // Kind and primitive kind of each member; empty when the record carried no types.
    std::vector<BinaryType> memberTypes;
    std::vector<PrimitiveType> memberPrimitives;
};

struct ClassObject {
    std::shared_ptr<const ClassLayout> layout;
    std::vector<Value> values;

    const std::string& name() const { return layout->name; }
    // The value of the first member with this name, or nullptr.
    const Value* member(std::string_view memberName) const;
};

struct ArrayObject {
    std::vector<Value> elements; // all ranks flattened
};

struct StringObject {
    std::string text;
};

using Object = std::variant<ClassObject, ArrayObject, StringObject>;

struct Graph {
    std::int32_t rootId = 0;
    std::map<std::int32_t, Object> objects;

    const Object* find(std::int32_t id) const;
    const Object* root() const { return find(rootId); }
    // The object a value refers to; nullptr for nulls and primitives.
    const Object* resolve(const Value& value) const;
};

struct ReadLimits {
    std::size_t maxValues = 1u << 18; // members, elements and nulls over the whole stream
    int maxDepth = 32;                // records nested inside records
};

struct ReadResult {
    std::optional<Graph> graph;
    std::string error;
};

ReadResult readStream(std::span<const std::uint8_t> bytes, const ReadLimits& limits = {});

} // namespace nrbf
