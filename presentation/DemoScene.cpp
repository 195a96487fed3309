/*
 * Builds a small demo pitch in code and draws a sample HUD over it. DemoScene::build creates the
 * camera, light, arena, four characters and ball, and returns pointers to the camera, characters
 * and ball. The helpers above it make the materials, the stripe texture and the shared character
 * mesh. drawDemoHud is separate: it works from the screen size and the current render system, with
 * the caller choosing how many labels and quads to draw.
 */
#include "presentation/DemoScene.h"

#include "engine/core/Find.h"
#include "engine/core/MathUtil.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"

#include <glm/gtc/matrix_transform.hpp>

#include <string>

using namespace engine;

namespace {
// Used for the goals and bodies as well as the HUD, so both show the same team colours.
const Color kRed = colors::fromHex(0xFF4D5A);
const Color kBlue = colors::fromHex(0x3D8BFF);

std::shared_ptr<Material> lit(const std::string& name, Color c, float gloss = 0.3f) {
    auto m = Material::create(Shader::lit(), name, c);
    m->setFloat("_Glossiness", gloss);
    return m;
}

// Floors: no highlight, no rim.
std::shared_ptr<Material> matte(const std::string& name, Color c) {
    auto m = lit(name, c, 0.0f);
    m->setFloat("_RimPower", 0.0f);
    return m;
}

// The materials are listed in slot order, so their order must match the slots used when the mesh
// was put together.
GameObject* piece(const std::string& name, std::shared_ptr<Mesh> mesh, std::vector<std::shared_ptr<Material>> mats,
                  glm::vec3 position, Transform* parent = nullptr) {
    GameObject* o = createObject(name, parent);
    o->transform().setLocalPosition(position);
    auto* r = o->addComponent<MeshRenderer>();
    r->setMesh(std::move(mesh));
    r->setSharedMaterials(std::move(mats));
    return o;
}

std::shared_ptr<Texture> pitchStripes() {
    Image img(64, 8);
    for (int x = 0; x < 64; ++x) {
        // Columns 0 to 31 get the lighter green and 32 to 63 the darker one, so one image holds
        // one pair of stripes.
        const Color c = (x / 32) % 2 == 0 ? colors::fromHex(0x7BD96A) : colors::fromHex(0x6CCB5D);
        for (int y = 0; y < 8; ++y) {
            img.setPixel(x, y, c);
        }
    }
    return Texture::create(std::move(img), "PitchStripes", TextureFilter::Linear, TextureWrap::Repeat, true);
}

// A round body with a head band (slot 1) and eyes (slot 2), facing +z.
std::shared_ptr<Mesh> characterMesh() {
    // Built on the first call and then shared by every character, so a change to this mesh would
    // show on all of them.
    static std::shared_ptr<Mesh> mesh = [] {
        auto m = std::make_shared<Mesh>("DemoCharacter");
        // Squashed to 0.92 of its height, the 0.75 sphere reaches 0.69 above and below its centre.
        m->append(*meshes::sphere(0.75f, 32, 20), glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, 0.92f, 1.0f)), 0);
        m->append(*meshes::torus(0.66f, 0.11f, 32, 10),
                  glm::translate(glm::mat4(1.0f), glm::vec3(0.0f, 0.36f, 0.0f)), 1);
        for (float side : {-1.0f, 1.0f}) {
            m->append(*meshes::sphere(0.16f, 16, 10),
                      glm::translate(glm::mat4(1.0f), glm::vec3(0.24f * side, 0.12f, 0.66f)), 2);
            // The pupils use slot 3 and sit further forward than the whites, so they poke out
            // instead of being buried.
            m->append(*meshes::sphere(0.08f, 12, 8),
                      glm::translate(glm::mat4(1.0f), glm::vec3(0.25f * side, 0.12f, 0.79f)), 3);
        }
        return m;
    }();
    return mesh;
}
} // namespace

