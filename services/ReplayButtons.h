#pragma once
// The replay buttons of the match screen, shown and hidden together, in list order.
#include "services/WatchReplayButton.h"

#include "engine/core/Ref.h"

#include <vector>

class ReplayButtons : public engine::Component {
public:
    std::vector<engine::Ref<WatchReplayButton>> buttons;

    void show();
    void hide();
    void describe(engine::FieldVisitor& f) override;
};
