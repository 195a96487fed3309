/*
 * Overwrites the whole local position on each update, so offsets set elsewhere are lost.
 */
#include "presentation/CameraAdjust.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Transform.h"

BB_REGISTER_COMPONENT(CameraAdjust)

void CameraAdjust::update() { transform().setLocalPosition(blendForScreen()); }
