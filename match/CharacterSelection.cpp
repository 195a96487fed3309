/*
 * Moves the shared index on and copies that entry into currentCharacter; an empty list changes
 * nothing.
 */
#include "match/CharacterSelection.h"

void CharacterSelection::setNext() {
    if (characters.empty()) {
        return;
    }
    index = (index + 1) % static_cast<int>(characters.size());
    currentCharacter = characters[static_cast<std::size_t>(index)];
}
