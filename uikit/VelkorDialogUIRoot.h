#pragma once
// The one object of a scene under which every dialog window is attached. A scene without one
// shows no dialogs.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}

class VelkorDialogUIRoot : public engine::Component {
public:
    static engine::GameObject* getDialogRoot() { return dialogRoot.get(); }
    static void resetForNewRun() { dialogRoot.reset(); }

    void awake() override;
    void onDestroy() override;
    std::string_view typeName() const override { return "VelkorDialogUIRoot"; }

    static inline engine::Ref<engine::GameObject> dialogRoot;
};
