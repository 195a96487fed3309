/*
 * Decodes a binary object stream into a graph of objects keyed by id. One pass reads the header
 * and then the records up to the end marker; a record nested in a member or element is stored in
 * the graph like a top-level one, and its place holds only a reference. Class layouts and
 * libraries are remembered as they appear, because later records refer back to them by id.
 * References are checked once the whole stream is read. A value budget and a depth limit bound the
 * work, and the first failure ends it.
 */
#include "persistence/nrbf/NrbfReader.h"

#include "persistence/nrbf/ByteReader.h"

#include <algorithm>
#include <utility>

namespace nrbf {

// Finds a value by its position in the layout's name list; with duplicate names the first wins.
// The pointer leads into this object's own values, so it must not outlive them.
const Value* ClassObject::member(std::string_view memberName) const {
    for (std::size_t i = 0; i < layout->memberNames.size() && i < values.size(); ++i) {
        if (layout->memberNames[i] == memberName) {
            return &values[i];
        }
    }
    return nullptr;
}

const Object* Graph::find(std::int32_t id) const {
    auto it = objects.find(id);
    return it == objects.end() ? nullptr : &it->second;
}

// Follows one reference. Values stored in place, such as primitives and nulls, give null, just as
// an unknown id does.
const Object* Graph::resolve(const Value& value) const {
    const auto* ref = std::get_if<Reference>(&value);
    return ref ? find(ref->id) : nullptr;
}

namespace {

constexpr int MAX_ARRAY_RANK = 32;

// Holds the state of one decode. Its reading methods return false once something is wrong, and
// callers must then stop at once, because the cursor may stand in the middle of a record.
class Decoder {
public:
    Decoder(std::span<const std::uint8_t> bytes, const ReadLimits& limits)
        : m_in(bytes), m_budget(limits.maxValues), m_maxDepth(limits.maxDepth) {}

    ReadResult run() {
        ReadResult result;
        // The order matters: the header supplies the root id, and the graph can be checked only
        // when complete. The graph is handed over only if all three steps succeed, so a caller
        // gets no half-read one.
        if (readHeader() && readTopLevel() && checkGraph()) {
            result.graph = std::move(m_graph);
        } else {
            result.error = m_error.empty() ? "malformed stream" : m_error;
        }
        return result;
    }

private:
    // Always returns false so that callers can write `return fail(...)`. The first message is
    // kept, as it lies closest to the cause.
    bool fail(std::string message) {
        if (m_error.empty()) {
            m_error = std::move(message);
        }
        return false;
    }
    bool truncated() { return fail("stream ends early at byte " + std::to_string(m_in.position())); }

    bool u8(std::uint8_t& v) { return m_in.readU8(v) || truncated(); }
    bool i32(std::int32_t& v) { return m_in.readI32(v) || truncated(); }
    bool text(std::string& s) {
        std::size_t length = 0;
        if (!m_in.readLengthPrefix(length)) {
            // A prefix can fail because the bytes ran out or because its value is too large; what
            // remains tells which message fits.
            return m_in.remaining() == 0 ? truncated() : fail("bad string length");
        }
        // Tested here although readBytes checks too, so that the message can name the claimed
        // length.
        if (length > m_in.remaining()) {
            return fail("string of " + std::to_string(length) + " bytes runs past the end");
        }
        return m_in.readBytes(length, s);
    }

    // Takes `count` values from the stream-wide budget.
    bool spend(std::size_t count) {
        // Comparing before subtracting keeps the unsigned budget from wrapping round to a huge
        // number.
        if (count > m_budget) {
            return fail("too many values in stream");
        }
        m_budget -= count;
        return true;
    }

    bool readHeader() {
        std::uint8_t type = 0;
        std::int32_t headerId = 0;
        std::int32_t major = 0;
        std::int32_t minor = 0;
        if (!u8(type)) {
            return false;
        }
        if (type != static_cast<std::uint8_t>(RecordType::SerializedStreamHeader)) {
            return fail("no stream header");
        }
        // The four numbers must be read in this order. The header id is read only to move past it;
        // the root id is kept for checkGraph.
        if (!i32(m_graph.rootId) || !i32(headerId) || !i32(major) || !i32(minor)) {
            return false;
        }
        if (major != 1 || minor != 0) {
            return fail("unknown format version " + std::to_string(major) + "." + std::to_string(minor));
        }
        return true;
    }

