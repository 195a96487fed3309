#pragma once
// Scales its object between two local scales by the screen's aspect ratio each time it is
// enabled: `max` at 4:3 or narrower, `min` at 16:9 or wider.
//
// Scene data: { "type": "ScaleByAspect", "min": [1, 1, 1], "max": [0.8, 0.8, 1] }
#include "presentation/AspectBlend.h"

class ScaleByAspect : public AspectBlend {
public:
    ScaleByAspect() : AspectBlend(glm::vec3(1.0f)) {}

    void onEnable() override;
    std::string_view typeName() const override { return "ScaleByAspect"; }
};
