/*
 * Writes the build's version and date into a label once, when the component starts; later changes
 * to the build info do not reach the label.
 */
#include "services/VersionInfoLabel.h"

#include "services/VelkorBuildInfo.h"
#include "uikit/VelkorLabel.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"

BB_REGISTER_COMPONENT(VersionInfoLabel)

std::string VersionInfoLabel::versionText(VelkorBuildInfo& _info) {
    return "VER " + _info.getVersion() + " BUILD " + _info.getBuildDateString();
}

void VersionInfoLabel::takeOwnLabel() {
    // Without a label on this object, the one already assigned is kept.
    if (VelkorLabel* own = gameObject().getComponent<VelkorLabel>()) {
        label = engine::Ref<VelkorLabel>(own);
    }
}

void VersionInfoLabel::start() {
    if (VelkorLabel* text = label.get()) {
        text->setText(versionText(VelkorBuildInfo::getInstance()));
    }
}

void VersionInfoLabel::describe(engine::FieldVisitor& f) { f.field("label", label); }
