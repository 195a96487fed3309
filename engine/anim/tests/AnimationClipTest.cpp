/*
 * Checks how AnimationClip turns JSON curves into values over time, mostly with small clips
 * written inline and parsed by clipOf. Results are read through sample, whose first argument is
 * the curve's index in the order of the JSON, counting only the curves that were kept. The last
 * test works on authored clips instead, and covers loading by name, caching and refused names.
 */
#include "engine/anim/AnimationClip.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/MathUtil.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

using engine::AnimationClip;
using nlohmann::json;

namespace {

// Malformed text makes json::parse throw, so a typo in a test's JSON shows up as an exception and
// not as a clip with missing curves.
std::shared_ptr<const AnimationClip> clipOf(const char* text) {
    return AnimationClip::fromJson(json::parse(text), "test");
}

glm::vec3 vec(const engine::AnimValue& v) { return glm::vec3(v); }

TEST(AnimationClipTest, LinearAndStepCurvesGiveKnownValuesAtKnownTimes) {
    const auto clip = clipOf(R"({"loop": false, "curves": [
        {"path": "Body", "property": "localPosition", "interpolation": "linear",
         "keys": [[0, 0,0,0], [1, 2,0,-4]]},
        {"path": "Body", "property": "localScale", "interpolation": "step",
         "keys": [[0, 1,1,1], [0.5, 2,2,2]]}]})");
    ASSERT_EQ(clip->curves().size(), 2u);
    // The JSON gives no length, so it comes from the latest key of all curves: 1 from the
    // position, not 0.5 from the scale.
    EXPECT_FLOAT_EQ(clip->length(), 1.0f);
    struct Case {
        float time;
        glm::vec3 position;
        float scale;
    };
    // At 0.25 the linear position is a quarter of the way to (2, 0, -4), so x is 0.5 and z is -1.
    // The stepped scale stays 1 until 0.5 and already reads 2 exactly on that key. Times before
    // the first key hold its value.
    const Case cases[] = {
        {-1.0f, {0, 0, 0}, 1.0f}, {0.0f, {0, 0, 0}, 1.0f},  {0.25f, {0.5f, 0, -1}, 1.0f},
        {0.5f, {1, 0, -2}, 2.0f}, {1.0f, {2, 0, -4}, 2.0f}, {3.0f, {2, 0, -4}, 2.0f}, // held at the end
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.time);
        const glm::vec3 p = vec(clip->sample(0, c.time));
        EXPECT_NEAR(p.x, c.position.x, 1e-5f);
        EXPECT_NEAR(p.z, c.position.z, 1e-5f);
        EXPECT_FLOAT_EQ(clip->sample(1, c.time).y, c.scale);
    }
}

TEST(AnimationClipTest, LoopingClipsWrapTime) {
    // Interpolation is set once for the clip and applies to the curve, which names none. The value
    // rises to 1 at 0.5 and falls back, so 1.25 wraps to 0.25 and 7.5 to the peak, while -0.25
    // wraps to 0.75, half-way down.
    const auto clip = clipOf(R"({"loop": true, "length": 1, "interpolation": "linear", "curves": [
        {"path": "", "property": "localPosition", "keys": [[0, 0,0,0], [0.5, 0,1,0], [1, 0,0,0]]}]})");
    EXPECT_NEAR(clip->sample(0, 0.25f).y, 0.5f, 1e-5f);
    EXPECT_NEAR(clip->sample(0, 1.25f).y, 0.5f, 1e-5f);
    EXPECT_NEAR(clip->sample(0, 7.5f).y, 1.0f, 1e-5f);
    EXPECT_NEAR(clip->sample(0, -0.25f).y, 0.5f, 1e-5f);
}

TEST(AnimationClipTest, SmoothCurvesPassThroughKeysWithoutOvershoot) {
    // No interpolation is named, so this exercises the default mode.
    const auto clip = clipOf(R"({"loop": false, "curves": [
        {"path": "", "property": "localScale",
         "keys": [[0, 1,1,1], [0.1, 1.3,0.7,1.3], [0.3, 0.9,1.2,0.9], [0.5, 1,1,1]]}]})");
    EXPECT_NEAR(clip->sample(0, 0.1f).y, 0.7f, 1e-5f);
    EXPECT_NEAR(clip->sample(0, 0.3f).y, 1.2f, 1e-5f);
    float previous = clip->sample(0, 0.1f).y;
    for (float t = 0.1f; t <= 0.3f; t += 0.01f) {
        const float y = clip->sample(0, t).y;
        EXPECT_GE(y, 0.7f - 1e-5f);
        EXPECT_LE(y, 1.2f + 1e-5f);
        EXPECT_GE(y, previous - 1e-5f) << "rises steadily between a dip and a peak";
        previous = y;
    }
    // Eased, not linear: a quarter of the way the value has moved less than a quarter.
    const float quarter = clip->sample(0, 0.15f).y;
    // Time 0.15 is a quarter of the way from 0.1 to 0.3, and the whole rise is 0.5, so a straight
    // line would have climbed 0.125.
    EXPECT_LT(quarter - 0.7f, 0.25f * 0.5f);
}

