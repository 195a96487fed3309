// Frames rendered off-screen and checked by where things land, with tolerances (no golden images).
#include "engine/core/Engine.h"
#include "engine/core/Find.h"
#include "engine/core/MathUtil.h"
#include "engine/render/Billboard.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteArt.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/TextLayout.h"
#include "engine/render/gl/GpuCache.h"
#include "engine/render/gl/RenderTarget.h"
#include "engine/render/tests/OffscreenGl.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>

using namespace engine;

namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 240;
const Color kSky = colors::fromHex(0x8FD3FF);

class RenderFrame : public ::testing::Test {
protected:
    void SetUp() override {
        m_gl = std::make_unique<rendertest::OffscreenGl>(kWidth, kHeight);
        if (!m_gl->ok()) {
            GTEST_SKIP() << "No GL context for render tests (" << m_gl->error() << ")";
        }
        Screen::setSize(kWidth, kHeight, kWidth, kHeight);
        QualitySettings::setQualityLevel(2);
        m_engine = std::make_unique<Engine>();
        m_renderer = m_engine->addSystem(std::make_unique<RenderSystem>());
        ASSERT_TRUE(m_renderer->ready());
    }
    void TearDown() override {
        m_engine.reset(); // the renderer's GL objects go while the context is still current
        m_gl.reset();
        QualitySettings::setQualityLevel(2);
    }

    Camera* camera(glm::vec3 position, glm::quat rotation = glm::quat(1, 0, 0, 0)) {
        GameObject* o = createObject("Main Camera");
        o->transform().setPosition(position);
        o->transform().setRotation(rotation);
        auto* cam = o->addComponent<Camera>();
        cam->backgroundColor = kSky;
        return cam;
    }
    Light* sun(glm::vec3 eulerDegrees) {
        GameObject* o = createObject("Sun");
        o->transform().setRotation(fromEulerDegrees(eulerDegrees));
        return o->addComponent<Light>();
    }
    MeshRenderer* thing(const std::string& name, std::shared_ptr<Mesh> mesh, Color color, glm::vec3 position,
                        const Shader& shader = Shader::lit()) {
        GameObject* o = createObject(name);
        o->transform().setPosition(position);
        auto* r = o->addComponent<MeshRenderer>();
        r->setMesh(std::move(mesh));
        r->setSharedMaterial(Material::create(shader, name, color));
        return r;
    }
    Image frame() {
        m_engine->runFrame();
        return m_renderer->renderToImage(1);
    }
    // Image rows run top-down; screen points have y up.
    static Color at(const Image& img, glm::vec2 screen) {
        return img.pixel(static_cast<int>(screen.x), img.height() - 1 - static_cast<int>(screen.y));
    }
    static Color areaAt(const Image& img, glm::vec2 screen, int radius) {
        const int x = static_cast<int>(screen.x);
        const int y = img.height() - 1 - static_cast<int>(screen.y);
        return img.average(x - radius, y - radius, x + radius + 1, y + radius + 1);
    }
    static bool near(Color a, Color b, float tolerance = 0.06f) {
        return std::abs(a.r - b.r) < tolerance && std::abs(a.g - b.g) < tolerance && std::abs(a.b - b.b) < tolerance;
    }
    // One frame as the window shows it. After a buffer swap the back buffer holds anything (black
    // here); a repeated frame is not swapped, so the window keeps the last picture.
    Image window() {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        m_engine->runFrame();
        Image back = gl::RenderTarget::read(0, kWidth, kHeight);
        if (!m_renderer->frameRepeated()) {
            m_shown = std::move(back);
        } else {
            EXPECT_LT(back.average(0, 0, kWidth, kHeight).r + back.average(0, 0, kWidth, kHeight).g, 0.01f)
                << "a repeated frame drew";
        }
        return m_shown;
    }
    // A new engine and renderer at `quality`, with a camera looking down on the origin under a sun.
    void freshSceneLookingDown(int quality) {
        QualitySettings::setQualityLevel(quality);
        m_engine = std::make_unique<Engine>();
        m_renderer = m_engine->addSystem(std::make_unique<RenderSystem>());
        camera({0.0f, 6.0f, -8.0f}, lookRotation({0.0f, -0.6f, 0.8f}));
        sun({55.0f, 35.0f, 0.0f});
    }
    // A red ball before a camera under a sun, at each quality level in turn.
    void atBothQualities(const std::function<void(Camera*, MeshRenderer*)>& body) {
        for (const int quality : {QualitySettings::kHigh, QualitySettings::kLow}) {
            SCOPED_TRACE(quality);
            QualitySettings::setQualityLevel(quality);
            Camera* cam = camera({0.0f, 0.0f, -10.0f});
            Light* light = sun({30.0f, 60.0f, 0.0f});
            MeshRenderer* ball = thing("Ball", meshes::sphere(1.5f), colors::fromHex(0xE03030), {0.0f, 0.0f, 0.0f});
            body(cam, ball);
            destroy(&ball->gameObject());
            destroy(&light->gameObject());
            destroy(&cam->gameObject());
            m_engine->runFrame();
        }
    }
    static int differingBytes(const Image& a, const Image& b) {
        int differing = 0;
        for (std::size_t i = 0; i < a.pixels().size() && i < b.pixels().size(); ++i) {
            differing += std::abs(static_cast<int>(a.pixels()[i]) - static_cast<int>(b.pixels()[i])) > 2 ? 1 : 0;
        }
        return differing;
    }
    void save(const Image& img, const std::string& name) {
        std::filesystem::create_directories(BUMPBALL_TEST_TMP);
        img.savePng(std::string(BUMPBALL_TEST_TMP) + "/" + name + ".png");
    }

    std::unique_ptr<rendertest::OffscreenGl> m_gl;
    std::unique_ptr<Engine> m_engine;
    Image m_shown;
    RenderSystem* m_renderer = nullptr;
};

