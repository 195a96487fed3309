/*
 * Turns one described object into bytes in a single forward pass, with no seeking back and no
 * patching. The class record comes first and hands out object ids as its member values are
 * written. Integer arrays met on the way leave only a reference and are queued, then written after
 * the class record and before the end record. Three visitors over the same member list produce the
 * kind, the extra type data and the value of each member, so they must agree on every alternative
 * of the variant. Each stream needs its own writer, because ids, known enum classes and queued
 * arrays are never reset.
 */
#include "persistence/nrbf/NrbfWriter.h"

#include "persistence/nrbf/NrbfTypes.h"

#include <bit>
#include <map>
#include <type_traits>

namespace nrbf {
namespace {

// Also written in the stream header, which is how a reader finds the root among the objects.
constexpr std::int32_t ROOT_ID = 1;
constexpr std::int32_t LIBRARY_ID = 2;
constexpr std::string_view ENUM_VALUE_MEMBER = "value__";

class ByteWriter {
public:
    void u8(std::uint8_t v) { m_bytes.push_back(v); }
    void record(RecordType t) { u8(static_cast<std::uint8_t>(t)); }
    void binaryType(BinaryType t) { u8(static_cast<std::uint8_t>(t)); }
    void primitiveType(PrimitiveType t) { u8(static_cast<std::uint8_t>(t)); }
    // Shifting makes the bytes little-endian on any host: 0x01020304 is written as 04 03 02 01.
    void u32(std::uint32_t v) {
        for (int i = 0; i < 4; ++i) {
            u8(static_cast<std::uint8_t>(v >> (8 * i)));
        }
    }
    void i32(std::int32_t v) { u32(static_cast<std::uint32_t>(v)); }
    void u64(std::uint64_t v) {
        for (int i = 0; i < 8; ++i) {
            u8(static_cast<std::uint8_t>(v >> (8 * i)));
        }
    }
    // The length goes first, seven bits per byte from the low end, with the top bit set while more
    // follow. A length of 300 gives AC 02: the low byte of 300 with the top bit set, then 300 >> 7
    // = 2. An empty string is the single byte 00.
    void string(std::string_view s) {
        auto length = static_cast<std::uint32_t>(s.size());
        while (length >= 0x80) {
            u8(static_cast<std::uint8_t>(length | 0x80));
            length >>= 7;
        }
        u8(static_cast<std::uint8_t>(length));
        m_bytes.insert(m_bytes.end(), s.begin(), s.end());
    }
    std::vector<std::uint8_t> take() { return std::move(m_bytes); }

private:
    std::vector<std::uint8_t> m_bytes;
};

class StreamWriter {
public:
    explicit StreamWriter(std::string_view library) : m_library(library) {}

    std::vector<std::uint8_t> write(const ClassDescription& root) {
        header();
        m_out.record(RecordType::BinaryLibrary);
        m_out.i32(LIBRARY_ID);
        m_out.string(m_library);
        classRecord(root);
        // The queue is filled by classRecord, so this loop has to come after it. The ids were
        // fixed when the references were written.
        for (const auto& [id, array] : m_pendingArrays) {
            int32Array(id, *array);
        }
        m_out.record(RecordType::MessageEnd);
        return m_out.take();
    }

private:
    void header() {
        m_out.record(RecordType::SerializedStreamHeader);
        m_out.i32(ROOT_ID);
        m_out.i32(-1);
        m_out.i32(1);
        m_out.i32(0);
    }

    void classRecord(const ClassDescription& root) {
        m_out.record(RecordType::ClassWithMembersAndTypes);
        m_out.i32(ROOT_ID);
        m_out.string(root.name);
        m_out.i32(static_cast<std::int32_t>(root.members.size()));
        for (const Member& m : root.members) {
            m_out.string(m.name);
        }
        // All the kinds come before any of the extra type data, and both follow member order, so
        // these two loops cannot be merged into one.
        for (const Member& m : root.members) {
            m_out.binaryType(binaryTypeOf(m.value));
        }
        for (const Member& m : root.members) {
            additionalInfo(m.value);
        }
        m_out.i32(LIBRARY_ID);
        for (const Member& m : root.members) {
            value(m.value);
        }
    }

    // Booleans, integers, floats and dates share the last branch. A new alternative would land
    // there silently, so it needs its own look here, in additionalInfo and in value.
    static BinaryType binaryTypeOf(const MemberValue& v) {
        return std::visit(
            [](const auto& x) {
                using T = std::decay_t<decltype(x)>;
                if constexpr (std::is_same_v<T, StringValue>) {
                    return BinaryType::String;
                } else if constexpr (std::is_same_v<T, EnumValue>) {
                    return BinaryType::Class;
                } else if constexpr (std::is_same_v<T, Int32ArrayValue>) {
                    return BinaryType::PrimitiveArray;
                } else {
                    return BinaryType::Primitive;
                }
            },
            v);
    }

