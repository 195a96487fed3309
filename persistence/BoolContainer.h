#pragma once
// A stored flag, such as "TutorialPlayed" or the low-quality setting.
#include "persistence/DataContainer.h"

class BoolContainer : public DataContainer {
public:
    static constexpr std::string_view CLASS_NAME = "BoolContainer";

    bool data = false;

    std::string_view className() const override { return CLASS_NAME; }
    void visitOwnFields(RecordFields& fields) override { fields.field("data", data); }
};