TEST_F(RenderFrame, LitSphereLabelAndSpriteLandWhereTheCameraSays) {
    Camera* cam = camera({0.0f, 0.0f, -10.0f});
    sun({30.0f, 60.0f, 0.0f}); // from above, shining towards +x and +z: lights the sphere's left
    MeshRenderer* ball = thing("Ball", meshes::sphere(1.0f), colors::fromHex(0xFF3B30), {2.0f, 0.5f, 0.0f});
    (void)ball;

    auto& ui = m_renderer->ui();
    TextStyle label;
    label.size = 28;
    label.color = colors::fromHex(0xFFD60A);
    ui.text("GOAL!", glm::vec2(16.0f, 224.0f), label);
    ui.sprite(Rect{16.0f, 16.0f, 64.0f, 64.0f}, "UI-Circle", colors::fromHex(0x34C759));

    const Image img = frame();
    save(img, "sphere-label-sprite");
    ASSERT_EQ(img.width(), kWidth);
    ASSERT_EQ(img.height(), kHeight);

    // Sphere: centred where the camera projects it, red, background around it.
    const glm::vec3 c = cam->worldToScreenPoint({2.0f, 0.5f, 0.0f}, {kWidth, kHeight});
    EXPECT_GT(c.x, kWidth * 0.5f) << "+x must be on the right";
    EXPECT_GT(c.y, kHeight * 0.5f) << "+y must be up";
    const Color centre = areaAt(img, c, 2);
    EXPECT_GT(centre.r, centre.g + 0.3f);
    EXPECT_GT(centre.r, centre.b + 0.3f);
    const float radiusPx = (cam->worldToScreenPoint({3.0f, 0.5f, 0.0f}, {kWidth, kHeight}).x - c.x);
    EXPECT_TRUE(near(at(img, {c.x + radiusPx * 1.3f, c.y}), kSky)) << "just right of the sphere is sky";
    EXPECT_TRUE(near(at(img, {c.x, c.y - radiusPx * 1.3f}), kSky)) << "just below the sphere is sky";
    // Lit from the left: the left flank is brighter than the right one.
    const Color left = areaAt(img, {c.x - radiusPx * 0.6f, c.y}, 1);
    const Color right = areaAt(img, {c.x + radiusPx * 0.6f, c.y}, 1);
    EXPECT_GT(left.r, right.r + 0.08f);

    // Label: yellow pixels inside its measured box, none to its right.
    const glm::vec2 size = TextLayout::measure("GOAL!", label);
    ASSERT_GT(size.x, 40.0f) << "no font drawn: is fonts-comfortaa or fonts-dejavu-core installed?";
    int yellowInside = 0;
    int yellowOutside = 0;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const Color p = img.pixel(x, y);
            const bool yellow = p.r > 0.8f && p.g > 0.7f && p.b < 0.4f;
            const float sy = static_cast<float>(kHeight - 1 - y);
            const bool inBox = x >= 16 && x <= 16 + size.x && sy <= 224.0f && sy >= 224.0f - size.y;
            (inBox ? yellowInside : yellowOutside) += yellow ? 1 : 0;
        }
    }
    EXPECT_GT(yellowInside, 80);
    EXPECT_EQ(yellowOutside, 0);

    // Sprite: green disc at its rectangle's centre, sky in its corner (the circle leaves it clear).
    const Color disc = areaAt(img, {48.0f, 48.0f}, 2);
    EXPECT_GT(disc.g, disc.r + 0.3f);
    EXPECT_TRUE(near(at(img, {18.0f, 18.0f}), kSky));
}

// Low quality lights at the corners and most materials have no picture: a textured card must
// still show its picture, an untextured ball its colour lit from the sun's side, at both levels.
TEST_F(RenderFrame, TexturedAndPlainMeshesAtBothQualities) {
    Image stripes(4, 1, colors::white);
    stripes.setPixel(0, 0, {1, 0, 0, 1});
    stripes.setPixel(1, 0, {1, 0, 0, 1});
    stripes.setPixel(2, 0, {0, 0, 1, 1});
    stripes.setPixel(3, 0, {0, 0, 1, 1});
    const auto picture = Texture::create(std::move(stripes), "stripes", TextureFilter::Nearest);
    atBothQualities([&](Camera* cam, MeshRenderer* ball) {
        ball->transform().setPosition({2.0f, 0.0f, 0.0f});
        MeshRenderer* card = thing("Card", meshes::quad(3.0f, 3.0f), colors::white, {-2.0f, 0.0f, 0.0f});
        card->sharedMaterial()->setMainTexture(picture);
        const Image img = frame();
        save(img, "textured-and-plain-" + std::to_string(QualitySettings::qualityLevel()));
        const auto screen = [&](glm::vec3 p) { return glm::vec2(cam->worldToScreenPoint(p, {kWidth, kHeight})); };
        const Color left = areaAt(img, screen({-2.8f, 0.0f, 0.0f}), 1);
        const Color right = areaAt(img, screen({-1.2f, 0.0f, 0.0f}), 1);
        EXPECT_GT(left.r, left.b + 0.3f) << "the red half of the picture";
        EXPECT_GT(right.b, right.r + 0.3f) << "the blue half";
        const Color lit = areaAt(img, screen({1.4f, 0.0f, -0.8f}), 1);
        const Color away = areaAt(img, screen({2.6f, 0.0f, -0.8f}), 1);
        EXPECT_GT(lit.r, lit.g + 0.3f) << "the ball keeps its red";
        EXPECT_GT(lit.r, away.r + 0.08f) << "lit from the left";
        destroy(&card->gameObject());
    });
}

TEST_F(RenderFrame, PositiveTurnAboutYIsClockwiseSeenFromAbove) {
    // Camera high above, looking down, screen-up = world +z (forward).
    Camera* cam = camera({0.0f, 12.0f, 0.0f}, lookRotation({0.0f, -1.0f, 0.0f}, {0.0f, 0.0f, 1.0f}));
    sun({50.0f, 30.0f, 0.0f});
    GameObject* pivot = createObject("Pivot");
    GameObject* marker = createObject("Marker", &pivot->transform());
    marker->transform().setLocalPosition({0.0f, 0.0f, 3.0f}); // pivot's forward
    auto* r = marker->addComponent<MeshRenderer>();
    r->setMesh(meshes::box(glm::vec3(1.5f)));
    r->setSharedMaterial(Material::create(Shader::unlit(), "Marker", colors::fromHex(0xFF2D55)));

    auto markerSide = [&](const Image& img) {
        // Where is the marker's colour: sum of pink pixels per half.
        glm::vec2 sum(0.0f);
        int n = 0;
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                const Color p = img.pixel(x, y);
                if (p.r > 0.8f && p.g < 0.4f && p.b > 0.2f && p.b < 0.5f) {
                    sum += glm::vec2(x, kHeight - 1 - y);
                    ++n;
                }
            }
        }
        EXPECT_GT(n, 30);
        return n > 0 ? sum / static_cast<float>(n) : glm::vec2(-1.0f);
    };
    const glm::vec2 mid(kWidth * 0.5f, kHeight * 0.5f);

    const glm::vec2 before = markerSide(frame());
    EXPECT_NEAR(before.x, mid.x, 4.0f);
    EXPECT_GT(before.y, mid.y + 20.0f) << "forward (+z) is up on a north-up map";

    pivot->transform().setRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0.0f, 1.0f, 0.0f)));
    const Image turned = frame();
    save(turned, "turned-90");
    const glm::vec2 after = markerSide(turned);
    EXPECT_GT(after.x, mid.x + 20.0f) << "+90 about y turns forward to the right: clockwise from above";
    EXPECT_NEAR(after.y, mid.y, 4.0f);
    const glm::vec3 projected = cam->worldToScreenPoint(marker->transform().position(), {kWidth, kHeight});
    EXPECT_NEAR(after.x, projected.x, 3.0f);
    EXPECT_NEAR(after.y, projected.y, 3.0f);
}

