#pragma once
// The game window of the last run: windowed size, full screen or not, and the display it sat on.
#include "persistence/DataContainer.h"

#include <cstdint>

class WindowSettingsContainer : public DataContainer {
public:
    static constexpr std::string_view CLASS_NAME = "WindowSettingsContainer";

    std::int32_t width = 0; // 0: no window remembered yet
    std::int32_t height = 0;
    bool fullScreen = false;
    std::int32_t display = 0;

    std::string_view className() const override { return CLASS_NAME; }
    void visitOwnFields(RecordFields& fields) override {
        fields.field("width", width);
        fields.field("height", height);
        fields.field("fullScreen", fullScreen);
        fields.field("display", display);
    }
};
