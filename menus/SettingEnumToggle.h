#pragma once
// An enum switch bound to one switch of the tuning table: it starts on the setting's value and
// writes every change back into it, and into the stored options so the choice is kept.
#include "menus/GenericEnumToggle.h"
#include "physics/OptionSwitches.h"

template <class T, T* Setting>
class SettingEnumToggle : public GenericEnumToggle<T> {
public:
    void onValueChanged() {
        *Setting = this->current();
        OptionSwitches::store();
    }

    void awake() override {
        this->setInitialValue(*Setting);
        this->valueChangedEvent.remove(this, &SettingEnumToggle::onValueChanged);
        this->valueChangedEvent.add(this, &SettingEnumToggle::onValueChanged);
    }
    void onDestroy() override { this->valueChangedEvent.remove(this, &SettingEnumToggle::onValueChanged); }
};