TEST_F(RenderFrame, ShadowsDarkenTheGroundOnHighQualityOnly) {
    Camera* cam = camera({0.0f, 6.0f, -8.0f}, lookRotation({0.0f, -0.6f, 0.8f}));
    sun({90.0f, 0.0f, 0.0f}); // straight down: the shadow sits right under the ball
    thing("Ground", meshes::plane(20.0f, 20.0f), colors::fromHex(0x6FCF5B), {0.0f, 0.0f, 0.0f});
    thing("Ball", meshes::sphere(1.0f), colors::fromHex(0xFFFFFF), {0.0f, 1.5f, 0.0f});
    // Where the ground under the ball shows: just in front of the ball's foot, seen past its edge.
    const glm::vec3 spot = cam->worldToScreenPoint({0.0f, 0.0f, -0.8f}, {kWidth, kHeight});
    const glm::vec3 open = cam->worldToScreenPoint({4.0f, 0.0f, -0.8f}, {kWidth, kHeight});

    QualitySettings::setQualityLevel(2);
    const Image high = frame();
    save(high, "shadow-high");
    QualitySettings::setQualityLevel(1);
    const Image low = frame();

    const Color shadowHigh = areaAt(high, spot, 1);
    const Color openHigh = areaAt(high, open, 1);
    const Color shadowLow = areaAt(low, spot, 1);
    EXPECT_LT(shadowHigh.g, openHigh.g - 0.1f) << "the ball's shadow darkens the grass";
    EXPECT_GT(shadowLow.g, shadowHigh.g + 0.1f) << "low quality draws no shadows";
    EXPECT_TRUE(near(openHigh, areaAt(low, open, 1), 0.05f)) << "away from the shadow both levels agree";
    // Low gave the maps back; high again makes them anew.
    QualitySettings::setQualityLevel(2);
    EXPECT_TRUE(near(areaAt(frame(), spot, 1), shadowHigh, 0.03f)) << "the shadow is back on high";
}

// High quality resolves shadows after the 3D pass from each pixel's depth; pictures larger than
// the screen draw them in the 3D pass. Both must put the shadow in the same place, and a ground
// that takes no shadows stays lit either way.
TEST_F(RenderFrame, ShadowsLandAlikeAfterThePassAndInIt) {
    Camera* cam = camera({0.0f, 6.0f, -8.0f}, lookRotation({0.0f, -0.6f, 0.8f}));
    // Slanted, from behind the ball: its shadow falls towards the camera and to the right.
    const Light* light = sun({60.0f, 150.0f, 0.0f});
    MeshRenderer* ground = thing("Ground", meshes::plane(20.0f, 20.0f), colors::fromHex(0x6FCF5B), {0.0f, 0.0f, 0.0f});
    ground->sharedMaterial()->setFloat("_Glossiness", 0.0f);
    ground->sharedMaterial()->setFloat("_RimPower", 0.0f);
    const glm::vec3 ball(-1.0f, 1.2f, 0.0f);
    thing("Ball", meshes::sphere(1.0f), colors::fromHex(0xFFFFFF), ball);
    // The ball's shadow on the ground, and a point of it half a ball further on, clear of the
    // ball itself as the camera sees it.
    const glm::vec3 d = glm::normalize(light->direction());
    const glm::vec3 centre = ball + d * (ball.y / -d.y);
    const glm::vec3 beyond = centre + glm::normalize(glm::vec3(d.x, 0.0f, d.z)) * 0.6f;
    const glm::vec3 spot = cam->worldToScreenPoint(beyond, {kWidth, kHeight});
    const glm::vec3 open = cam->worldToScreenPoint({3.5f, 0.0f, -1.5f}, {kWidth, kHeight});

    m_engine->runFrame();
    const Image after = m_renderer->renderToImage(1);
    const Image inPass = m_renderer->renderToImage(2);
    save(after, "shadow-after-pass");
    save(inPass, "shadow-in-pass");
    ASSERT_EQ(inPass.width(), kWidth * 2);
    const auto at2 = [&](glm::vec2 p) {
        const int x = static_cast<int>(p.x * 2.0f);
        const int y = inPass.height() - 1 - static_cast<int>(p.y * 2.0f);
        return inPass.average(x - 2, y - 2, x + 3, y + 3);
    };
    const Color shadowAfter = areaAt(after, spot, 1);
    const Color openAfter = areaAt(after, open, 1);
    EXPECT_LT(shadowAfter.g, openAfter.g - 0.1f) << "resolved after the pass";
    EXPECT_LT(at2(spot).g, at2(open).g - 0.1f) << "drawn in the pass";
    EXPECT_TRUE(near(shadowAfter, at2(spot), 0.05f)) << "both ways the shadow is as dark";
    EXPECT_TRUE(near(openAfter, at2(open), 0.05f)) << "and the open ground as bright";

    ground->receiveShadows = false;
    m_engine->runFrame();
    const Image unshadowed = m_renderer->renderToImage(1);
    save(unshadowed, "shadow-not-received");
    const Color bare = areaAt(unshadowed, spot, 1);
    EXPECT_TRUE(near(bare, openAfter, 0.04f)) << "a ground that takes no shadows stays lit: " << bare.g << " vs " << openAfter.g;
}

// Casters that keep still are drawn into the shadow map once and reused: their shadows must
// follow them as soon as they move, and stay right once they settle again.
TEST_F(RenderFrame, ShadowsFollowCastersThatHadKeptStill) {
    Camera* cam = camera({0.0f, 6.0f, -8.0f}, lookRotation({0.0f, -0.6f, 0.8f}));
    sun({90.0f, 0.0f, 0.0f}); // straight down: each shadow sits right under its caster
    MeshRenderer* ground = thing("Ground", meshes::plane(20.0f, 20.0f), colors::fromHex(0x6FCF5B), {0.0f, 0.0f, 0.0f});
    ground->sharedMaterial()->setFloat("_Glossiness", 0.0f);
    ground->sharedMaterial()->setFloat("_RimPower", 0.0f);
    MeshRenderer* post = thing("Post", meshes::sphere(1.0f), colors::white, {-2.5f, 1.5f, 0.0f});
    thing("Ball", meshes::sphere(1.0f), colors::white, {2.5f, 1.5f, 0.0f});
    // The ground just in front of a caster's foot, seen past its edge.
    const auto under = [&](float x) { return cam->worldToScreenPoint({x, 0.0f, -0.8f}, {kWidth, kHeight}); };
    const auto shaded = [&](const Image& img, float x) {
        const Color open = areaAt(img, cam->worldToScreenPoint({0.0f, 0.0f, -0.8f}, {kWidth, kHeight}), 1);
        return areaAt(img, under(x), 1).g < open.g - 0.1f;
    };

    for (int i = 0; i < 6; ++i) {
        m_engine->runFrame(); // long enough for both to count as still
    }
    Image img = m_renderer->renderToImage(1);
    EXPECT_TRUE(shaded(img, -2.5f)) << "the still post's shadow";
    EXPECT_TRUE(shaded(img, 2.5f)) << "the still ball's shadow";

    post->transform().setPosition({-5.0f, 1.5f, 0.0f});
    m_engine->runFrame();
    img = m_renderer->renderToImage(1);
    save(img, "shadow-moved");
    EXPECT_FALSE(shaded(img, -2.5f)) << "no shadow left where the post stood";
    EXPECT_TRUE(shaded(img, -5.0f)) << "its shadow went with it at once";
    EXPECT_TRUE(shaded(img, 2.5f)) << "the ball's shadow stays";

    for (int i = 0; i < 6; ++i) {
        m_engine->runFrame(); // settled again: back in the still map, at its new place
    }
    img = m_renderer->renderToImage(1);
    EXPECT_FALSE(shaded(img, -2.5f));
    EXPECT_TRUE(shaded(img, -5.0f));
    EXPECT_TRUE(shaded(img, 2.5f));

    post->castShadows = false;
    m_engine->runFrame();
    img = m_renderer->renderToImage(1);
    EXPECT_FALSE(shaded(img, -5.0f)) << "a caster that stops casting leaves the still map";
    EXPECT_TRUE(shaded(img, 2.5f));
}

