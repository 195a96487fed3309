/*
 * Turns parser events into a MeshDocument while the text is being read. A stack of frames records
 * what the currently open list or object stands for, and both scalar() and open() decide by its
 * top frame where a value goes: into a flat column, an index list, the JSON remainder, or nowhere.
 * A successful open() pushes one frame and close() pops one, so the stack follows the nesting of
 * the text. The result is handed out only if the root object was closed.
 */
#include "engine/render/MeshDocument.h"

#include <string>
#include <utility>

namespace engine {

namespace {

using json = nlohmann::json;
constexpr std::uint32_t kBadIndex = 0xFFFFFFFFu;

struct Scalar {
    bool isNumber = false;
    double number = 0.0;
    bool isIndex = false; // a whole non-negative number
    std::uint32_t index = kBadIndex;
};

// nlohmann's SAX events, sorted into the document as they come. Each open list or object is a
// frame saying what its entries are.
class Reader {
public:
    explicit Reader(MeshDocument& doc) : m_doc(doc) {}

    bool complete() const { return m_rootDone; }

    bool null() { return scalar({}, [] { return json(nullptr); }); }
    bool boolean(bool v) { return scalar({}, [v] { return json(v); }); }
    // The parser sends whole numbers here only when they carry a minus sign, so they do not count
    // as an index.
    bool number_integer(json::number_integer_t v) {
        return scalar({true, static_cast<double>(v)}, [v] { return json(v); });
    }
    bool number_unsigned(json::number_unsigned_t v) {
        return scalar({true, static_cast<double>(v), true, static_cast<std::uint32_t>(v)}, [v] { return json(v); });
    }
    // Even 3.0 arrives here as a float, so in an index list it is stored as kBadIndex.
    bool number_float(json::number_float_t v, const std::string&) {
        return scalar({true, v}, [v] { return json(v); });
    }
    bool string(std::string& v) { return scalar({}, [&v] { return json(std::move(v)); }); }
    bool binary(json::binary_t& v) { return scalar({}, [&v] { return json(std::move(v)); }); }
    bool start_object(std::size_t) { return open(false); }
    bool start_array(std::size_t) { return open(true); }
    bool end_object() { return close(); }
    bool end_array() { return close(); }
    bool key(std::string& k) {
        if (!m_frames.empty()) {
            m_frames.back().key = std::move(k);
        }
        return true;
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) { return false; }

private:
    enum class Kind { Root, Rest, Column, Row, Submeshes, Indices, Skip };
    struct Frame {
        Kind kind;
        json* node = nullptr;         // Root, Rest: the container being filled
        MeshColumn* column = nullptr; // Column, Row
        std::string key;              // Root, Rest: the key of the next value
        std::size_t count = 0;        // Row: entries so far
    };

    MeshColumn* columnNamed(const std::string& key) {
        if (key == "vertices") return &m_doc.vertices;
        if (key == "normals") return &m_doc.normals;
        if (key == "uvs") return &m_doc.uvs;
        if (key == "colors") return &m_doc.colors;
        return nullptr;
    }

    static void addFallback(MeshColumn& c) { c.values.insert(c.values.end(), c.fallback.begin(), c.fallback.end()); }

    // open() keeps a pointer to the returned value; it stays valid because the parent gets no
    // further entry until that child is closed.
    json& insert(Frame& f, json value) {
        if (f.node->is_array()) {
            f.node->push_back(std::move(value));
            return f.node->back();
        }
        return (*f.node)[f.key] = std::move(value);
    }

    // A geometry key's value starts (again: the later of two keys wins); `next` is the frame for
    // its entries. False for other keys.
    bool startGeometry(const std::string& key, bool isList, Frame& next) {
        if (MeshColumn* c = columnNamed(key)) {
            c->present = true;
            c->list = isList;
            c->values.clear();
            next = {isList ? Kind::Column : Kind::Skip, nullptr, c};
            return true;
        }
        if (key == "submeshes") {
            m_doc.hasSubmeshes = isList;
            m_doc.submeshes.clear();
            next.kind = isList ? Kind::Submeshes : Kind::Skip;
            return true;
        }
        return false;
    }

