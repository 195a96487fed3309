#pragma once
// The options screen's three presentation switches, stored as "options" so they are kept from
// one run to the next: the camera follow mode (0 aspect only, 1 follow, 2 follow fully), goal
// animations and the low-detail ball. A new record holds the launch defaults.
#include "persistence/DataContainer.h"

#include <cstdint>

class OptionSwitchesContainer : public DataContainer {
public:
    static constexpr std::string_view CLASS_NAME = "OptionSwitchesContainer";

    std::int32_t cameraFollowMode = 2;
    bool useGoalAnimations = true;
    bool useLowQualityBall = false;

    std::string_view className() const override { return CLASS_NAME; }
    void visitOwnFields(RecordFields& fields) override {
        fields.field("cameraFollowMode", cameraFollowMode);
        fields.field("useGoalAnimations", useGoalAnimations);
        fields.field("useLowQualityBall", useLowQualityBall);
    }
};
