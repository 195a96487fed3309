/*
 * Turns a team id into lower-case text, "none" by default.
 */
#include "match/TeamID.h"

const char* teamName(TeamID _id) {
    switch (_id) {
    case TeamID::red: return "red";
    case TeamID::blue: return "blue";
    case TeamID::none: break;
    }
    return "none";
}
