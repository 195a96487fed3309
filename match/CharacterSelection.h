#pragma once
// The character template chosen on the player select screen, by resource path.
#include <string>
#include <vector>

class CharacterSelection {
public:
    CharacterSelection() = delete;

    static inline std::vector<std::string> characters{"Character"};
    static inline int index = 0;
    static inline std::string currentCharacter = "Character";

    // Advances to the next entry (wrapping) and makes it current.
    static void setNext();
};