    // Reads records until the end marker, which must be present: running out of bytes first is an
    // error. Bytes after the marker are not looked at.
    bool readTopLevel() {
        for (;;) {
            std::uint8_t code = 0;
            if (!u8(code)) {
                return false;
            }
            const auto type = static_cast<RecordType>(code);
            if (type == RecordType::MessageEnd) {
                return true;
            }
            if (type == RecordType::BinaryLibrary) {
                if (!readLibrary()) {
                    return false;
                }
                continue;
            }
            if (!definesObject(type)) {
                return fail("record " + std::to_string(code) + " cannot stand at the top level");
            }
            // The reference to a top-level object is not needed, since readObjectRecord has
            // already put the object itself into the graph.
            Value ignored;
            if (!readObjectRecord(type, ignored, 0)) {
                return false;
            }
        }
    }

    bool checkGraph() {
        if (!m_graph.root()) {
            return fail("the root object " + std::to_string(m_graph.rootId) + " is missing");
        }
        // This has to wait for the end of the stream, because a member may refer to an object
        // whose record comes later.
        for (std::int32_t id : m_references) {
            if (!m_graph.find(id)) {
                return fail("reference to missing object " + std::to_string(id));
            }
        }
        return true;
    }

    // Lists the records that carry an object id and add an entry to the graph. Both the top level
    // and value positions use it as the gate to readObjectRecord, whose default case takes
    // whatever is not a string or array for a class.
    static bool definesObject(RecordType type) {
        switch (type) {
        case RecordType::ClassWithId:
        case RecordType::SystemClassWithMembers:
        case RecordType::ClassWithMembers:
        case RecordType::SystemClassWithMembersAndTypes:
        case RecordType::ClassWithMembersAndTypes:
        case RecordType::BinaryObjectString:
        case RecordType::BinaryArray:
        case RecordType::ArraySinglePrimitive:
        case RecordType::ArraySingleObject:
        case RecordType::ArraySingleString: return true;
        default: return false;
        }
    }

    bool readLibrary() {
        std::int32_t id = 0;
        std::string name;
        if (!i32(id) || !text(name)) {
            return false;
        }
        // A second declaration is refused rather than ignored, so a library id has one meaning
        // throughout the stream.
        if (!m_libraries.emplace(id, std::move(name)).second) {
            return fail("library " + std::to_string(id) + " declared twice");
        }
        return true;
    }

    bool addObject(std::int32_t id, Object object) {
        // Ids are unique over the whole graph, strings and arrays included; a repeat would make
        // references to that id ambiguous.
        if (!m_graph.objects.emplace(id, std::move(object)).second) {
            return fail("object " + std::to_string(id) + " declared twice");
        }
        return true;
    }

