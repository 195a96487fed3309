#pragma once
// The version line of the menus: "VER <version> BUILD <build date>".
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <string>

class VelkorBuildInfo;
class VelkorLabel;

class VersionInfoLabel : public engine::Component {
public:
    engine::Ref<VelkorLabel> label;

    static std::string versionText(VelkorBuildInfo& _info);
    // Layout preparation: the label on this object.
    void takeOwnLabel();

    void start() override;
    void describe(engine::FieldVisitor& f) override;
};