// The window's frames keep the sun's map and draw it again only under the movers. Each moving
// caster is still drawn once a frame, however many parts of the map the movers touch, and the
// picture is the one a whole new map gives.
TEST_F(RenderFrame, AKeptShadowMapDrawsEachMoverOnceAndMatchesAWholeMap) {
    Camera* cam = camera({0.0f, 6.0f, -8.0f}, lookRotation({0.0f, -0.6f, 0.8f}));
    sun({90.0f, 0.0f, 0.0f});
    MeshRenderer* ground = thing("Ground", meshes::plane(20.0f, 20.0f), colors::fromHex(0x6FCF5B), {0.0f, 0.0f, 0.0f});
    ground->sharedMaterial()->setFloat("_Glossiness", 0.0f);
    ground->sharedMaterial()->setFloat("_RimPower", 0.0f);
    // Far apart, so their parts of the map stay apart; big on the screen, so each frame is drawn
    // whole and only the map is kept.
    std::vector<MeshRenderer*> balls;
    for (const float x : {-4.0f, 0.0f, 4.0f}) {
        balls.push_back(thing("Ball", meshes::sphere(1.2f), colors::white, {x, 1.5f, 0.0f}));
    }
    const auto step = [&](int i) {
        for (std::size_t b = 0; b < balls.size(); ++b) {
            const float x = -4.0f + 4.0f * static_cast<float>(b);
            balls[b]->transform().setPosition({x + 0.1f * static_cast<float>(i % 3), 1.5f, 0.3f * static_cast<float>(i % 2)});
        }
        return window();
    };
    for (int i = 0; i < 6; ++i) {
        step(i); // the ground settles into the still map
    }
    const Image shown = step(6);
    const int keptDrawCalls = m_renderer->lastFrameStats().drawCalls;
    EXPECT_EQ(m_renderer->lastFrameStats().redrawnShare, 1.0f);
    const Image whole = m_renderer->renderToImage(1);
    save(shown, "kept-map");
    save(whole, "kept-map-whole");
    EXPECT_EQ(keptDrawCalls, m_renderer->lastFrameStats().drawCalls)
        << "the kept map draws each mover as often as a whole map does";
    EXPECT_LE(differingBytes(shown, whole), 40) << "the kept map against a whole one";
    const auto shaded = [&](const Image& img, float x) {
        const Color open = areaAt(img, cam->worldToScreenPoint({-2.0f, 0.0f, -1.5f}, {kWidth, kHeight}), 1);
        return areaAt(img, cam->worldToScreenPoint({x, 0.0f, -1.0f}, {kWidth, kHeight}), 1).g < open.g - 0.1f;
    };
    for (const float x : {-4.0f, 0.0f, 4.0f}) {
        EXPECT_TRUE(shaded(shown, x)) << "a mover's shadow at " << x;
    }
}

// A big mesh is drawn only in the runs of it that can show: a ground reaching far behind and
// beside the camera sends a part of its triangles, and the picture has no holes.
TEST_F(RenderFrame, BigMeshesSendOnlyTheRunsInView) {
    Camera* cam = camera({0.0f, 2.0f, 0.0f}, lookRotation({0.0f, -0.4f, 1.0f}));
    sun({50.0f, 30.0f, 0.0f});
    const auto ground = meshes::plane(40.0f, 40.0f, 80);
    const std::size_t all = ground->indices(0).size() / 3;
    thing("Ground", ground, colors::fromHex(0x6FCF5B), {0.0f, 0.0f, 0.0f});
    for (const int quality : {QualitySettings::kHigh, QualitySettings::kLow}) {
        SCOPED_TRACE(quality);
        QualitySettings::setQualityLevel(quality);
        cam->transform().setPosition({0.0f, 2.0f, 0.0f});
        const Image img = window();
        const std::size_t sent = m_renderer->lastFrameStats().triangles;
        EXPECT_GT(sent, 0u);
        EXPECT_LT(sent, all * 3 / 4) << "the half behind the camera and the sides stay out";
        int sky = 0;
        for (int y = kHeight * 3 / 4; y < kHeight; ++y) { // image rows run top-down: the bottom quarter
            for (int x = 0; x < kWidth; ++x) {
                sky += near(img.pixel(x, y), kSky, 0.1f) ? 1 : 0;
            }
        }
        EXPECT_EQ(sky, 0) << "the ground near the camera shows whole";
        // From high above all of it is in view, and all of it is sent.
        cam->transform().setPosition({0.0f, 60.0f, -60.0f});
        cam->transform().setRotation(lookRotation({0.0f, -1.0f, 1.0f}));
        window();
        EXPECT_EQ(m_renderer->lastFrameStats().triangles, all);
        cam->transform().setRotation(lookRotation({0.0f, -0.4f, 1.0f}));
    }
}

// Shadow draws belong to the frame that makes a map: on low quality none are counted.
TEST_F(RenderFrame, LowQualityFramesCountNoShadowDraws) {
    camera({0.0f, 6.0f, -8.0f}, lookRotation({0.0f, -0.6f, 0.8f}));
    sun({90.0f, 0.0f, 0.0f});
    thing("Ground", meshes::plane(20.0f, 20.0f), colors::fromHex(0x6FCF5B), {0.0f, 0.0f, 0.0f});
    MeshRenderer* ball = thing("Ball", meshes::sphere(1.0f), colors::white, {0.0f, 1.5f, 0.0f});
    QualitySettings::setQualityLevel(QualitySettings::kHigh);
    for (int i = 0; i < 3; ++i) {
        ball->transform().setPosition({0.1f * static_cast<float>(i), 1.5f, 0.0f});
        window();
    }
    EXPECT_GT(m_renderer->lastFrameStats().shadowCasters, 0);
    QualitySettings::setQualityLevel(QualitySettings::kLow);
    ball->transform().setPosition({0.5f, 1.5f, 0.0f});
    window();
    EXPECT_EQ(m_renderer->lastFrameStats().shadowCasters, 0);
    EXPECT_EQ(m_renderer->lastFrameStats().drawCalls, 2) << "the ground and the ball, nothing else";
}

// A frame in which nothing in the 3D scene changed shows the last picture again (copied, not
// drawn); a move or a new colour shows in the very next frame. Both quality levels.
TEST_F(RenderFrame, IdleFramesShowTheLastPictureAndChangesAtOnce) {
    atBothQualities([&](Camera* cam, MeshRenderer* ball) {
        const auto screenOf = [&](glm::vec3 p) { return cam->worldToScreenPoint(p, {kWidth, kHeight}); };
        const Image drawn = window();
        window(); // unchanged: kept for the frames to come
        window();
        const Image idle = window();
        EXPECT_TRUE(m_renderer->frameRepeated()) << "an idle frame was drawn again";
        ASSERT_EQ(idle.pixels().size(), drawn.pixels().size());
        EXPECT_EQ(differingBytes(idle, drawn), 0) << "an idle frame differs from the drawn one";
        EXPECT_GT(areaAt(idle, screenOf({0.0f, 0.0f, 0.0f}), 2).r, 0.5f) << "the ball is not in the idle frame";

        ball->transform().setPosition({3.0f, 0.0f, 0.0f});
        const Image moved = window();
        EXPECT_TRUE(near(areaAt(moved, screenOf({0.0f, 0.0f, 0.0f}), 2), kSky, 0.1f)) << "the ball's old place";
        EXPECT_GT(areaAt(moved, screenOf({3.0f, 0.0f, 0.0f}), 2).r, 0.5f) << "the ball's new place";

        window();
        window();
        ball->sharedMaterial()->setColor(colors::fromHex(0x3030E0));
        const Image recoloured = window();
        EXPECT_GT(areaAt(recoloured, screenOf({3.0f, 0.0f, 0.0f}), 2).b, 0.5f) << "the new colour";

    });
}

