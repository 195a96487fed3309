/*
 * Turns a settings record into stream bytes and back by walking its fields with a RecordFields
 * visitor. For writing, Encoder collects names and values into a class description that
 * nrbf::writeStream serialises. For reading, nrbf::readStream builds an object graph, rootClass
 * picks the record out of it, and the stored class name is either compared with the caller's
 * record or used to create a new one. Then bind walks the fields twice with Binder. The object is
 * reached through the graph, so the ReadResult must live until binding is done.
 */
#include "persistence/RecordCodec.h"

#include "persistence/AudioSettingsContainer.h"
#include "persistence/BoolContainer.h"
#include "persistence/DateTimerContainer.h"
#include "persistence/IntContainer.h"
#include "persistence/KeybindingsContainer.h"
#include "persistence/OptionSwitchesContainer.h"
#include "persistence/PhysicsSettingsContainer.h"
#include "persistence/StringContainer.h"
#include "persistence/WindowSettingsContainer.h"
#include "persistence/nrbf/NrbfReader.h"
#include "persistence/nrbf/NrbfWriter.h"

#include <bit>
#include <limits>

namespace record_codec {
namespace {

// The member of an enumeration object that holds its number; asInt32 looks it up by this name.
constexpr std::string_view ENUM_VALUE_MEMBER = "value__";

// Appends one member to the description for each visited field, so visiting order becomes stored
// order. It only reads the record, although the visitor interface passes mutable references.
class Encoder final : public RecordFields {
public:
    explicit Encoder(nrbf::ClassDescription& out) : m_out(out) {}

    void field(std::string_view name, bool& value) override { add(name, value); }
    void field(std::string_view name, std::int32_t& value) override { add(name, value); }
    void field(std::string_view name, float& value) override { add(name, value); }
    // The date travels as the number from toBinary, which Binder turns back with fromBinary.
    void field(std::string_view name, StoredDateTime& value) override { add(name, nrbf::DateValue{value.toBinary()}); }
    void field(std::string_view name, std::string& value) override { add(name, nrbf::StringValue{value}); }
    void field(std::string_view name, std::span<std::int32_t> values) override {
        add(name, nrbf::Int32ArrayValue{{values.begin(), values.end()}});
    }
    void enumField(std::string_view name, std::string_view typeName, std::int32_t& value) override {
        add(name, nrbf::EnumValue{std::string(typeName), value});
    }

private:
    void add(std::string_view name, nrbf::MemberValue value) {
        m_out.members.push_back({std::string(name), std::move(value)});
    }
    // Held by reference, so the description must outlive the encoder.
    nrbf::ClassDescription& m_out;
};

// Matches a record's fields to a decoded object by member name. Runs twice: once to check that
// every field is present with a fitting value, then to store, so a bad file changes nothing.
class Binder final : public RecordFields {
public:
    Binder(const nrbf::Graph& graph, const nrbf::ClassObject& object, bool store)
        : m_graph(graph), m_object(object), m_store(store) {}

    const std::string& error() const { return m_error; }
    // An empty message means success, so a message passed to fail must not be empty.
    bool ok() const { return m_error.empty(); }

    void field(std::string_view name, bool& value) override {
        if (const auto* p = primitive(name, nrbf::PrimitiveType::Boolean)) {
            set(value, p->bits != 0);
        }
    }
    void field(std::string_view name, std::int32_t& value) override {
        if (const auto* v = member(name)) {
            std::int32_t x = 0;
            if (!asInt32(*v, x)) {
                mismatch(name);
                return;
            }
            set(value, x);
        }
    }
    void field(std::string_view name, float& value) override {
        // The low 32 bits are the float's bit pattern, not a number to convert: 0x3F800000 becomes
        // 1.0.
        if (const auto* p = primitive(name, nrbf::PrimitiveType::Single)) {
            set(value, std::bit_cast<float>(static_cast<std::uint32_t>(p->bits)));
        }
    }
    void field(std::string_view name, StoredDateTime& value) override {
        if (const auto* p = primitive(name, nrbf::PrimitiveType::DateTime)) {
            StoredDateTime date;
            // Runs in the checking pass too, so a date out of range is found before anything is
            // stored.
            if (!StoredDateTime::fromBinary(p->bits, date)) {
                fail("member " + std::string(name) + " holds a date beyond the year 9999");
                return;
            }
            set(value, date);
        }
    }
    void field(std::string_view name, std::string& value) override {
        const auto* v = member(name);
        if (!v) {
            return;
        }
        // Null is handled before resolving, because it is a valid value here and not a mismatch.
        if (std::holds_alternative<nrbf::NullValue>(*v)) {
            set(value, std::string());
            return;
        }
        // The text is an object of its own in the graph, so the value is resolved first. get_if
        // also gives null for a null pointer, so a value that resolves to nothing ends as a
        // mismatch.
        const auto* s = std::get_if<nrbf::StringObject>(m_graph.resolve(*v));
        if (!s) {
            mismatch(name);
            return;
        }
        set(value, s->text);
    }
    void field(std::string_view name, std::span<std::int32_t> values) override {
        const auto* v = member(name);
        if (!v) {
            return;
        }
        const auto* array = std::get_if<nrbf::ArrayObject>(m_graph.resolve(*v));
        // The length must equal the record's fixed size. For the four keycodes, an array of three
        // or five is refused and not padded or cut.
        if (!array || array->elements.size() != values.size()) {
            fail("member " + std::string(name) + " is not an array of " + std::to_string(values.size()) + " numbers");
            return;
        }
        // Elements are stored one by one, but the checking pass has already converted each of
        // them, so the storing pass does not stop halfway.
        for (std::size_t i = 0; i < values.size(); ++i) {
            std::int32_t x = 0;
            if (!asInt32(array->elements[i], x)) {
                mismatch(name);
                return;
            }
            set(values[i], x);
        }
    }
    // The stored type name is not compared. A plain integer and an enumeration object both fit,
    // since field goes through asInt32.
    void enumField(std::string_view name, std::string_view /*typeName*/, std::int32_t& value) override {
        field(name, value);
    }

private:
    const nrbf::Value* member(std::string_view name) {
        // After the first failure each later lookup returns null, so the rest of the walk does
        // nothing and the first error is the one reported.
        if (!ok()) {
            return nullptr;
        }
        const auto* v = m_object.member(name);
        if (!v) {
            fail("member " + std::string(name) + " is missing");
        }
        return v;
    }

