/*
 * Hands a link to the platform and returns its answer; an empty link never gets that far.
 */
#include "services/OpenWindowScript.h"

#include "engine/core/Application.h"
#include "engine/core/ComponentRegistry.h"

BB_REGISTER_COMPONENT(OpenWindowScript)

bool OpenWindowScript::openLink(const std::string& _link) {
    if (_link.empty()) {
        return false;
    }
    return engine::Application::openUrl(_link);
}
