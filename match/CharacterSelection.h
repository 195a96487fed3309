#pragma once
// The character template chosen on the player select screen, by resource path.
#include <string>
#include <vector>

class CharacterSelection {
public:
    CharacterSelection() = delete;

    static inline std::vector<std::string> characters{"Characters/Bumper"};
    static inline int index = 0;
    static inline std::string currentCharacter = "Characters/Bumper";

    // Advances to the next entry (wrapping) and makes it current.
    static void setNext();
};