    const nrbf::Primitive* primitive(std::string_view name, nrbf::PrimitiveType type) {
        const auto* v = member(name);
        if (!v) {
            return nullptr;
        }
        const auto* p = std::get_if<nrbf::Primitive>(v);
        // The kind must match exactly, with no conversion: an Int32 stored for a float field is a
        // mismatch, even if its value would fit.
        if (!p || p->type != type) {
            mismatch(name);
            return nullptr;
        }
        return p;
    }

    // A 32-bit integer, or an enumeration object holding one in `value__`.
    bool asInt32(const nrbf::Value& v, std::int32_t& out) const {
        if (const auto* p = std::get_if<nrbf::Primitive>(&v)) {
            return integral(*p, out);
        }
        const auto* object = std::get_if<nrbf::ClassObject>(m_graph.resolve(v));
        // Requiring exactly one member keeps an ordinary record from being taken for an
        // enumeration.
        if (!object || object->values.size() != 1) {
            return false;
        }
        const auto* inner = object->member(ENUM_VALUE_MEMBER);
        const auto* p = inner ? std::get_if<nrbf::Primitive>(inner) : nullptr;
        return p && integral(*p, out);
    }

    // Enumerations may be stored with any integral underlying kind; the value must fit.
    static bool integral(const nrbf::Primitive& p, std::int32_t& out) {
        using T = nrbf::PrimitiveType;
        std::int64_t x = 0;
        switch (p.type) {
        // Narrowing to 32 bits before the signed cast restores the sign: low bits 0xFFFFFFFF give
        // -1, whatever the upper half holds. SByte and Int16 below work the same way at their own
        // widths.
        case T::Int32: x = static_cast<std::int32_t>(static_cast<std::uint32_t>(p.bits)); break;
        case T::Byte:
        case T::UInt16:
        case T::UInt32: x = static_cast<std::int64_t>(p.bits); break;
        case T::SByte: x = static_cast<std::int8_t>(static_cast<std::uint8_t>(p.bits)); break;
        case T::Int16: x = static_cast<std::int16_t>(static_cast<std::uint16_t>(p.bits)); break;
        case T::Int64: x = static_cast<std::int64_t>(p.bits); break;
        case T::UInt64:
            // Must be tested before the cast to a signed type. The largest UInt64 would turn into
            // -1 there and pass the range check below.
            if (p.bits > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())) {
                return false;
            }
            x = static_cast<std::int64_t>(p.bits);
            break;
        default: return false;
        }
        // Stops the wider kinds from wrapping: a UInt32 of 4294967295 is refused and does not
        // become -1.
        if (x < std::numeric_limits<std::int32_t>::min() || x > std::numeric_limits<std::int32_t>::max()) {
            return false;
        }
        out = static_cast<std::int32_t>(x);
        return true;
    }

    // The one place where Binder writes to the record. The checking pass does the same lookups and
    // conversions but stops here.
    template <class T, class U>
    void set(T& target, U&& value) {
        if (m_store && ok()) {
            target = std::forward<U>(value);
        }
    }
    void mismatch(std::string_view name) { fail("member " + std::string(name) + " has the wrong kind of value"); }
    void fail(std::string message) {
        if (m_error.empty()) {
            m_error = std::move(message);
        }
    }

