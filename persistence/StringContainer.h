#pragma once
// A stored text. Nothing in the game keeps one yet; it stores and loads like the other records.
#include "persistence/DataContainer.h"

#include <string>

class StringContainer : public DataContainer {
public:
    static constexpr std::string_view CLASS_NAME = "StringContainer";

    std::string data;

    std::string_view className() const override { return CLASS_NAME; }
    void visitOwnFields(RecordFields& fields) override { fields.field("data", data); }
};
