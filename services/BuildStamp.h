#pragma once
// The commit the game was built from and that commit's date (yyyy-mm-dd), filled in by the build;
// "unknown" and empty outside a git checkout.
struct BuildStamp {
    static const char* commit();
    static const char* commitDate();
};