DemoScene DemoScene::build() {
    DemoScene scene;
    GameObject* camObj = createObject("Main Camera");
    const glm::vec3 eye(0.0f, 13.0f, -12.5f);
    camObj->transform().setPosition(eye);
    // From 13 up and 12.5 back, aiming at z 0.6 tilts the view down by about 45 degrees.
    camObj->transform().setRotation(lookRotation(glm::vec3(0.0f, 0.0f, 0.6f) - eye));
    scene.camera = camObj->addComponent<Camera>();
    scene.camera->fieldOfView = 45.0f;
    // Warm sand around the pitch: the clear colour, cheaper than a ground plane under everything.
    scene.camera->backgroundColor = colors::fromHex(0xF4E4C4);

    GameObject* sun = createObject("Sun");
    sun->transform().setRotation(fromEulerDegrees({55.0f, -35.0f, 0.0f}));
    sun->addComponent<Light>();

    auto grass = matte("Pitch", colors::white);
    grass->setMainTexture(pitchStripes());
    // Scale in the first two numbers, offset in the last two: three repeats of the two-band image
    // give six stripes.
    grass->setColor("_MainTex_ST", {3.0f, 1.0f, 0.0f, 0.0f});
    // A box 0.4 high centred at -0.2 has its top at y 0, the ground level the other pieces are
    // placed on.
    GameObject* pitch = piece("Pitch", meshes::roundedBox({22.0f, 0.4f, 14.0f}, 0.2f, 3), {grass}, {0.0f, -0.2f, 0.0f});
    pitch->getComponent<MeshRenderer>()->castShadows = false;
    auto wall = lit("Wall", colors::fromHex(0xFFF7EA), 0.2f);
    // At z 7.3 and 0.6 thick, the wall's inner face lies at 7.0, right on the edge of the 14 deep
    // pitch.
    piece("WallNorth", meshes::roundedBox({23.0f, 0.8f, 0.6f}, 0.28f), {wall}, {0.0f, 0.4f, 7.3f});
    piece("WallSouth", meshes::roundedBox({23.0f, 0.8f, 0.6f}, 0.28f), {wall}, {0.0f, 0.4f, -7.3f});
    for (float side : {-1.0f, 1.0f}) {
        // Each end wall is 5 long around z 4.6, so it starts at 2.1 and leaves the middle open for
        // the goal.
        for (float z : {-4.6f, 4.6f}) {
            piece("WallEnd", meshes::roundedBox({0.6f, 0.8f, 5.0f}, 0.28f), {wall}, {11.3f * side, 0.4f, z});
        }
        // Negative x is the red end, and one material serves all the pieces of a goal.
        auto goalMat = lit("Goal", side < 0 ? kRed : kBlue, 0.5f);
        piece("GoalBack", meshes::roundedBox({0.5f, 1.6f, 4.6f}, 0.22f), {goalMat}, {12.3f * side, 0.8f, 0.0f});
        for (float z : {-2.3f, 2.3f}) {
            piece("GoalPost", meshes::cylinder(0.22f, 1.8f), {goalMat}, {11.3f * side, 0.9f, z});
        }
        // 1.4 deep around x 11.8, the bar reaches from above the posts at 11.3 to the back at
        // 12.3.
        piece("GoalBar", meshes::roundedBox({1.4f, 0.3f, 4.9f}, 0.14f), {goalMat}, {11.8f * side, 1.8f, 0.0f});
    }
    // Bumpers on the pitch corners.
    auto bumper = lit("Bumper", colors::fromHex(0xFFC93C), 0.6f);
    for (float x : {-7.0f, 7.0f}) {
        for (float z : {-4.5f, 4.5f}) {
            piece("Bumper", meshes::cylinder(0.6f, 0.6f), {bumper}, {x, 0.3f, z});
        }
    }

    auto bandNeutral = lit("BandNeutral", colors::fromHex(0xFFFFFF), 0.4f);
    auto eyeWhite = Material::create(Shader::unlit(), "EyeWhite", colors::fromHex(0xFFFFFF));
    auto pupil = lit("Pupil", colors::fromHex(0x222233), 0.9f);
    // A height of 0.7 leaves the 0.69 half-height body just clear of the ground. Even entries, the
    // red players, stand on the red side.
    const glm::vec3 spots[4] = {{-5.0f, 0.7f, -2.0f}, {4.2f, 0.7f, 2.6f}, {-2.4f, 0.7f, 3.0f}, {5.5f, 0.7f, -2.4f}};
    const float turns[4] = {60.0f, -120.0f, 110.0f, -60.0f};
    for (int i = 0; i < 4; ++i) {
        const bool red = i % 2 == 0;
        auto body = lit(red ? "RedBody" : "BlueBody", red ? kRed : kBlue, 0.45f);
        // Characters 0 and 3 wear the neutral band, one in each team; the other two get a darker
        // shade of their team colour.
        auto band = (i == 0 || i == 3) ? bandNeutral : lit("Band", red ? colors::fromHex(0xC81E3A) : colors::fromHex(0x1F5FD6), 0.4f);
        GameObject* c = piece("Character" + std::to_string(i), characterMesh(), {body, band, eyeWhite, pupil}, spots[i]);
        c->transform().setRotation(fromEulerDegrees({0.0f, turns[i], 0.0f}));
        scene.characters.push_back(c);
    }
    scene.ball = piece("Ball", meshes::sphere(0.45f, 32, 18), {lit("Ball", colors::fromHex(0xFFFFFF), 0.7f)},
                       {0.6f, 0.45f, 0.2f});
    return scene;
}