// Over a still scene an unchanged UI repeats the frame; a new label text, a hover colour and a
// dialog popping in or out each show in the very next frame. Both quality levels.
TEST_F(RenderFrame, IdleUiChangesShowAtOnce) {
    atBothQualities([&](Camera* cam, MeshRenderer*) {
        std::string label = "READY";
        Color button = colors::fromHex(0x2040E0);
        bool dialog = false;
        TextStyle style;
        style.size = 28;
        style.color = colors::fromHex(0xFFD60A);
        const auto withUi = [&] {
            auto& ui = m_renderer->ui();
            ui.quad({20.0f, 20.0f, 80.0f, 40.0f}, button);
            ui.text(label, {120.0f, 224.0f}, style);
            if (dialog) {
                ui.setDepth(10);
                ui.quad({160.0f, 40.0f, 140.0f, 100.0f}, colors::white);
                ui.setDepth(0);
            }
            return window();
        };
        // Yellow pixels right of where "GO" ends, in the label's row.
        const auto yellowPastGo = [&](const Image& img) {
            const float from = 120.0f + TextLayout::measure("GO", style).x + 4.0f;
            int count = 0;
            for (int y = 0; y < 60; ++y) {
                for (int x = static_cast<int>(from); x < kWidth; ++x) {
                    const Color p = img.pixel(x, y);
                    count += p.r > 0.8f && p.g > 0.7f && p.b < 0.4f ? 1 : 0;
                }
            }
            return count;
        };
        Image img;
        for (int i = 0; i < 4; ++i) {
            img = withUi();
        }
        EXPECT_TRUE(m_renderer->frameRepeated()) << "an unchanged UI over a still scene was drawn again";
        EXPECT_TRUE(near(at(img, {60.0f, 40.0f}), button));
        EXPECT_GT(yellowPastGo(img), 20) << "the long label";

        button = colors::fromHex(0xE0A020); // hovered
        img = withUi();
        EXPECT_FALSE(m_renderer->frameRepeated());
        EXPECT_TRUE(near(at(img, {60.0f, 40.0f}), button)) << "the hover colour";
        withUi();
        withUi();
        EXPECT_TRUE(m_renderer->frameRepeated());

        label = "GO";
        img = withUi();
        EXPECT_EQ(yellowPastGo(img), 0) << "the new, shorter label";

        withUi();
        dialog = true;
        img = withUi();
        EXPECT_TRUE(near(at(img, {230.0f, 90.0f}), colors::white)) << "the dialog";
        withUi();
        dialog = false;
        img = withUi();
        EXPECT_TRUE(near(at(img, {230.0f, 90.0f}), kSky)) << "the dialog closed";
        EXPECT_GT(areaAt(img, cam->worldToScreenPoint({0.0f, 0.0f, 0.0f}, {kWidth, kHeight}), 2).r, 0.5f);

    });
}

// A mesh read from a file gives up its vertex list once uploaded; the runs partial frames draw
// must not ask for it again (that would read the file again).
TEST_F(RenderFrame, UploadedFileMeshesAreNotReadAgainByPartialFrames) {
    freshSceneLookingDown(QualitySettings::kHigh);
    const auto ground = meshes::plane(20.0f, 20.0f, 60); // big enough to be drawn in runs
    int reads = 0;
    ground->setVertexSource([copy = ground->vertices(), &reads] {
        ++reads;
        return copy;
    });
    thing("Ground", ground, colors::fromHex(0x6FCF5B), {0.0f, 0.0f, 0.0f});
    MeshRenderer* ball = thing("Ball", meshes::sphere(0.4f), colors::fromHex(0xE03030), {-2.0f, 0.8f, 1.5f});
    float share = 1.0f;
    for (int i = 0; i < 8; ++i) {
        ball->transform().setPosition({-2.0f + 0.3f * static_cast<float>(std::max(0, i - 3)), 0.8f, 1.5f});
        window();
        share = m_renderer->lastFrameStats().redrawnShare;
    }
    EXPECT_LT(share, 0.3f) << "the last frames were partial";
    EXPECT_EQ(reads, 0);
    EXPECT_EQ(ground->releaseVertices(), 0u) << "the list was let go at the upload and stayed away";
    EXPECT_EQ(ground->vertexBytesHeld(), 0u);
}

// A picture that can be made again is let go once the driver holds it; an upload later (here
// after a filter change) makes it again from its source and draws the same.
TEST_F(RenderFrame, UploadedPicturesThatCanBeMadeAgainLeaveOnlyTheDriversCopy) {
    freshSceneLookingDown(QualitySettings::kLow);
    Image checks(8, 8, colors::white);
    for (int y = 0; y < 8; ++y) {
        for (int x = (y % 2); x < 8; x += 2) checks.setPixel(x, y, colors::fromHex(0x2040A0));
    }
    const auto texture = Texture::create(checks, "Checks", TextureFilter::Nearest);
    int made = 0;
    texture->setImageSource([checks, &made] {
        ++made;
        return checks;
    });
    thing("Ground", meshes::plane(20.0f, 20.0f), colors::white, {0.0f, 0.0f, 0.0f}, Shader::unlit())
        ->sharedMaterial()
        ->setMainTexture(texture);
    const Image first = frame();
    EXPECT_EQ(texture->imageBytesHeld(), 0u) << "the picture stayed after the upload";
    EXPECT_EQ(texture->width(), 8);
    texture->setFilter(TextureFilter::Nearest); // uploads again
    const Image again = frame();
    EXPECT_EQ(made, 1);
    EXPECT_EQ(differingBytes(first, again), 0);
    EXPECT_EQ(texture->imageBytesHeld(), 0u);
}

