// Particles reach the screen as camera-facing quads where the camera says, off-screen.
#include "engine/anim/ParticleSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Find.h"
#include "engine/render/Camera.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/render/tests/OffscreenGl.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

using namespace engine;

namespace {

// Emits one burst of three still puffs, renders a single frame into an offscreen GL context and
// compares two patches of the image. The camera's own projection gives both the spot where the
// particles sit and a mirrored spot that should show bare sky. The test skips itself when no GL
// context can be made.
constexpr int kWidth = 320;
constexpr int kHeight = 240;
const Color kSky = colors::fromHex(0x8FD3FF);

TEST(ParticleDraw, BurstLandsWhereTheCameraProjectsIt) {
    rendertest::OffscreenGl gl(kWidth, kHeight);
    if (!gl.ok()) {
        GTEST_SKIP() << "No GL context for render tests (" << gl.error() << ")";
    }
    Screen::setSize(kWidth, kHeight, kWidth, kHeight);
    // A low level thins bursts, and the count of 3 asserted below needs the full burst.
    QualitySettings::setQualityLevel(2);
    Image img;
    glm::vec3 spot{0.0f};
    glm::vec3 empty{0.0f};
    {
        // The image and the projected points are declared outside this block, so the pixel checks
        // can run after the engine is gone.
        Engine eng;
        RenderSystem* renderer = eng.addSystem(std::make_unique<RenderSystem>());
        ASSERT_TRUE(renderer->ready());
        GameObject* camObject = createObject("Main Camera");
        camObject->transform().setPosition({0.0f, 0.0f, -10.0f});
        auto* cam = camObject->addComponent<Camera>();
        cam->backgroundColor = kSky;

        auto* ps = createObject("Sparks")->addComponent<ParticleSystem>();
        ps->transform().setPosition({2.5f, 1.0f, 0.0f});
        ps->rateOverTime = 0.0f;
        ps->startSpeed = 0.0f;
        ps->startLifetime = 5.0f;
        ps->startSize = 1.5f;
        ps->startColor = colors::fromHex(0xFF2D55);
        ps->shape.type = ParticleShapeType::Point;
        ps->sprite = "FX-Puff";
        ps->bursts = {ParticleBurst{}};
        ps->bursts[0].minCount = ps->bursts[0].maxCount = 3;

        eng.runFrame();
        ASSERT_EQ(ps->particleCount(), 3);
        img = renderer->renderToImage(1);
        spot = cam->worldToScreenPoint({2.5f, 1.0f, 0.0f}, {kWidth, kHeight});
        empty = cam->worldToScreenPoint({-2.5f, 1.0f, 0.0f}, {kWidth, kHeight});
    }
    std::filesystem::create_directories(BUMPBALL_TEST_TMP);
    img.savePng(std::string(BUMPBALL_TEST_TMP) + "/particles.png");

    const auto at = [&](glm::vec3 p) {
        const int x = static_cast<int>(p.x);
        // Projected y counts up from the bottom while image rows count down from the top, so y = 0
        // maps to row 239.
        const int y = img.height() - 1 - static_cast<int>(p.y);
        return img.average(x - 2, y - 2, x + 3, y + 3);
    };
    const Color centre = at(spot);
    // The sky has less red than blue, so red can lead only where the puff was drawn.
    EXPECT_GT(centre.r, centre.b + 0.2f) << "the pink puff covers its spot";
    const Color elsewhere = at(empty);
    EXPECT_NEAR(elsewhere.r, kSky.r, 0.06f) << "and nothing else";
    EXPECT_NEAR(elsewhere.b, kSky.b, 0.06f);
}

} // namespace
