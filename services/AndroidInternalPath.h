#pragma once
// The app's internal files folder on Android. The desktop game has none: empty there.
#include <string>

class AndroidInternalPath {
public:
    static std::string getInternalPath();
};
