/*
 * Two visitors work on a record through `visitFields`, without touching its encoded bytes. One
 * writes a generated value through each reference it is handed; the other only reads and turns
 * fields into text. `fieldsOf` runs the reading visitor and returns its lines, so two records can
 * be compared with `==` and a mismatch shows the field's name.
 */
#pragma once
// Helpers that look at records field by field, independently of the file format.
#include "persistence/DataContainer.h"
#include "persistence/RecordFields.h"

#include <bit>
#include <string>
#include <utility>
#include <vector>

// Gives every field a distinct value unlike its default.
class DistinctValues final : public RecordFields {
public:
    // Follows the parity of the counter shared by all overloads: true at 0, false at 1.
    void field(std::string_view, bool& value) override { value = (m_n++ % 2) == 0; }
    void field(std::string_view, std::int32_t& value) override { value = 1000 + m_n++; }
    // 0.375 is 3/8, exact in binary, so small counts gain no rounding error.
    void field(std::string_view, float& value) override { value = static_cast<float>(m_n++) + 0.375f; }
    void field(std::string_view, StoredDateTime& value) override {
        value = {638'000'000'000'000'000 + m_n++, StoredDateTime::Kind::Utc};
    }
    // The last character takes two bytes in UTF-8, so byte length and character count differ.
    void field(std::string_view, std::string& value) override { value = "text " + std::to_string(m_n++) + " \xC3\xBC"; }
    void field(std::string_view, std::span<std::int32_t> values) override {
        for (auto& v : values) {
            v = 2000 + m_n++;
        }
    }
    // Stays within small enum values, so two enum fields may match; the counter still advances for
    // the fields after it.
    void enumField(std::string_view, std::string_view typeName, std::int32_t& value) override {
        value = typeName == "BooleanAsEnum" ? 1 : 2;
        ++m_n;
    }

private:
    int m_n = 0;
};

// Lists every field as "name=value" in visiting order.
class FieldList final : public RecordFields {
public:
    std::vector<std::string> lines;

    void field(std::string_view name, bool& value) override { add(name, value ? "true" : "false"); }
    void field(std::string_view name, std::int32_t& value) override { add(name, std::to_string(value)); }
    void field(std::string_view name, float& value) override {
        // Prints the bit pattern, so the comparison is exact: 0.0f and -0.0f give different lines.
        add(name, std::to_string(std::bit_cast<std::uint32_t>(value)));
    }
    void field(std::string_view name, StoredDateTime& value) override {
        add(name, std::to_string(value.ticks) + "/" + std::to_string(static_cast<int>(value.kind)));
    }
    void field(std::string_view name, std::string& value) override { add(name, "'" + value + "'"); }
    void field(std::string_view name, std::span<std::int32_t> values) override {
        std::string s;
        for (auto v : values) {
            s += std::to_string(v) + ",";
        }
        add(name, s);
    }
    void enumField(std::string_view name, std::string_view typeName, std::int32_t& value) override {
        add(name, std::string(typeName) + ":" + std::to_string(value));
    }

private:
    void add(std::string_view name, const std::string& value) { lines.push_back(std::string(name) + "=" + value); }
};

inline std::vector<std::string> fieldsOf(DataContainer& record) {
    FieldList list;
    record.visitFields(list);
    return list.lines;
}