TEST(AnimationClipTest, EulerKeysMayWindAFullTurnAndQuaternionKeysSlerp) {
    // Euler keys are blended as plain degrees, so 0 to 360 passes through 90 at 0.25; as
    // quaternions both ends would be the same rotation. Quaternion keys list w first after the
    // time, which makes the second Head key 90 degrees about y.
    const auto clip = clipOf(R"({"loop": true, "length": 1, "interpolation": "linear", "curves": [
        {"path": "", "property": "localEulerAngles", "keys": [[0, 0,0,0], [1, 0,360,0]]},
        {"path": "Head", "property": "localRotation", "keys": [[0, 1,0,0,0], [1, 0.70710678,0,0.70710678,0]]}]})");
    // A quarter of the turn: forward has become right (positive turns are clockwise from above).
    const glm::vec3 forward = engine::toQuat(clip->sample(0, 0.25f)) * glm::vec3(0, 0, 1);
    EXPECT_NEAR(forward.x, 1.0f, 1e-4f);
    EXPECT_NEAR(forward.z, 0.0f, 1e-4f);
    const glm::vec3 back = engine::toQuat(clip->sample(0, 0.5f)) * glm::vec3(0, 0, 1);
    EXPECT_NEAR(back.z, -1.0f, 1e-4f);
    // Half-way between identity and 90 degrees about y is 45 degrees.
    const glm::quat half = engine::toQuat(clip->sample(1, 0.5f));
    EXPECT_NEAR(engine::angleBetween(half, glm::quat(1, 0, 0, 0)), 45.0f, 0.05f);
}

TEST(AnimationClipTest, BadCurvesAreReportedAndLeftOut) {
    engine::log::LogCapture capture;
    const auto clip = clipOf(R"({"loop": false, "curves": [
        {"path": "", "property": "colour", "keys": [[0, 1,1,1]]},
        {"path": "", "property": "localPosition", "keys": [[0, 1,1]]},
        {"path": "", "property": "localPosition", "keys": []},
        {"path": "", "property": "localPosition", "interpolation": "bouncy", "keys": [[0, 1,1,1]]},
        {"path": "", "property": "localRotation", "keys": [[0, 0,0,0,0]]},
        {"path": "Ok", "property": "localScale", "keys": [[0.5, 2,2,2], [0, 1,1,1]]}]})");
    // The four errors are the unknown property, the key with too few numbers, the empty key list
    // and the unknown interpolation. The last two curves remain and take indices 0 and 1.
    EXPECT_EQ(capture.count(engine::log::Level::Error), 4);
    ASSERT_EQ(clip->curves().size(), 2u);
    // A zero quaternion becomes no rotation; unsorted keys are sorted.
    EXPECT_EQ(engine::toQuat(clip->sample(0, 0.0f)), glm::quat(1, 0, 0, 0));
    EXPECT_FLOAT_EQ(clip->sample(1, 0.0f).x, 1.0f);
    EXPECT_FLOAT_EQ(clip->sample(1, 0.5f).x, 2.0f);
}

TEST(AnimationClipTest, LoadsAuthoredClipsByNameOnceAndRefusesEscapingNames) {
    engine::Engine eng(engine::Engine::Config{BUMPBALL_ASSETS_DIR});
    const auto bump = AnimationClip::load("Character/Bump");
    ASSERT_NE(bump, nullptr);
    // Compares pointers, so a second load that parsed an equal clip would fail.
    EXPECT_EQ(bump, AnimationClip::load("Character/Bump")) << "cached";
    EXPECT_FALSE(bump->isLooping());
    EXPECT_NEAR(bump->sample(0, 0.08f).y, 0.7f, 1e-5f) << "squashed at the hit";
    EXPECT_NEAR(bump->sample(0, 0.5f).y, 1.0f, 1e-5f) << "back to round at the end";

    // Capturing starts after the good loads. Both attempts must return null, yet only the first
    // may log.
    engine::log::LogCapture capture;
    EXPECT_EQ(AnimationClip::load("Character/NoSuchClip"), nullptr);
    EXPECT_EQ(AnimationClip::load("Character/NoSuchClip"), nullptr);
    EXPECT_EQ(capture.count("NoSuchClip"), 1) << "reported once";
    // One name climbs out with dots and the other is absolute; both must give null. The message
    // check is met by either of them.
    EXPECT_EQ(AnimationClip::load("../../etc/passwd"), nullptr);
    EXPECT_EQ(AnimationClip::load("/etc/passwd"), nullptr);
    EXPECT_TRUE(capture.contains("not a valid resource name"));
}

} // namespace