    // make is called only where the value is kept as JSON, so the numbers of a big geometry list
    // never become JSON values.
    template <class Make>
    bool scalar(const Scalar& s, Make make) {
        if (m_frames.empty()) {
            return false; // the top level must be an object
        }
        Frame& f = m_frames.back();
        switch (f.kind) {
        case Kind::Root:
            if (Frame ignored{Kind::Skip}; !startGeometry(f.key, false, ignored)) {
                insert(f, make());
            }
            break;
        case Kind::Rest: insert(f, make()); break;
        // A plain value in place of a row still takes up one row, so later rows keep their vertex
        // number.
        case Kind::Column: addFallback(*f.column); break;
        case Kind::Row:
            // Extra entries are counted but not stored: m_row has room for four floats, the width
            // of the widest column.
            if (f.count < static_cast<std::size_t>(f.column->width)) {
                m_row[f.count] = s.isNumber ? static_cast<float>(s.number) : 0.0f;
            }
            ++f.count;
            break;
        case Kind::Submeshes: m_doc.submeshes.emplace_back(); break;
        case Kind::Indices: m_doc.submeshes.back().push_back(s.isIndex ? s.index : kBadIndex); break;
        case Kind::Skip: break;
        }
        return true;
    }

    bool open(bool isArray) {
        if (m_frames.empty()) {
            if (isArray || m_rootDone) {
                return false;
            }
            m_frames.push_back({Kind::Root, &m_doc.rest});
            return true;
        }
        Frame& f = m_frames.back();
        Frame next{Kind::Skip};
        switch (f.kind) {
        case Kind::Root:
            if (startGeometry(f.key, isArray, next)) {
                break;
            }
            [[fallthrough]];
        case Kind::Rest: next = {Kind::Rest, &insert(f, isArray ? json::array() : json::object())}; break;
        case Kind::Column:
            if (isArray) {
                next = {Kind::Row, nullptr, f.column};
            } else {
                addFallback(*f.column);
            }
            break;
        case Kind::Row:
            // Adds one zero entry; the Skip frame pushed below then swallows whatever is nested
            // inside.
            scalar({}, [] { return json(); }); // a list or object inside a row counts as a non-number
            break;
        case Kind::Submeshes:
            m_doc.submeshes.emplace_back();
            next.kind = isArray ? Kind::Indices : Kind::Skip;
            break;
        // One nested value stands for one bad index, which keeps the following indices in their
        // groups of three.
        case Kind::Indices: m_doc.submeshes.back().push_back(kBadIndex); break;
        case Kind::Skip: break;
        }
        m_frames.push_back(std::move(next));
        return true;
    }

    bool close() {
        if (m_frames.empty()) {
            return false;
        }
        const Frame& f = m_frames.back();
        if (f.kind == Kind::Row) {
            MeshColumn& c = *f.column;
            // With width 3, [1, 2, 3, 4] stores 1, 2, 3, while [1, 2] stores the fallback. A count
            // of at least width also means that m_row holds nothing left over from an earlier row.
            if (f.count >= static_cast<std::size_t>(c.width)) {
                c.values.insert(c.values.end(), m_row, m_row + c.width);
            } else {
                addFallback(c);
            }
        }
        // Inner closes set this to false, but the root frame is popped last, so it ends up true
        // for a complete object.
        m_rootDone = f.kind == Kind::Root;
        m_frames.pop_back();
        return true;
    }

    MeshDocument& m_doc;
    std::vector<Frame> m_frames;
    float m_row[4] = {};
    bool m_rootDone = false;
};

} // namespace

std::optional<MeshDocument> MeshDocument::parse(std::string_view text) {
    MeshDocument doc;
    Reader reader(doc);
    // A false from an event handler stops the parse, so a top-level list or a bare number yields
    // nothing, just like broken text.
    if (!json::sax_parse(text.begin(), text.end(), &reader) || !reader.complete()) {
        return std::nullopt;
    }
    return doc;
}

} // namespace engine
