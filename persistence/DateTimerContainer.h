#pragma once
// The target moment of a wall-clock timer that survives restarts, and whether it has passed.
#include "persistence/DataContainer.h"
#include "persistence/StoredDateTime.h"

class DateTimerContainer : public DataContainer {
public:
    static constexpr std::string_view CLASS_NAME = "DateTimerContainer";

    StoredDateTime triggerTime; // the zero date: already past
    bool isElapsed = false;

    std::string_view className() const override { return CLASS_NAME; }
    void visitOwnFields(RecordFields& fields) override {
        fields.field("triggerTime", triggerTime);
        fields.field("isElapsed", isElapsed);
    }
};
