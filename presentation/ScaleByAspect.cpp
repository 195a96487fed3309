/*
 * The scale is set only on enabling, not as the screen changes.
 */
#include "presentation/ScaleByAspect.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Transform.h"

BB_REGISTER_COMPONENT(ScaleByAspect)

void ScaleByAspect::onEnable() { transform().setLocalScale(blendForScreen()); }
