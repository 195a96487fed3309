/*
 * Publishes its own object as the shared dialog root on waking and withdraws it on destruction.
 */
#include "uikit/VelkorDialogUIRoot.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"

BB_REGISTER_COMPONENT(VelkorDialogUIRoot)

void VelkorDialogUIRoot::awake() { dialogRoot = &gameObject(); }

void VelkorDialogUIRoot::onDestroy() {
    // If another root has taken over since, it stays in place.
    if (dialogRoot.get() == &gameObject()) {
        dialogRoot.reset();
    }
}
