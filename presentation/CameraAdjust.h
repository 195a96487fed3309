#pragma once
// Places its object between two local positions by the screen's aspect ratio, every frame:
// `max` at 4:3 or narrower, `min` at 16:9 or wider.
//
// Scene data: { "type": "CameraAdjust", "min": [0, 30, -20], "max": [0, 34, -23] }
#include "presentation/AspectBlend.h"

class CameraAdjust : public AspectBlend {
public:
    CameraAdjust() : AspectBlend(glm::vec3(0.0f)) {}

    void update() override;
    std::string_view typeName() const override { return "CameraAdjust"; }
};
