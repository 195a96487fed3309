#pragma once
// Greys out the replay labels where replays are not supported. Nothing calls it in this game:
// on start and on enable it leaves its looks alone.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <vector>

class BaseDisabled;

class SetLabelDisableIfNoSupport : public engine::Component {
public:
    std::vector<engine::Ref<BaseDisabled>> disabledComponents;

    // Every look disabled (true) or back to normal (false), in list order.
    void disableComponents(bool _disable);

    void describe(engine::FieldVisitor& f) override;
};