    // One record in a member or element position. `nullRun`, when given, accepts the records that
    // stand for several nulls and receives their count (1 for every other record).
    bool readValueRecord(Value& out, int depth, std::int32_t* nullRun) {
        // Set before any record is read, so only the null-run cases below need to change it.
        if (nullRun) {
            *nullRun = 1;
        }
        for (;;) {
            std::uint8_t code = 0;
            if (!u8(code)) {
                return false;
            }
            const auto type = static_cast<RecordType>(code);
            switch (type) {
            case RecordType::BinaryLibrary:
                if (!readLibrary()) {
                    return false;
                }
                continue; // a library may precede the record it serves
            case RecordType::ObjectNull: out = NullValue{}; return true;
            case RecordType::MemberReference: {
                std::int32_t id = 0;
                if (!i32(id)) {
                    return false;
                }
                // The target may not have been read yet, so the id is only noted here and looked
                // up in checkGraph.
                m_references.push_back(id);
                out = Reference{id};
                return true;
            }
            case RecordType::MemberPrimitiveTyped: {
                std::uint8_t primitive = 0;
                if (!u8(primitive)) {
                    return false;
                }
                Primitive p;
                // The kind byte must be known before the value, because it decides how many bytes
                // follow.
                if (!primitiveType(primitive, p.type) || !readPrimitive(p)) {
                    return false;
                }
                out = std::move(p);
                return true;
            }
            case RecordType::ObjectNullMultiple256:
            case RecordType::ObjectNullMultiple: {
                // A class member is a single slot and passes no `nullRun`; only array elements can
                // take a run.
                if (!nullRun) {
                    return fail("a run of nulls outside an array");
                }
                std::int32_t count = 0;
                if (type == RecordType::ObjectNullMultiple256) {
                    std::uint8_t small = 0;
                    if (!u8(small)) {
                        return false;
                    }
                    count = small;
                } else if (!i32(count)) {
                    return false;
                }
                // A run of zero would add no element, and a negative one would turn into a huge
                // count when cast to an unsigned size.
                if (count < 1) {
                    return fail("empty run of nulls");
                }
                *nullRun = count;
                out = NullValue{};
                return true;
            }
            default:
                if (!definesObject(type)) {
                    return fail("record " + std::to_string(code) + " cannot stand as a value");
                }
                // An object written in place: it goes into the graph and `out` receives a
                // reference, so the caller sees no difference from a MemberReference.
                return readObjectRecord(type, out, depth);
            }
        }
    }

    bool readObjectRecord(RecordType type, Value& out, int depth) {
        // Class members and array elements recurse through here with depth + 1, so this bounds the
        // call stack. Top-level records have depth 0, so a limit of 2 admits three levels.
        // References do not recurse, and cycles made of them cost no depth.
        if (depth > m_maxDepth) {
            return fail("records nested too deeply");
        }
        // Each reader below fills the id from the stream; it is used for `out` only if the whole
        // object was read and stored.
        std::int32_t id = 0;
        bool ok = false;
        switch (type) {
        case RecordType::BinaryObjectString: {
            std::string s;
            ok = i32(id) && text(s) && addObject(id, StringObject{std::move(s)});
            break;
        }
        case RecordType::ArraySinglePrimitive: ok = readArraySinglePrimitive(id); break;
        case RecordType::ArraySingleObject:
        case RecordType::ArraySingleString: ok = readArraySingleRecords(id, depth); break;
        case RecordType::BinaryArray: ok = readBinaryArray(id, depth); break;
        default: ok = readClass(type, id, depth); break;
        }
        if (ok) {
            out = Reference{id};
        }
        return ok;
    }

    bool primitiveType(std::uint8_t code, PrimitiveType& out) {
        // Checked before the cast, so no primitive kind that isValuePrimitive rejects reaches the
        // size lookups.
        if (!isValuePrimitive(code)) {
            return fail("bad primitive kind " + std::to_string(code));
        }
        out = static_cast<PrimitiveType>(code);
        return true;
    }

    // Charges the budget for one value. Class members and primitive arrays call readPrimitiveValue
    // instead, as their callers have already paid for all their slots in one go.
    bool readPrimitive(Primitive& p) { return spend(1) && readPrimitiveValue(p); }

    bool readPrimitiveValue(Primitive& p) {
        // Decimals arrive as length-prefixed text and characters as UTF-8, so both fill `text`;
        // the other kinds have a fixed width and fill `bits`.
        if (p.type == PrimitiveType::Decimal) {
            return text(p.text);
        }
        if (p.type == PrimitiveType::Char) {
            return readUtf8Char(p);
        }
        return m_in.readUnsigned(fixedPrimitiveSize(p.type), p.bits) || truncated();
    }