void drawDemoHud(int labels, int quads) {
    RenderSystem* r = RenderSystem::current();
    // Without a current render system there is no draw list, so nothing is drawn.
    if (r == nullptr) {
        return;
    }
    UiDrawList& ui = r->ui();
    const auto w = static_cast<float>(Screen::width());
    const auto h = static_cast<float>(Screen::height());
    // Sizes are written for a screen 720 high. At 1080 the scale is 1.5, so the 260 by 76 panel
    // becomes 390 by 114 pixels.
    const float s = h / 720.0f;

    // Score panel.
    ui.setDepth(0);
    ui.sprite(Rect::centered({w * 0.5f, h - 60.0f * s}, {300.0f * s, 90.0f * s}), "UI-Shadow", {0, 0, 0, 0.5f});
    ui.sprite(Rect::centered({w * 0.5f, h - 56.0f * s}, {260.0f * s, 76.0f * s}), "UI-Rounded",
              colors::fromHex(0xFFFFFF, 0.92f));
    ui.setDepth(1);
    TextStyle score;
    score.size = static_cast<int>(52 * s);
    score.align = TextAlign::Center;
    score.verticalAlign = TextVAlign::Middle;
    score.color = kRed;
    ui.text("2", {w * 0.5f - 70.0f * s, h - 56.0f * s}, score);
    score.color = kBlue;
    ui.text("1", {w * 0.5f + 70.0f * s, h - 56.0f * s}, score);
    score.color = colors::fromHex(0x4A4A5A);
    ui.text("-", {w * 0.5f, h - 56.0f * s}, score);

    // Seat buttons in the corners, and any extra quads the caller wants.
    const Color seatColors[4] = {kRed, kBlue, kRed, kBlue};
    // Corners are in 720-high units, so the width is divided by the scale. At 1920 by 1080 it is
    // 1280, and the right-hand buttons sit at 1190, or 1785 pixels.
    const glm::vec2 corners[4] = {{90.0f, 60.0f}, {w / s - 90.0f, 60.0f}, {90.0f, 720.0f - 60.0f}, {w / s - 90.0f, 720.0f - 60.0f}};
    for (int i = 0; i < quads; ++i) {
        // Quads beyond four go round the corners again, each round shifted by 4 units: quad 9
        // lands on corner 1, shifted by 8.
        const glm::vec2 c = corners[i % 4] * s + glm::vec2(0.0f, static_cast<float>(i / 4) * 4.0f * s);
        // Set again for each quad, because the icon below leaves the depth at 3.
        ui.setDepth(2);
        ui.sprite(Rect::centered(c, glm::vec2(140.0f, 80.0f) * s), "UI-Rounded", seatColors[i % 4]);
        ui.setDepth(3);
        // Quads 0 to 3 show the hand and 4 to 7 the robot, then the pattern repeats.
        ui.sprite(Rect::centered(c, glm::vec2(44.0f) * s), i % 8 < 4 ? "UI-Icon-Hand" : "UI-Icon-Robot",
                  colors::fromHex(0xFFFFFF));
    }

    TextStyle title;
    title.size = static_cast<int>(40 * s);
    title.align = TextAlign::Center;
    title.verticalAlign = TextVAlign::Middle;
    title.gradient = true;
    title.gradientTop = colors::fromHex(0xFFF27A);
    title.gradientBottom = colors::fromHex(0xFFA51F);
    title.effect = TextEffect::Outline8;
    title.effectDistance = glm::vec2(2.5f * s);
    title.effectColor = colors::fromHex(0x7A2E00);
    ui.setDepth(4);
    // The title counts as the first label, so a count of 3 draws it and two small lines.
    if (labels > 0) {
        ui.text("BUMPBALL", {w * 0.5f, 150.0f * s}, title);
    }
    TextStyle small;
    small.size = static_cast<int>(22 * s);
    small.align = TextAlign::Center;
    small.effect = TextEffect::Shadow;
    small.effectColor = {0, 0, 0, 0.45f};
    const char* lines[] = {"Hold to run, let go to spin", "First to 5 wins!", "Red team", "Blue team", "READY?",
                           "Player 1", "Player 2", "Player 3", "Player 4", "Bot"};
    for (int i = 1; i < labels; ++i) {
        const float y = 100.0f - static_cast<float>(i - 1) * 26.0f;
        ui.text(lines[(i - 1) % 10], {w * 0.5f + static_cast<float>((i - 1) / 4) * 300.0f * s - (i > 4 ? 300.0f * s : 0.0f),
                                      (y > 20.0f ? y : 300.0f + y) * s},
                small);
    }
}

