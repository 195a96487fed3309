#pragma once
// A stored 32-bit counter, such as the app's start count.
#include "persistence/DataContainer.h"

#include <cstdint>

class IntContainer : public DataContainer {
public:
    static constexpr std::string_view CLASS_NAME = "IntContainer";

    std::int32_t data = 0;

    std::string_view className() const override { return CLASS_NAME; }
    void visitOwnFields(RecordFields& fields) override { fields.field("data", data); }
};