    bool readUtf8Char(Primitive& p) {
        std::uint8_t lead = 0;
        if (!u8(lead)) {
            return false;
        }
        // The high bits of the lead byte give the number of bytes that follow. For 0xC3 0xA9, 0xC3
        // & 0xE0 is 0xC0, so one more is read. Leads 0x80 to 0xBF and 0xF8 upwards match no
        // pattern and are refused.
        std::size_t extra = 0;
        if (lead < 0x80) {
            extra = 0;
        } else if ((lead & 0xE0) == 0xC0) {
            extra = 1;
        } else if ((lead & 0xF0) == 0xE0) {
            extra = 2;
        } else if ((lead & 0xF8) == 0xF0) {
            extra = 3;
        } else {
            return fail("bad UTF-8 character");
        }
        std::string rest;
        if (!m_in.readBytes(extra, rest)) {
            return truncated();
        }
        // `text` holds the complete character; `bits` holds the lead byte alone, which equals the
        // character code only below 0x80.
        p.text = std::string(1, static_cast<char>(lead)) + rest;
        p.bits = lead;
        return true;
    }

    bool readClassInfo(std::int32_t& id, ClassLayout& layout) {
        std::int32_t count = 0;
        if (!i32(id) || !text(layout.name) || !i32(count)) {
            return false;
        }
        // Every member name takes at least one byte.
        if (count < 0 || static_cast<std::size_t>(count) > m_in.remaining()) {
            return fail("bad member count " + std::to_string(count));
        }
        layout.memberNames.resize(static_cast<std::size_t>(count));
        for (auto& name : layout.memberNames) {
            if (!text(name)) {
                return false;
            }
        }
        return true;
    }

    bool readMemberTypes(ClassLayout& layout) {
        const std::size_t count = layout.memberNames.size();
        // Each member needs a kind byte, so a count larger than the remaining bytes fails before
        // the lists are allocated.
        if (count > m_in.remaining()) {
            return truncated();
        }
        layout.memberTypes.resize(count);
        // Int32 is a filler that keeps this list parallel to the names; the entry has meaning only
        // where the member kind is a primitive or primitive array.
        layout.memberPrimitives.assign(count, PrimitiveType::Int32);
        for (auto& t : layout.memberTypes) {
            std::uint8_t code = 0;
            if (!u8(code)) {
                return false;
            }
            if (code > static_cast<std::uint8_t>(BinaryType::PrimitiveArray)) {
                return fail("bad member kind " + std::to_string(code));
            }
            t = static_cast<BinaryType>(code);
        }
        // A second pass is needed because the stream holds all kind bytes first and then the extra
        // details, in the same member order.
        for (std::size_t i = 0; i < count; ++i) {
            if (!readAdditionalInfo(layout.memberTypes[i], layout.memberPrimitives[i])) {
                return false;
            }
        }
        return true;
    }

    // Only the primitive kind is kept. Class names and library ids are read to bring the cursor to
    // the next item; skipping them would misalign everything after.
    bool readAdditionalInfo(BinaryType type, PrimitiveType& primitive) {
        std::string ignoredName;
        std::int32_t ignoredLibrary = 0;
        std::uint8_t code = 0;
        switch (type) {
        case BinaryType::Primitive:
        case BinaryType::PrimitiveArray: return u8(code) && primitiveType(code, primitive);
        case BinaryType::SystemClass: return text(ignoredName);
        case BinaryType::Class: return text(ignoredName) && i32(ignoredLibrary);
        default: return true;
        }
    }

    bool libraryName(std::int32_t libraryId, std::string& out) {
        // The library record must come before the class that names it, because the lookup happens
        // while the class is being read.
        auto it = m_libraries.find(libraryId);
        if (it == m_libraries.end()) {
            return fail("class refers to unknown library " + std::to_string(libraryId));
        }
        out = it->second;
        return true;
    }