    const nrbf::Graph& m_graph;
    const nrbf::ClassObject& m_object;
    bool m_store;
    std::string m_error;
};

// A stored class name matches ours when equal or when ours is its last dotted part, as when
// another writer kept the records in a namespace.
bool sameClass(std::string_view stored, std::string_view ours) {
    if (stored == ours) {
        return true;
    }
    // The size test comes first so that the index cannot wrap below zero. For "Game.IntContainer"
    // and "IntContainer" the index is 17 - 12 - 1 = 4, the dot, so they match. "MyIntContainer"
    // has a "y" before the suffix and does not.
    return stored.size() > ours.size() && stored.ends_with(ours) && stored[stored.size() - ours.size() - 1] == '.';
}

// Returns a pointer reached through read.graph, so it must not be used after `read` is gone. Null
// means that `error` has been set, either from the reader or because the root is not a class
// object.
const nrbf::ClassObject* rootClass(const nrbf::ReadResult& read, std::string& error) {
    if (!read.graph) {
        error = read.error;
        return nullptr;
    }
    const auto* object = std::get_if<nrbf::ClassObject>(read.graph->root());
    if (!object) {
        error = "the stream does not hold a record";
    }
    return object;
}

bool bind(const nrbf::Graph& graph, const nrbf::ClassObject& object, DataContainer& record, std::string& error) {
    // The dry run leaves the record as it was. Enumeration fields go through a temporary integer,
    // which stays unchanged in this pass and is written back as the same value.
    Binder check(graph, object, false);
    record.visitFields(check);
    if (!check.ok()) {
        error = check.error();
        return false;
    }
    // Sees the same graph and the same fields as the check, so its own error state is not
    // consulted. A field walk must therefore not depend on values that this pass is changing.
    Binder store(graph, object, true);
    record.visitFields(store);
    return true;
}

} // namespace

std::vector<std::uint8_t> encode(DataContainer& record) {
    nrbf::ClassDescription description;
    // The class name goes out without a namespace; decodeAny later uses it to pick the class.
    description.name = std::string(record.className());
    Encoder encoder(description);
    record.visitFields(encoder);
    return nrbf::writeStream(description, LIBRARY_NAME);
}

bool decodeInto(std::span<const std::uint8_t> bytes, DataContainer& record, std::string& error) {
    const nrbf::ReadResult read = nrbf::readStream(bytes);
    const auto* object = rootClass(read, error);
    if (!object) {
        return false;
    }
    // Compared before binding, so a file of another class is reported as such and not as a missing
    // member.
    if (!sameClass(object->name(), record.className())) {
        error = "it holds a " + object->name() + ", not a " + std::string(record.className());
        return false;
    }
    return bind(*read.graph, *object, record, error);
}

std::unique_ptr<DataContainer> decodeAny(std::span<const std::uint8_t> bytes, std::string& error) {
    const nrbf::ReadResult read = nrbf::readStream(bytes);
    const auto* object = rootClass(read, error);
    if (!object) {
        return nullptr;
    }
    const std::string& name = object->name();
    const auto dot = name.find_last_of('.');
    // Only the part after the last dot is looked up, so "Game.BoolContainer" creates a
    // BoolContainer. This agrees with what sameClass accepts.
    auto record = makeRecord(dot == std::string::npos ? std::string_view(name) : std::string_view(name).substr(dot + 1));
    if (!record) {
        error = "unknown record class " + name;
        return nullptr;
    }
    // On failure the new record is discarded, so the caller does not get one that holds only
    // defaults.
    if (!bind(*read.graph, *object, *record, error)) {
        return nullptr;
    }
    return record;
}

// A new record class needs a branch here before decodeAny can read it. decodeInto works without
// one, because its caller supplies the record.
std::unique_ptr<DataContainer> makeRecord(std::string_view className) {
    if (className == IntContainer::CLASS_NAME) {
        return std::make_unique<IntContainer>();
    }
    if (className == BoolContainer::CLASS_NAME) {
        return std::make_unique<BoolContainer>();
    }
    if (className == AudioSettingsContainer::CLASS_NAME) {
        return std::make_unique<AudioSettingsContainer>();
    }
    if (className == DateTimerContainer::CLASS_NAME) {
        return std::make_unique<DateTimerContainer>();
    }
    if (className == KeybindingsContainer::CLASS_NAME) {
        return std::make_unique<KeybindingsContainer>();
    }
    if (className == OptionSwitchesContainer::CLASS_NAME) {
        return std::make_unique<OptionSwitchesContainer>();
    }
    if (className == PhysicsSettingsContainer::CLASS_NAME) {
        return std::make_unique<PhysicsSettingsContainer>();
    }
    if (className == StringContainer::CLASS_NAME) {
        return std::make_unique<StringContainer>();
    }
    if (className == WindowSettingsContainer::CLASS_NAME) {
        return std::make_unique<WindowSettingsContainer>();
    }
    return nullptr;
}

} // namespace record_codec
