/*
 * Checks how curves are evaluated and read from JSON, then the curve library that the game loads
 * from its assets. Library tests build an engine first, since the lookup loads the library on
 * demand through the engine's asset folder. One of them uses a folder without assets to reach the
 * fallback curve. The slam curves are checked by sampled shape and limits, not by exact keys, so
 * their keys may change within those limits.
 */
#include "util/AnimationCurve.h"
#include "util/VelkorCurves.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <memory>

TEST(AnimationCurve, HermitePiecesMeetTheirKeysAndTangents) {
    const AnimationCurve line = AnimationCurve::linear(0.0f, 2.0f, 2.0f, 6.0f);
    // From (0, 2) to (2, 6) the slope is 2, so time 1 gives 2 + 2 * 1 = 4. Times outside the keys
    // take the value of the nearest end key.
    EXPECT_FLOAT_EQ(line.evaluate(1.0f), 4.0f);
    EXPECT_FLOAT_EQ(line.evaluate(-5.0f), 2.0f); // clamped
    EXPECT_FLOAT_EQ(line.evaluate(9.0f), 6.0f);

    // With level tangents at both ends the piece is 3t² - 2t³, which gives 0.028 at 0.1 and 0.972
    // at 0.9.
    const AnimationCurve ease = AnimationCurve::easeInOut(0.0f, 0.0f, 1.0f, 1.0f);
    EXPECT_FLOAT_EQ(ease.evaluate(0.5f), 0.5f);
    EXPECT_LT(ease.evaluate(0.1f), 0.1f); // slow start
    EXPECT_GT(ease.evaluate(0.9f), 0.9f); // slow end

    // A curve without keys gives 0. With a single key it holds that key's value at any time.
    EXPECT_EQ(AnimationCurve().evaluate(0.3f), 0.0f);
    EXPECT_EQ(AnimationCurve({{0.5f, 3.0f, 0.0f, 0.0f}}).evaluate(9.0f), 3.0f);
}

TEST(AnimationCurve, StepsAndWrapModes) {
    // A key is time, value, in tangent, out tangent. JSON has no number for infinity, so it is
    // written as the text "inf". An infinite tangent turns the piece into a step that holds the
    // left value until the next key.
    AnimationCurve curve = AnimationCurve::fromJson(
        nlohmann::json::parse(R"({"keys": [[0, 0, 0, "inf"], [1, 1, "inf", 0]], "postWrap": "loop"})"), "test");
    EXPECT_EQ(curve.evaluate(0.7f), 0.0f);
    // The last key's own time still belongs to the curve. Wrapping starts only beyond it,
    // otherwise this would give the first value, 0.
    EXPECT_EQ(curve.evaluate(1.0f), 1.0f);
    EXPECT_EQ(curve.evaluate(1.5f), 0.0f); // looped back into the first piece
    curve.postWrap = CurveWrap::PingPong;
    const AnimationCurve line = AnimationCurve::linear(0.0f, 0.0f, 1.0f, 1.0f);
    AnimationCurve bounce = line;
    bounce.postWrap = CurveWrap::PingPong;
    // 1.25 lies 0.25 past the end and is mirrored to 1 - 0.25 = 0.75.
    EXPECT_NEAR(bounce.evaluate(1.25f), 0.75f, 1e-5f);
}

TEST(AnimationCurve, BadJsonGivesWhatCanBeReadAndAWarning) {
    engine::log::LogCapture log;
    // The tangents may be left out, so [0, 1] counts as a key. The text entry and the one-number
    // entry are dropped, which leaves two keys.
    const AnimationCurve curve = AnimationCurve::fromJson(
        nlohmann::json::parse(R"({"keys": [[0, 1], "nonsense", [1, 2, 0, 0], [0.5]]})"), "bad");
    EXPECT_EQ(curve.length(), 2);
    EXPECT_TRUE(log.contains("curve bad"));
    EXPECT_TRUE(AnimationCurve::fromJson(nlohmann::json::array(), "bad").empty());
    // JSON round trip.
    const AnimationCurve back = AnimationCurve::fromJson(curve.toJson(), "again");
    EXPECT_EQ(back.length(), 2);
    EXPECT_FLOAT_EQ(back.evaluate(0.5f), curve.evaluate(0.5f));
}