    bool readClass(RecordType type, std::int32_t& id, int depth) {
        std::shared_ptr<const ClassLayout> layout;
        if (type == RecordType::ClassWithId) {
            std::int32_t metadataId = 0;
            if (!i32(id) || !i32(metadataId)) {
                return false;
            }
            // The metadata id is the object id of an earlier class record that spelled out its
            // layout. Objects read by this branch add no layout of their own, so they cannot serve
            // as the target.
            auto known = m_layouts.find(metadataId);
            if (known == m_layouts.end()) {
                return fail("class record refers to unknown layout " + std::to_string(metadataId));
            }
            layout = known->second;
        } else {
            auto fresh = std::make_shared<ClassLayout>();
            if (!readClassInfo(id, *fresh)) {
                return false;
            }
            // Records without types leave `memberTypes` empty, and each of their members is then
            // read as a full record.
            const bool typed = type == RecordType::SystemClassWithMembersAndTypes ||
                               type == RecordType::ClassWithMembersAndTypes;
            if (typed && !readMemberTypes(*fresh)) {
                return false;
            }
            const bool inLibrary = type == RecordType::ClassWithMembers || type == RecordType::ClassWithMembersAndTypes;
            std::int32_t libraryId = 0;
            // The library id stands after the member types, so it cannot be read any earlier.
            if (inLibrary && (!i32(libraryId) || !libraryName(libraryId, fresh->library))) {
                return false;
            }
            layout = fresh;
            // Registered before the members are read, because a nested object may already reuse
            // the layout. In a linked list, object 1 can hold object 2 as a ClassWithId record
            // with metadata id 1.
            if (!m_layouts.emplace(id, layout).second) {
                return fail("class layout " + std::to_string(id) + " declared twice");
            }
        }
        ClassObject object;
        object.layout = layout;
        // Paid before the resize. A ClassWithId record takes few bytes yet may name a layout with
        // thousands of members, so the stream's size alone would not bound the memory.
        if (!spend(layout->memberNames.size())) {
            return false;
        }
        object.values.resize(layout->memberNames.size());
        for (std::size_t i = 0; i < object.values.size(); ++i) {
            // Primitive members stand as bare bytes without a record code, so only the layout
            // tells how to read them.
            const bool primitive = !layout->memberTypes.empty() && layout->memberTypes[i] == BinaryType::Primitive;
            if (primitive) {
                Primitive p;
                p.type = layout->memberPrimitives[i];
                if (!readPrimitiveValue(p)) {
                    return false;
                }
                object.values[i] = std::move(p);
            } else if (!readValueRecord(object.values[i], depth + 1, nullptr)) {
                return false;
            }
        }
        // The object enters the graph after its members, so nested objects are stored before the
        // one that holds them.
        return addObject(id, std::move(object));
    }

    bool arrayLength(std::int32_t length) {
        if (length < 0) {
            return fail("negative array length");
        }
        return true;
    }

    bool readArraySinglePrimitive(std::int32_t& id) {
        std::int32_t length = 0;
        std::uint8_t code = 0;
        PrimitiveType type{};
        if (!i32(id) || !i32(length) || !arrayLength(length) || !u8(code) || !primitiveType(code, type)) {
            return false;
        }
        return readPrimitiveElements(id, static_cast<std::size_t>(length), type);
    }

    bool readPrimitiveElements(std::int32_t id, std::size_t length, PrimitiveType type) {
        // Each element takes at least one byte, even a kind without a fixed size, and the minimum
        // of 1 also keeps the division below from dividing by zero.
        const std::size_t width = std::max<std::size_t>(fixedPrimitiveSize(type), 1);
        // Dividing avoids the overflow that length * width could cause. With 100 bytes left and
        // 8-byte values, 12 elements pass and 13 fail, before any memory is reserved.
        if (length > m_in.remaining() / width) {
            return fail("array of " + std::to_string(length) + " values runs past the end");
        }
        if (!spend(length)) {
            return false;
        }
        ArrayObject array;
        array.elements.reserve(length);
        for (std::size_t i = 0; i < length; ++i) {
            Primitive p;
            p.type = type;
            if (!readPrimitiveValue(p)) {
                return false;
            }
            array.elements.emplace_back(std::move(p));
        }
        return addObject(id, std::move(array));
    }

    bool readArraySingleRecords(std::int32_t& id, int depth) {
        std::int32_t length = 0;
        if (!i32(id) || !i32(length) || !arrayLength(length)) {
            return false;
        }
        return readRecordElements(id, static_cast<std::size_t>(length), depth);
    }

