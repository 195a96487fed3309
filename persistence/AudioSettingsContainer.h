#pragma once
// The two mute switches of the sound options, stored as "sndsetup".
#include "persistence/DataContainer.h"

class AudioSettingsContainer : public DataContainer {
public:
    static constexpr std::string_view CLASS_NAME = "AudioSettingsContainer";

    bool isMutedSFX = false;
    bool isMutedMusic = false;

    std::string_view className() const override { return CLASS_NAME; }
    void visitOwnFields(RecordFields& fields) override {
        fields.field("isMutedSFX", isMutedSFX);
        fields.field("isMutedMusic", isMutedMusic);
    }
};
