// The desktop run: pacing arithmetic, a headless run with no video at all, and an offscreen run
// that saves its last frame.
#include "engine/core/Find.h"
#include "engine/core/Log.h"
#include "engine/core/MathUtil.h"
#include "engine/platform/DesktopRun.h"
#include "engine/platform/FramePacer.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/Image.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

using namespace engine;
using namespace std::chrono_literals;
using Clock = platform::FramePacer::Clock;

// Checks frame pacing, desktop runs and window placement from outside, through return values,
// captured log lines, counters and a saved picture. The run tests share parse, which turns a
// command line into options and fills the caller's DesktopOptions, and then hand both to
// runDesktop. The two offscreen runs draw the scene from buildGreenPitch, and tests that need a GL
// context skip themselves when none can be made. The pacing arithmetic uses fixed time points,
// with a deadline variable that carries state from one delayFor call to the next.
double ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

namespace {

TEST(FramePacing, WaitsOutTheRestOfTheFrameAndForgivesStalls) {
    // Ten seconds past the clock's zero keeps t0 apart from the default deadline, which stands for
    // no frame yet.
    const Clock::time_point t0 = Clock::time_point{} + 10s;
    Clock::time_point deadline{};
    EXPECT_EQ(platform::FramePacer::delayFor(t0, deadline, 60), Clock::duration::zero()) << "first frame starts now";
    // 5 ms into a 60 fps frame: about 11.7 ms left.
    const auto wait = platform::FramePacer::delayFor(t0 + 5ms, deadline, 60);
    EXPECT_NEAR(ms(wait), 1000.0 / 60.0 - 5.0, 0.01);
    // A 200 ms stall: no burst of catch-up frames, the count restarts.
    EXPECT_EQ(platform::FramePacer::delayFor(t0 + 250ms, deadline, 60), Clock::duration::zero());
    // The count restarted at 250 ms, so a 33.3 ms frame with 1 ms gone leaves about 32.3 ms.
    const auto next = platform::FramePacer::delayFor(t0 + 251ms, deadline, 30);
    EXPECT_NEAR(ms(next), 1000.0 / 30.0 - 1.0, 0.01);
    // t0 lies before the deadline the earlier calls left behind, yet a target of 0 still gives no
    // wait.
    EXPECT_EQ(platform::FramePacer::delayFor(t0, deadline, 0), Clock::duration::zero()) << "unpaced";
}

TEST(FramePacing, SceneryOnAnUntouchedScreenRunsAtTheAmbientRate) {
    using P = platform::FramePacer;
    struct Case {
        const char* what;
        int target;
        bool ambient;
        Clock::duration sinceInput;
        int expected;
    };
    // The rate drops only when the change is ambient, input is old enough and the target is above
    // AMBIENT_FPS; each later row breaks one of these. Input 3 s old counts as idle and 1 s does
    // not, so the limit lies between them.
    const Case cases[] = {
        {"only the blimp moved, nobody touched anything for 3 s", 60, true, 3s, P::AMBIENT_FPS},
        {"a key 1 s ago keeps the full rate", 60, true, 1s, 60},
        {"a full redraw keeps the full rate", 60, false, 10s, 60},
        {"a target at or below the ambient rate stays", 30, true, 10s, 30},
        {"unpaced stays unpaced", 0, true, 10s, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(P::rateFor(c.target, c.ambient, c.sinceInput), c.expected) << c.what;
    }
    // A press while waiting ends the wait, and the next frame starts at once.
    P pacer;
    // This first wait gives the pacer a frame to count from, so the 1 fps wait below has nearly a
    // full second left to ask for.
    pacer.wait(60);
    int asked = 0;
    pacer.wait(1, [&](int ms) {
        asked = ms;
        return true;
    });
    EXPECT_GT(asked, 900);
    const auto before = Clock::now();
    // At 1000 fps a frame lasts 1 ms. Had the pacer kept the 1 fps deadline, this call would take
    // almost a second and miss the 500 ms limit.
    pacer.wait(1000, [](int) { return false; });
    EXPECT_LT(ms(Clock::now() - before), 500.0) << "counted from the press, not from the skipped deadline";
}

// Puts the program name in front, since parsing takes argv with its usual first entry. A failed
// parse is recorded with the parser's error text, but the options are still returned and the test
// goes on.
RunOptions parse(std::vector<const char*> args, platform::DesktopOptions& desktop) {
    RunOptions options("bumpball");
    desktop.addTo(options);
    args.insert(args.begin(), "bumpball");
    std::ostringstream out;
    std::ostringstream err;
    const auto result = options.parse(static_cast<int>(args.size()), args.data(), out, err);
    EXPECT_EQ(result.outcome, RunOptions::Outcome::Run) << err.str();
    return options;
}

TEST(DesktopRun, HeadlessNeedsNoVideo) {
    platform::DesktopOptions desktop;
    const RunOptions options = parse({"--headless", "--frames", "5"}, desktop);
    log::LogCapture logs;
    int setups = 0;
    EXPECT_EQ(platform::runDesktop(options, desktop, {}, [&](Engine&) { ++setups; }), 0);
    EXPECT_EQ(setups, 1);
    EXPECT_TRUE(logs.contains("ran 5 frames"));
    EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u) << "headless leaves SDL video alone";
}

// A stand-in for a game's test scene: a green pitch under a camera looking down on it.
void buildGreenPitch() {
    GameObject* camera = createObject("Camera");
    const glm::vec3 eye(0.0f, 13.0f, -12.5f);
    camera->transform().setPosition(eye);
    // The camera aims at the origin: the direction from eye to origin is 0 - eye, hence -eye.
    camera->transform().setRotation(lookRotation(-eye));
    camera->addComponent<Camera>();
    GameObject* pitch = createObject("Pitch");
    auto* renderer = pitch->addComponent<MeshRenderer>();
    renderer->setMesh(meshes::roundedBox({22.0f, 0.4f, 14.0f}, 0.2f, 3));
    renderer->setSharedMaterials({Material::create(Shader::unlit(), "Grass", colors::fromHex(0x3FA34D))});
}

TEST(DesktopRun, OffscreenSavesTheLastFrame) {
    std::filesystem::create_directories(BUMPBALL_TEST_TMP);
    const std::string path = std::string(BUMPBALL_TEST_TMP) + "/offscreen.png";
    // A picture left by an earlier run would satisfy the checks below even if this run saved
    // nothing.
    std::filesystem::remove(path);
    platform::DesktopOptions desktop;
    desktop.buildDemo = buildGreenPitch;
    const RunOptions options =
        parse({"--offscreen", "--demo", "--frames", "3", "--screenshot", path.c_str(), "--screenshot-scale", "2"},
              desktop);
    EXPECT_TRUE(desktop.offscreen);
    EXPECT_EQ(desktop.screenshotScale, 2);
    // Set before the run starts, so that SDL picks its dummy audio driver and needs no sound
    // device.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    log::LogCapture logs;
    const int code = platform::runDesktop(options, desktop, {});
    // Only a failure that logged something about OpenGL counts as a skip; any other non-zero code
    // fails the assertion below.
    if (code != 0 && logs.contains("OpenGL")) {
        GTEST_SKIP() << "no offscreen GL context on this machine";
    }
    ASSERT_EQ(code, 0);
    EXPECT_TRUE(logs.contains("ran 3 frames"));
    const auto img = Image::loadPng(path);
    ASSERT_TRUE(img.has_value());
    // The picture is 1280x720 at the requested scale of 2.
    EXPECT_EQ(img->width(), 2560);
    EXPECT_EQ(img->height(), 1440);
    // The demo pitch is green in the middle of the picture.
    const Color mid = img->average(1180, 760, 1380, 860);
    // 0x3FA34D has green 163/255 = 0.64, red 0.25 and blue 0.30, so the 0.1 margin leaves room for
    // small differences in the rendered colour.
    EXPECT_GT(mid.g, mid.r + 0.1f);
    EXPECT_GT(mid.g, mid.b + 0.1f);
}

TEST(DesktopRun, OffscreenRunsNeitherReadNorWriteTheRememberedWindow) {
    platform::DesktopOptions desktop;
    desktop.buildDemo = buildGreenPitch;
    int loads = 0;
    int saves = 0;
    // Both hooks are supplied and count their calls. The size and full-screen flag returned here
    // differ from the defaults.
    desktop.loadPlacement = [&] {
        ++loads;
        return platform::WindowPlacement{640, 480, true, 0};
    };
    desktop.savePlacement = [&](const platform::WindowPlacement&) { ++saves; };
    const RunOptions options = parse({"--offscreen", "--demo", "--frames", "2"}, desktop);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    log::LogCapture logs;
    const int code = platform::runDesktop(options, desktop, {});
    if (code != 0 && logs.contains("OpenGL")) {
        GTEST_SKIP() << "no offscreen GL context on this machine";
    }
    EXPECT_EQ(loads, 0);
    EXPECT_EQ(saves, 0);
}

TEST(WindowPlacement, AGoneDisplayFallsBackToTheFirstAndFullScreenKeepsTheWindowedSize) {
    // SDL reads the driver name while video starts, so this must come before SDL_InitSubSystem.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    {
        // The inner scope destroys the window before the SDL_QuitSubSystem at the end, because a
        // window must not outlive the video subsystem it came from.
        log::LogCapture logs;
        auto window = platform::Window::create({"Bumpball", 800, 600, true, false, 7});
        if (!window) {
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
            GTEST_SKIP() << "no offscreen GL context on this machine";
        }
        EXPECT_TRUE(logs.contains("display 7 is gone"));
        EXPECT_EQ(window->placement(), (platform::WindowPlacement{800, 600, false, 0}));
        window->setFullScreen(true);
        // The driver may refuse full screen, so the placement is checked only if the switch took
        // effect.
        if (window->fullScreen()) {
            EXPECT_EQ(window->placement(), (platform::WindowPlacement{800, 600, true, 0}));
        }
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

} // namespace