// Meshes whose vertices all fit 16-bit indices are drawn with them; a bigger one keeps 32 bits.
// Either way a ground of two halves (two sub-meshes, so the second starts part-way into the
// index buffer) looks the same, in the main pass and the shadow pass.
TEST_F(RenderFrame, SixteenBitIndicesWhereTheyFitAndTheSamePictureEitherWay) {
    struct Case {
        int subdivisions; // of each half: (n + 1)^2 vertices
        GLenum indexType;
    };
    const Case cases[] = {{8, GL_UNSIGNED_SHORT}, {180, GL_UNSIGNED_SHORT}, {181, GL_UNSIGNED_INT}};
    const auto twoHalves = [](int subdivisions) {
        auto ground = std::make_shared<Mesh>("Ground");
        const auto half = meshes::plane(16.0f, 8.0f, subdivisions);
        ground->append(*half, glm::translate(glm::mat4(1.0f), {0.0f, 0.0f, -4.0f}), 0);
        ground->append(*half, glm::translate(glm::mat4(1.0f), {0.0f, 0.0f, 4.0f}), 1);
        return ground;
    };
    for (const int quality : {QualitySettings::kHigh, QualitySettings::kLow}) {
        SCOPED_TRACE(quality);
        QualitySettings::setQualityLevel(quality);
        Camera* cam = camera({0.0f, 9.0f, -9.0f}, lookRotation({0.0f, -0.7f, 0.7f}));
        Light* light = sun({55.0f, 35.0f, 0.0f});
        MeshRenderer* ball = thing("Ball", meshes::sphere(0.8f), colors::fromHex(0xE03030), {0.0f, 0.8f, 0.0f});
        std::vector<Image> pictures;
        for (const Case& c : cases) {
            SCOPED_TRACE(c.subdivisions);
            const auto ground = twoHalves(c.subdivisions);
            gl::GpuCache cache;
            EXPECT_EQ(cache.mesh(ground).indexType, c.indexType);
            MeshRenderer* r = thing("Ground", ground, colors::fromHex(0x6FCF5B), {0.0f, 0.0f, 0.0f});
            r->setSharedMaterial(1, Material::create(Shader::lit(), "Far half", colors::fromHex(0x3050D0)));
            pictures.push_back(frame());
            destroy(&r->gameObject());
        }
        save(pictures.back(), "two-halves-" + std::to_string(quality));
        for (std::size_t i = 1; i < pictures.size(); ++i) {
            EXPECT_LT(differingBytes(pictures[0], pictures[i]), kWidth * kHeight / 100) << cases[i].subdivisions;
        }
        destroy(&ball->gameObject());
        destroy(&light->gameObject());
        destroy(&cam->gameObject());
        m_engine->runFrame();
    }
}

// The point-filter twin of the UI atlas draws exactly as a nearest-filtered atlas of its own
// would, and leaves the sprites drawn after it smooth.
TEST_F(RenderFrame, ThePointFilterTwinDrawsAsAnAtlasOfItsOwnWould) {
    const SpriteAtlas own("UI-Point-Own", SpriteArt::uiSprites(), TextureFilter::Nearest);
    const auto drawWith = [&](const SpriteAtlas* atlas) {
        auto& ui = m_renderer->ui();
        ui.sprite(Rect{10.0f, 10.0f, 200.0f, 200.0f}, "UI-Icon-Check", colors::white, {}, atlas);
        ui.sprite(Rect{220.0f, 20.0f, 90.0f, 90.0f}, "UI-Glow", colors::fromHex(0xFFD60A));
        return frame();
    };
    const Image twin = drawWith(&SpriteAtlas::uiPointFilter());
    const Image separate = drawWith(&own);
    const Image smooth = drawWith(&SpriteAtlas::ui());
    save(twin, "point-filter-twin");
    EXPECT_EQ(differingBytes(twin, separate), 0);
    EXPECT_GT(differingBytes(twin, smooth), 100) << "the twin drew smoothly";
}

// Where only small things move, a frame draws just where they and their shadows were and are,
// and shows the same as a full redraw of that scene; the UI over them changes at once. Larger
// changes draw it all. Both quality levels.
TEST_F(RenderFrame, SmallMoversRedrawOnlyTheirPartAndMatchAFullRedraw) {
    for (const int quality : {QualitySettings::kHigh, QualitySettings::kLow}) {
        SCOPED_TRACE(quality);
        QualitySettings::setQualityLevel(quality);
        m_engine = std::make_unique<Engine>(); // a fresh scene each time
        m_renderer = m_engine->addSystem(std::make_unique<RenderSystem>());
        Camera* cam = camera({0.0f, 6.0f, -8.0f}, lookRotation({0.0f, -0.6f, 0.8f}));
        Light* light = sun({55.0f, 35.0f, 0.0f}); // slanting: shadows fall on the wall behind
        // Fine enough to be drawn in runs, only those under the movers.
        thing("Ground", meshes::plane(20.0f, 20.0f, 60), colors::fromHex(0x6FCF5B), {0.0f, 0.0f, 0.0f});
        MeshRenderer* wall = thing("Wall", meshes::box({8.0f, 2.0f, 0.5f}), colors::fromHex(0xE8E8F0), {0.0f, 1.0f, 3.0f});
        thing("Post", meshes::cylinder(0.4f, 2.0f), colors::fromHex(0x3050E0), {-3.0f, 1.0f, 0.5f});
        MeshRenderer* ball = thing("Ball", meshes::sphere(0.4f), colors::fromHex(0xE03030), {-2.0f, 0.8f, 1.5f});
        MeshRenderer* flag = thing("Flag", meshes::box({0.1f, 0.6f, 0.4f}), colors::fromHex(0xFFD60A), {3.5f, 1.0f, -1.0f});
        Color label = colors::fromHex(0x202020);
        const auto step = [&](int i) {
            ball->transform().setPosition({-2.0f + 0.6f * static_cast<float>(i), 0.8f, 1.5f});
            flag->transform().setRotation(fromEulerDegrees({0.0f, 12.0f * static_cast<float>(i), 0.0f}));
            m_renderer->ui().quad({150.0f, 150.0f, 30.0f, 20.0f}, label);
            return window();
        };
        for (int i = 0; i < 3; ++i) {
            step(0);
        }
        Image shown;
        for (int i = 1; i <= 8; ++i) {
            if (i == 5) {
                label = colors::fromHex(0xF0F0F0);
            }
            shown = step(i);
            const float share = m_renderer->lastFrameStats().redrawnShare;
            EXPECT_GT(share, 0.0f) << "frame " << i << " drew nothing";
            EXPECT_LT(share, 0.3f) << "frame " << i << " drew it all";
        }
        EXPECT_TRUE(near(at(shown, {165.0f, 160.0f}), colors::fromHex(0xF0F0F0))) << "the UI's change";
        const Image full = m_renderer->renderToImage(1);
        save(shown, "partial-" + std::to_string(quality));
        save(full, "partial-full-" + std::to_string(quality));
        EXPECT_LE(differingBytes(shown, full), 40) << "the partly drawn frame against a full one";

        // A moved camera, a turned sun, a large thing moved: all drawn again.
        struct Change {
            const char* what;
            std::function<void()> make;
        };
        const Change changes[] = {
            {"camera", [&] { cam->transform().setPosition({0.2f, 6.0f, -8.0f}); }},
            {"sun", [&] { light->transform().setRotation(fromEulerDegrees({60.0f, 35.0f, 0.0f})); }},
            {"wall", [&] { wall->transform().setPosition({0.0f, 1.0f, -2.0f}); }},
            {"colour", [&] { wall->sharedMaterial()->setColor(colors::fromHex(0xC0C0D0)); }},
        };
        for (const Change& c : changes) {
            SCOPED_TRACE(c.what);
            step(8);
            EXPECT_EQ(m_renderer->lastFrameStats().redrawnShare, 0.0f) << "nothing moved";
            c.make();
            step(8);
            EXPECT_EQ(m_renderer->lastFrameStats().redrawnShare, 1.0f);
        }
        m_engine.reset();
    }
    m_engine = std::make_unique<Engine>();
}