    bool readRecordElements(std::int32_t id, std::size_t length, int depth) {
        // Runs of nulls make a few bytes stand for many elements, so the budget, not the
        // remaining bytes, bounds the array.
        if (!spend(length)) {
            return false;
        }
        ArrayObject array;
        // Counts elements, not records, since one record may fill several places. A length of zero
        // reads nothing and stores an empty array.
        while (array.elements.size() < length) {
            Value v;
            std::int32_t run = 1;
            if (!readValueRecord(v, depth + 1, &run)) {
                return false;
            }
            // With 5 places and 3 filled, a run of 2 fits and a run of 3 is refused. Subtracting
            // is fine here because the loop condition keeps the size below the length.
            if (static_cast<std::size_t>(run) > length - array.elements.size()) {
                return fail("run of nulls overflows its array");
            }
            // A run above 1 comes only with a null value, so repeating `v` never duplicates an
            // object.
            array.elements.insert(array.elements.end(), static_cast<std::size_t>(run), v);
        }
        return addObject(id, std::move(array));
    }

    bool readBinaryArray(std::int32_t& id, int depth) {
        std::uint8_t shape = 0;
        std::int32_t rank = 0;
        if (!i32(id) || !u8(shape) || !i32(rank)) {
            return false;
        }
        if (shape > static_cast<std::uint8_t>(BinaryArrayType::RectangularOffset)) {
            return fail("bad array shape " + std::to_string(shape));
        }
        if (rank < 1 || rank > MAX_ARRAY_RANK) {
            return fail("bad array rank " + std::to_string(rank));
        }
        // The elements of all dimensions are stored as one flat list in stream order; 3 x 4
        // becomes 12 elements, and the separate lengths are not kept.
        std::size_t total = 1;
        for (std::int32_t r = 0; r < rank; ++r) {
            std::int32_t length = 0;
            if (!i32(length) || !arrayLength(length)) {
                return false;
            }
            // Keeps the product within the budget and so free of overflow. With a budget of
            // 1000000, 2000 x 600 fails because 2000 > 1666. A zero length skips the division and
            // makes the total zero. Nothing is spent yet; the element readers do that.
            if (length != 0 && total > m_budget / static_cast<std::size_t>(length)) {
                return fail("array too large");
            }
            total *= static_cast<std::size_t>(length);
        }
        // Relies on the shapes with offsets having the highest codes. Their lower bounds, one per
        // dimension, are read only to reach the element kind.
        const bool offsets = shape >= static_cast<std::uint8_t>(BinaryArrayType::SingleOffset);
        for (std::int32_t r = 0; offsets && r < rank; ++r) {
            std::int32_t lowerBound = 0;
            if (!i32(lowerBound)) {
                return false;
            }
        }
        std::uint8_t code = 0;
        if (!u8(code)) {
            return false;
        }
        if (code > static_cast<std::uint8_t>(BinaryType::PrimitiveArray)) {
            return fail("bad element kind " + std::to_string(code));
        }
        const auto elementType = static_cast<BinaryType>(code);
        PrimitiveType primitive = PrimitiveType::Int32;
        if (!readAdditionalInfo(elementType, primitive)) {
            return false;
        }
        // Primitive elements are packed without record codes; every other kind, primitive arrays
        // included, comes as one record per element.
        if (elementType == BinaryType::Primitive) {
            return readPrimitiveElements(id, total, primitive);
        }
        return readRecordElements(id, total, depth);
    }

    ByteReader m_in;
    Graph m_graph;
    std::map<std::int32_t, std::string> m_libraries;
    // Keyed by the id of the object that introduced the layout. The pointers are shared with the
    // objects, so the layouts live on in the graph after the decoder is gone.
    std::map<std::int32_t, std::shared_ptr<const ClassLayout>> m_layouts;
    // Ids from MemberReference records only; an object written in place is in the graph already
    // and needs no check.
    std::vector<std::int32_t> m_references;
    // Values still allowed in the whole stream. It only goes down, so many small arrays are
    // bounded just like one large array.
    std::size_t m_budget;
    int m_maxDepth;
    std::string m_error;
};

} // namespace

// Uses a new decoder for each call, because a run uses up the cursor and the budget and moves the
// graph out.
ReadResult readStream(std::span<const std::uint8_t> bytes, const ReadLimits& limits) {
    return Decoder(bytes, limits).run();
}

} // namespace nrbf
