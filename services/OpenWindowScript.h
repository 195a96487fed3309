#pragma once
// Opens a link in the user's browser or store application (no shell in between).
#include "engine/core/Component.h"

#include <string>

class OpenWindowScript : public engine::Component {
public:
    // False for an empty link or one the platform could not open.
    bool openLink(const std::string& _link);
};