// A round thing with a half-detail copy: low quality always draws the copy, high quality only
// while the thing looks small on the screen.
TEST_F(RenderFrame, HalfDetailCopiesAtLowAndForSmallThingsAtHigh) {
    camera({0.0f, 0.0f, -10.0f});
    std::shared_ptr<Mesh> fine = meshes::sphere(1.0f, 32, 16);
    std::shared_ptr<Mesh> coarse = meshes::sphere(1.0f, 16, 8);
    fine->setLowDetail(coarse);
    const std::size_t fineTriangles = fine->indices(0).size() / 3;
    const std::size_t coarseTriangles = coarse->indices(0).size() / 3;
    ASSERT_GT(fineTriangles, coarseTriangles);
    MeshRenderer* ball = thing("Ball", fine, colors::fromHex(0xE03030), {0.0f, 0.0f, 0.0f});
    const auto drawnTriangles = [&](int quality, glm::vec3 place) {
        QualitySettings::setQualityLevel(quality);
        ball->transform().setPosition(place);
        frame();
        return m_renderer->lastFrameStats().triangles;
    };
    EXPECT_EQ(drawnTriangles(QualitySettings::kHigh, {0.0f, 0.0f, 0.0f}), fineTriangles) << "near, high";
    EXPECT_EQ(drawnTriangles(QualitySettings::kLow, {0.0f, 0.0f, 0.0f}), coarseTriangles) << "near, low";
    EXPECT_EQ(drawnTriangles(QualitySettings::kHigh, {0.0f, 0.0f, 60.0f}), coarseTriangles) << "far, high";
}

// Opaque things go front to back by the far side of their bounds: a wide floor is mostly behind
// what stands on it, though its centre is nearer the camera, so the blocks on its far half are
// drawn first and the floor's hidden pixels fail the depth test instead of being shaded twice.
TEST_F(RenderFrame, EachPixelOfAnOpaqueSceneIsWrittenAboutOnce) {
    QualitySettings::setQualityLevel(QualitySettings::kLow); // the 3D pass straight into the window
    camera({0.0f, 12.0f, -12.0f}, glm::angleAxis(glm::radians(45.0f), glm::vec3(1.0f, 0.0f, 0.0f)));
    sun({50.0f, 30.0f, 0.0f});
    thing("Floor", meshes::box({40.0f, 0.2f, 40.0f}), colors::fromHex(0x3FA34D), {0.0f, -0.1f, 0.0f});
    for (const float x : {-5.0f, 0.0f, 5.0f}) {
        thing("Block", meshes::box({3.0f, 3.0f, 3.0f}), colors::fromHex(0xE03030), {x, 1.5f, 5.0f});
    }
    frame(); // meshes reach the GPU
    GLuint query = 0;
    glGenQueries(1, &query);
    glBeginQuery(GL_SAMPLES_PASSED, query);
    m_engine->runFrame();
    glEndQuery(GL_SAMPLES_PASSED);
    const Image img = m_renderer->renderToImage(1);
    GLuint written = 0;
    glGetQueryObjectuiv(query, GL_QUERY_RESULT, &written);
    glDeleteQueries(1, &query);
    int covered = 0;
    int blocks = 0;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const Color c = img.pixel(x, y);
            covered += near(c, kSky) ? 0 : 1;
            blocks += c.r > 0.4f && c.g < 0.3f ? 1 : 0;
        }
    }
    ASSERT_GT(blocks, kWidth * kHeight / 20) << "the blocks fill a good part of the picture";
    EXPECT_LT(static_cast<int>(written) - covered, blocks / 10) << "covered " << covered << ", written " << written;
}

// High quality smooths the stair steps of a slanted edge; low keeps them hard.
TEST_F(RenderFrame, EdgesAreSmoothOnHighQualityOnly) {
    camera({0.0f, 0.0f, -5.0f})->backgroundColor = colors::black;
    MeshRenderer* plate = thing("Plate", meshes::box({3.0f, 3.0f, 0.1f}), colors::white, {0.0f, 0.0f, 0.0f}, Shader::unlit());
    plate->transform().setRotation(glm::angleAxis(glm::radians(20.0f), glm::vec3(0.0f, 0.0f, 1.0f)));
    // Pixels between black and white on rows crossing the plate's left and right edges.
    const auto blended = [](const Image& img) {
        int count = 0;
        for (int y = kHeight / 2 - 30; y < kHeight / 2 + 30; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                const float v = img.pixel(x, y).g;
                count += v > 0.12f && v < 0.88f ? 1 : 0;
            }
        }
        return count;
    };
    QualitySettings::setQualityLevel(2);
    const Image high = frame();
    save(high, "edges-high");
    QualitySettings::setQualityLevel(1);
    const Image low = frame();
    EXPECT_EQ(blended(low), 0) << "low quality: each pixel is the plate or the background";
    EXPECT_GT(blended(high), 60) << "high quality: the steps along both edges are blended";
    EXPECT_TRUE(near(high.pixel(kWidth / 2, kHeight / 2), colors::white, 0.02f)) << "the plate's middle is untouched";
    EXPECT_TRUE(near(high.pixel(4, 4), colors::black, 0.02f)) << "and so is the background";
}

TEST_F(RenderFrame, ScreenshotAtAMultipleOfTheScreen) {
    camera({0.0f, 0.0f, -5.0f});
    thing("Ball", meshes::sphere(1.0f), colors::fromHex(0x0A84FF), {0.0f, 0.0f, 0.0f});
    m_renderer->ui().quad({0.0f, 0.0f, 32.0f, 32.0f}, colors::fromHex(0xFFCC00));
    m_engine->runFrame();
    const Image big = m_renderer->renderToImage(3);
    ASSERT_EQ(big.width(), kWidth * 3);
    ASSERT_EQ(big.height(), kHeight * 3);
    // The UI quad scales with the picture: 96 px in the corner, not 32.
    const Color corner = big.pixel(80, big.height() - 80);
    EXPECT_GT(corner.r, 0.9f);
    EXPECT_GT(corner.g, 0.7f);
    EXPECT_TRUE(near(big.pixel(110, big.height() - 110), kSky));
    const Color middle = big.pixel(big.width() / 2, big.height() / 2);
    EXPECT_GT(middle.b, middle.r + 0.3f);

    // Through the frame's request: written as a PNG at the end of the render.
    std::filesystem::create_directories(BUMPBALL_TEST_TMP);
    const std::string path = std::string(BUMPBALL_TEST_TMP) + "/shot-2x.png";
    std::filesystem::remove(path);
    m_renderer->captureScreenshot(path, 2);
    m_engine->runFrame();
    const auto loaded = Image::loadPng(path);
    ASSERT_TRUE(loaded.has_value());
    EXPECT_EQ(loaded->width(), kWidth * 2);
    EXPECT_EQ(loaded->height(), kHeight * 2);
}

TEST_F(RenderFrame, PerObjectMaterialCopyLeavesTheSharedOneAlone) {
    camera({0.0f, 0.0f, -8.0f});
    auto shared = Material::create(Shader::unlit(), "Team", colors::fromHex(0xFF0000));
    MeshRenderer* a = thing("A", meshes::box(glm::vec3(1.5f)), colors::white, {-2.0f, 0.0f, 0.0f}, Shader::unlit());
    MeshRenderer* b = thing("B", meshes::box(glm::vec3(1.5f)), colors::white, {2.0f, 0.0f, 0.0f}, Shader::unlit());
    a->setSharedMaterial(shared);
    b->setSharedMaterial(shared);
    b->material()->setColor(colors::fromHex(0x00FF00));
    EXPECT_EQ(b->material(), b->material()) << "one copy per renderer, made once";
    EXPECT_EQ(shared->color(), colors::fromHex(0xFF0000));
    EXPECT_EQ(a->sharedMaterial(), shared);

    const Image img = frame();
    const Color left = img.pixel(kWidth / 2 - 60, kHeight / 2);
    const Color right = img.pixel(kWidth / 2 + 60, kHeight / 2);
    EXPECT_TRUE(near(left, {1, 0, 0, 1})) << "A keeps the shared red";
    EXPECT_TRUE(near(right, {0, 1, 0, 1})) << "B shows its own green";
}