namespace {
// The test framework makes a new fixture for each test, so each one gets its own engine on the
// project's asset folder.
class CurveLibrary : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Engine::Config config;
        config.assetsRoot = BUMPBALL_ASSETS_DIR;
        eng = std::make_unique<engine::Engine>(config);
    }
    std::unique_ptr<engine::Engine> eng;
};

struct Shape {
    float peak = 0.0f;
    float peakTime = 0.0f;
    bool risesToPeak = true;
};

Shape shapeOf(const AnimationCurve& c) {
    Shape s;
    float last = c.evaluate(0.0f);
    bool peaked = false;
    for (int i = 1; i <= 200; ++i) {
        // 200 steps over 0 to 1 are 0.005 apart, so peakTime is only as fine as that.
        const float t = static_cast<float>(i) / 200.0f;
        const float v = c.evaluate(t);
        // The strict comparison keeps the earliest of equal peaks. A curve that never rises above
        // 0 leaves the peak at 0.
        if (v > s.peak) {
            s.peak = v;
            s.peakTime = t;
        }
        if (!peaked && v < last - 1e-5f) {
            peaked = true;
        }
        if (!peaked && v < last) {
            s.risesToPeak = false;
        }
        last = v;
    }
    return s;
}
} // namespace

TEST_F(CurveLibrary, LoadsOnDemandWithEveryCurve) {
    // This must come before any lookup in the test: it shows that getCurve() itself does the
    // loading.
    EXPECT_EQ(VelkorCurves::instance(), nullptr);
    // The capture is opened before the first lookup, so messages from the load are counted as
    // well.
    engine::log::LogCapture log;
    VelkorCurves::getCurve(VelkorCurves::VelkorCurve::slamIn);
    ASSERT_NE(VelkorCurves::instance(), nullptr);
    EXPECT_EQ(VelkorCurves::instance()->curveData.size(), static_cast<std::size_t>(VelkorCurves::CURVE_COUNT));
    for (int i = 0; i < VelkorCurves::CURVE_COUNT; ++i) {
        // A missing entry would give the flat fallback curve, which is not empty either. The error
        // count after the loop is what tells a real curve from the fallback.
        EXPECT_FALSE(VelkorCurves::getCurve(static_cast<VelkorCurves::VelkorCurve>(i)).empty()) << i;
    }
    EXPECT_EQ(log.count(engine::log::Level::Error), 0);
    EXPECT_EQ(log.count(engine::log::Level::Warning), 0);
}

TEST_F(CurveLibrary, SlamCurvesOvershootThenSettle) {
    for (auto id : {VelkorCurves::VelkorCurve::slamIn, VelkorCurves::VelkorCurve::scoreSlamIn}) {
        const AnimationCurve& c = VelkorCurves::getCurve(id);
        EXPECT_FLOAT_EQ(c.evaluate(0.0f), 0.0f);
        EXPECT_FLOAT_EQ(c.evaluate(1.0f), 1.0f);
        const Shape s = shapeOf(c);
        EXPECT_GT(s.peak, 1.05f);  // overshoots the target
        EXPECT_LT(s.peak, 1.3f);   // but not wildly
        EXPECT_LT(s.peakTime, 0.7f);
        EXPECT_TRUE(s.risesToPeak);
        EXPECT_GT(c.evaluate(0.2f), 0.4f); // a slam starts fast
        EXPECT_NEAR(c.evaluate(0.95f), 1.0f, 0.05f);
    }
}

TEST(CurveLibraryMissing, MissingLibraryGivesAFlatCurveAndAnError) {
    engine::Engine::Config config;
    // The path is joined by string literal concatenation, so the macro has to expand to a literal.
    config.assetsRoot = BUMPBALL_TEST_TMP "/no-assets";
    engine::Engine eng(config);
    // The capture starts after the engine is built, so the errors counted come from the lookup and
    // not from engine start-up.
    engine::log::LogCapture log;
    const AnimationCurve& c = VelkorCurves::getCurve(VelkorCurves::VelkorCurve::scoreSlamIn);
    EXPECT_EQ(c.evaluate(0.3f), 1.0f);
    EXPECT_GT(log.count(engine::log::Level::Error), 0);
}
