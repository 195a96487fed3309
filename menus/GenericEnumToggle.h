/*
 * Keeps a list of enum values and an index into it, and turns the current entry into its declared
 * name or its shown text. An empty list is filled from EnumToggleValues when current() reads it,
 * while a tap on an empty list only logs a warning.
 */
#pragma once
// An enum switch over every value of T: each tap plays the toggle sound and moves to the next
// value, wrapping after the last.
#include "audio/AudioManager.h"
#include "menus/BaseEnumToggle.h"
#include "menus/EnumToggleValues.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

#include <string>
#include <vector>

template <class T>
class GenericEnumToggle : public BaseEnumToggle {
public:
    std::vector<T> values;
    int index = 0;

    T current() {
        if (values.empty()) {
            setValuesFromEnumDefinition();
        }
        // index is not checked here, so code that puts a shorter list in values must also bring
        // index back into range.
        return values[static_cast<std::size_t>(index)];
    }

    // Moves to the value without telling anyone.
    void setInitialValue(T _initialValue) {
        // Calling current() also fills an empty list, so the search below has entries. A value
        // that is not listed leaves index as it was.
        if (current() == _initialValue) {
            return;
        }
        for (int i = static_cast<int>(values.size()) - 1; i >= 0; --i) {
            if (values[static_cast<std::size_t>(i)] == _initialValue) {
                index = i;
                return;
            }
        }
    }

    std::string getCurrentAsString() override { return std::string(entryOf(EnumToggleValues<T>::names)); }
    std::string getCurrentAsText() override { return std::string(entryOf(EnumToggleValues<T>::shown)); }

    void setValuesFromEnumDefinition() {
        values.assign(EnumToggleValues<T>::all.begin(), EnumToggleValues<T>::all.end());
    }

    void UI_toggle() {
        if (values.empty()) {
            engine::log::warning("OptionToggle states not setup: " + gameObject().name());
            return;
        }
        AudioManager::playEffect(AudioID::Toggle);
        // With three values, index 2 gives (2 + 1) % 3 = 0. It moves before the change events so
        // that current() already returns the new value there.
        index = (index + 1) % static_cast<int>(values.size());
        triggerChangeEvents();
    }

private:
    // Finds the value's place in all instead of using index, because values is public and may hold
    // another order or selection. _words must run parallel to all; a value outside it gives an
    // empty text.
    template <class Words>
    std::string_view entryOf(const Words& _words) {
        const T value = current();
        for (std::size_t i = 0; i < EnumToggleValues<T>::all.size(); ++i) {
            if (EnumToggleValues<T>::all[i] == value) {
                return _words[i];
            }
        }
        return {};
    }
};