TEST_F(RenderFrame, UiDepthClipAndFills) {
    camera({0.0f, 0.0f, -5.0f});
    auto& ui = m_renderer->ui();
    // Submitted on top first, but lower depth: the blue one must win.
    ui.setDepth(5);
    ui.quad({20.0f, 20.0f, 60.0f, 60.0f}, {0, 0, 1, 1});
    ui.setDepth(1);
    ui.quad({20.0f, 20.0f, 60.0f, 60.0f}, {1, 0, 0, 1});
    // Clipped: only the part inside x < 150 shows.
    ui.setDepth(0);
    ui.pushClip({100.0f, 20.0f, 50.0f, 60.0f});
    ui.quad({100.0f, 20.0f, 100.0f, 60.0f}, {1, 1, 0, 1});
    ui.popClip();
    // Fills: half horizontal, quarter radial (12 to 3 o'clock).
    const Sprite* white = SpriteAtlas::ui().find("UI-White");
    ASSERT_NE(white, nullptr);
    ui.sprite({20.0f, 120.0f, 80.0f, 80.0f}, *white, {0, 1, 0, 1}, {0.5f, FillMethod::Horizontal, false});
    ui.sprite({200.0f, 120.0f, 80.0f, 80.0f}, *white, {1, 0, 1, 1}, {0.25f, FillMethod::Radial360, false});
    const Image img = frame();
    save(img, "ui-depth-clip-fill");

    EXPECT_TRUE(near(at(img, {50, 50}), {0, 0, 1, 1}));
    EXPECT_TRUE(near(at(img, {125, 50}), {1, 1, 0, 1}));
    EXPECT_TRUE(near(at(img, {175, 50}), kSky)) << "clipped away";
    EXPECT_TRUE(near(at(img, {40, 160}), {0, 1, 0, 1}));
    EXPECT_TRUE(near(at(img, {80, 160}), kSky)) << "right half not filled";
    EXPECT_TRUE(near(at(img, {260, 180}), {1, 0, 1, 1})) << "top-right quarter filled";
    EXPECT_TRUE(near(at(img, {220, 180}), kSky)) << "top-left quarter empty";
    EXPECT_TRUE(near(at(img, {260, 140}), kSky)) << "bottom-right quarter empty";
}

// A seat card's stack over a ball in the sun: a see-through slot, its rim, and the card over
// both. What the card hides is not drawn, neither UI nor 3D, and the picture, smoothed edges and
// shadows included, is the one a card a hair short of opaque (which hides nothing) gives.
TEST_F(RenderFrame, UiPanelsHiddenUnderOpaqueOnesAreNotDrawnAndChangeNothing) {
    Camera* cam = camera({0.0f, 0.0f, -5.0f});
    sun({30.0f, 60.0f, 0.0f});
    const Rect card{20.0f, 40.0f, 280.0f, 120.0f};
    // Half under the card's top edge, and the ground it shades.
    const glm::vec3 ballAt = cam->screenToWorldPoint({160.0f, 160.0f, 5.0f}, {kWidth, kHeight});
    thing("Ball", meshes::sphere(0.6f), colors::fromHex(0x3060E0), ballAt);
    thing("Ground", meshes::box({20.0f, 0.2f, 20.0f}), colors::fromHex(0x40A040), ballAt - glm::vec3(0, 0.8f, -1.0f));
    const auto stack = [&](float cardAlpha) {
        auto& ui = m_renderer->ui();
        ui.setDepth(50);
        ui.sprite(card, "UI-Rounded", Color(0.08f, 0.1f, 0.2f, 0.78f));
        ui.setDepth(51);
        ui.sprite(card, "UI-RoundedOutline", Color(0.86f, 0.14f, 0.2f, 0.95f));
        ui.setDepth(52);
        ui.sprite(card, "UI-Rounded", Color(0.86f, 0.14f, 0.2f, cardAlpha));
        ui.setDepth(53);
        ui.sprite(Rect::centered(card.center(), {84.0f, 84.0f}), "UI-Circle", colors::white);
        return ui.build().indices.size();
    };
    const std::size_t drawnOpaque = stack(1.0f);
    const Image opaque = frame();
    const std::size_t drawnAll = stack(254.9f / 255.0f);
    const Image all = frame();
    save(opaque, "ui-hidden-panels");
    EXPECT_LT(drawnOpaque, drawnAll);
    EXPECT_EQ(differingBytes(opaque, all), 0);
    EXPECT_TRUE(near(at(opaque, {40.0f, 100.0f}), {0.86f, 0.14f, 0.2f, 1.0f})) << "the card shows";
}

TEST_F(RenderFrame, TextEffectsSurroundTheLetters) {
    camera({0.0f, 0.0f, -5.0f})->backgroundColor = colors::white;
    TextStyle style;
    style.size = 48;
    style.color = colors::fromHex(0xFFFFFF);
    style.effect = TextEffect::Outline8;
    style.effectDistance = {3.0f, 3.0f};
    style.effectColor = colors::fromHex(0x0000FF);
    style.align = TextAlign::Center;
    style.verticalAlign = TextVAlign::Middle;
    m_renderer->ui().text("O", glm::vec2(160.0f, 120.0f), style);
    const Image img = frame();
    save(img, "text-outline");
    int blue = 0;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const Color p = img.pixel(x, y);
            blue += (p.b > 0.8f && p.r < 0.3f) ? 1 : 0;
        }
    }
    EXPECT_GT(blue, 100) << "the outline shows in its own colour around white letters";
    // The middle of the O is its hole: background white.
    EXPECT_TRUE(near(at(img, {160, 120}), colors::white));
}

} // namespace

namespace {

TEST_F(RenderFrame, BillboardsFaceTheCameraWhereTheirPositionProjects) {
    Camera* cam = camera({0.0f, 2.0f, -8.0f}, lookRotation({0.0f, -0.2f, 1.0f}));
    Shader::setFamily("Bumpball");
    auto mat = Material::create(*Shader::find("Bumpball/Transparent"), "Spark", colors::white);
    mat->setMainTexture(SpriteAtlas::ui().texture());
    Billboard b;
    b.position = {-2.0f, 0.5f, 0.0f};
    b.size = glm::vec2(1.0f);
    b.color = colors::fromHex(0xFF9500);
    b.uv = SpriteAtlas::ui().find("UI-White")->uv;
    m_renderer->drawBillboards(std::span<const Billboard>(&b, 1), mat);
    const Image img = frame();
    const glm::vec3 p = cam->worldToScreenPoint(b.position, {kWidth, kHeight});
    EXPECT_LT(p.x, kWidth * 0.5f);
    const Color c = areaAt(img, p, 2);
    EXPECT_TRUE(near(c, colors::fromHex(0xFF9500), 0.08f));
    // Half a metre to the side of a 1 m quad is outside it.
    const glm::vec3 beside = cam->worldToScreenPoint(b.position + glm::vec3(0.8f, 0.0f, 0.0f), {kWidth, kHeight});
    EXPECT_TRUE(near(at(img, beside), kSky));
}

} // namespace
