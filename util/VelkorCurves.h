#pragma once
// The named curves of the game, authored in the resource template "VelkorCurveResources" and
// loaded on first use.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "util/AnimationCurve.h"
#include "util/VelkorCurveObject.h"

#include <cstdint>
#include <vector>

class VelkorCurves : public engine::Component {
public:
    static constexpr const char* pathToCurveData = "VelkorCurveResources";

    // Index into curveData; the numbers are fixed.
    enum class VelkorCurve : std::int32_t {
        slamIn = 0,               // pop-up effect texts
        letterBounce = 1,
        punchCurve = 2,
        controllerAttenttion = 3,
        powerupTween = 4,
        EarnCoinVarianceDistribution = 5,
        scoreSlamIn = 6,          // score display
    };
    static constexpr int CURVE_COUNT = 7;

    // One entry per VelkorCurve value, in order.
    std::vector<engine::Ref<VelkorCurveObject>> curveData;

    // Loads the library if it is not loaded (or was destroyed). False if the resource is missing.
    static bool loadInstance();
    static VelkorCurves* instance() { return s_instance.get(); }
    // The curve (loads the library on demand). A missing library or entry gives a flat curve at
    // 1 and an error line.
    static const AnimationCurve& getCurve(VelkorCurve _curve);

    void onDestroy() override;
    void describe(engine::FieldVisitor& f) override;

private:
    static inline engine::Ref<VelkorCurves> s_instance;
};