    // Strings add nothing, since their kind says it all. For an array the primitive kind is that
    // of its elements.
    void additionalInfo(const MemberValue& v) {
        std::visit(
            [this](const auto& x) {
                using T = std::decay_t<decltype(x)>;
                if constexpr (std::is_same_v<T, bool>) {
                    m_out.primitiveType(PrimitiveType::Boolean);
                } else if constexpr (std::is_same_v<T, std::int32_t> || std::is_same_v<T, Int32ArrayValue>) {
                    m_out.primitiveType(PrimitiveType::Int32);
                } else if constexpr (std::is_same_v<T, float>) {
                    m_out.primitiveType(PrimitiveType::Single);
                } else if constexpr (std::is_same_v<T, DateValue>) {
                    m_out.primitiveType(PrimitiveType::DateTime);
                } else if constexpr (std::is_same_v<T, EnumValue>) {
                    m_out.string(x.typeName);
                    m_out.i32(LIBRARY_ID);
                }
            },
            v);
    }

    // Primitives are written bare, because the layout already gives their type; strings, enums and
    // arrays start with a record byte.
    void value(const MemberValue& v) {
        std::visit(
            [this](const auto& x) {
                using T = std::decay_t<decltype(x)>;
                if constexpr (std::is_same_v<T, bool>) {
                    m_out.u8(x ? 1 : 0);
                } else if constexpr (std::is_same_v<T, std::int32_t>) {
                    m_out.i32(x);
                } else if constexpr (std::is_same_v<T, float>) {
                    m_out.u32(std::bit_cast<std::uint32_t>(x));
                } else if constexpr (std::is_same_v<T, DateValue>) {
                    m_out.u64(x.bits);
                } else if constexpr (std::is_same_v<T, StringValue>) {
                    stringValue(x);
                } else if constexpr (std::is_same_v<T, EnumValue>) {
                    enumValue(x);
                } else if constexpr (std::is_same_v<T, Int32ArrayValue>) {
                    // Arrays are written after the object that holds them, as the format's writers do.
                    const std::int32_t id = m_nextId++;
                    m_out.record(RecordType::MemberReference);
                    m_out.i32(id);
                    // The pointer leads into the caller's description, which outlives the writer,
                    // so the array is not copied.
                    m_pendingArrays.emplace_back(id, &x);
                }
            },
            v);
    }

    // A null takes no id, while an empty text is a real string object and does.
    void stringValue(const StringValue& s) {
        if (!s.text) {
            m_out.record(RecordType::ObjectNull);
            return;
        }
        m_out.record(RecordType::BinaryObjectString);
        m_out.i32(m_nextId++);
        m_out.string(*s.text);
    }

    // The first enum of a type carries the full layout, and later ones name the id of that first
    // object instead. With members "a", E, E and an array, the ids are 3 for the string, 4 and 5
    // for the enums, the second pointing to 4, and 6 for the array.
    void enumValue(const EnumValue& e) {
        const std::int32_t id = m_nextId++;
        if (auto known = m_enumClassIds.find(e.typeName); known != m_enumClassIds.end()) {
            // The class layout was already written once: refer to it.
            m_out.record(RecordType::ClassWithId);
            m_out.i32(id);
            m_out.i32(known->second);
        } else {
            m_enumClassIds.emplace(e.typeName, id);
            m_out.record(RecordType::ClassWithMembersAndTypes);
            m_out.i32(id);
            m_out.string(e.typeName);
            m_out.i32(1);
            m_out.string(ENUM_VALUE_MEMBER);
            m_out.binaryType(BinaryType::Primitive);
            m_out.primitiveType(PrimitiveType::Int32);
            m_out.i32(LIBRARY_ID);
        }
        m_out.i32(e.value);
    }

    void int32Array(std::int32_t id, const Int32ArrayValue& a) {
        m_out.record(RecordType::ArraySinglePrimitive);
        m_out.i32(id);
        m_out.i32(static_cast<std::int32_t>(a.values.size()));
        m_out.primitiveType(PrimitiveType::Int32);
        for (std::int32_t v : a.values) {
            m_out.i32(v);
        }
    }

    std::string_view m_library;
    ByteWriter m_out;
    // Starts at 3, as the root and the library hold 1 and 2.
    std::int32_t m_nextId = LIBRARY_ID + 1;
    std::map<std::string, std::int32_t, std::less<>> m_enumClassIds;
    std::vector<std::pair<std::int32_t, const Int32ArrayValue*>> m_pendingArrays;
};

} // namespace

std::vector<std::uint8_t> writeStream(const ClassDescription& root, std::string_view libraryName) {
    return StreamWriter(libraryName).write(root);
}

} // namespace nrbf
