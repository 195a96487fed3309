// Render data without a GL context: meshes, bounds, materials, renderers, fonts and the UI list.
#include "engine/core/Engine.h"
#include "engine/core/Find.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Template.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/Material.h"
#include "engine/render/MeshChunks.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/TextLayout.h"
#include "engine/render/UiDrawList.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>

using namespace engine;

namespace {

// Compares axis by axis, so a failure shows which one is off. Failures are reported from inside
// this helper, which is why loops that call it set a SCOPED_TRACE to tell the cases apart.
void expectVec(glm::vec3 a, glm::vec3 b, float tol = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

// Checks half sizes, the centre and the winding of the shapes made in code, with one table row for
// each shape.
TEST(ProceduralMeshes, SizesMatchTheirParameters) {
    struct Case {
        std::shared_ptr<Mesh> mesh;
        glm::vec3 extents;
    };
    // Extents are half sizes. The capsule's height of 2 includes its caps, hence 1.0 upwards; the
    // torus reaches ring plus tube sideways, 1 + 0.25 = 1.25, but only the tube's 0.25 upwards.
    const Case cases[] = {
        {meshes::sphere(0.5f), {0.5f, 0.5f, 0.5f}},
        {meshes::capsule(0.5f, 2.0f), {0.5f, 1.0f, 0.5f}},
        {meshes::cylinder(0.25f, 3.0f), {0.25f, 1.5f, 0.25f}},
        {meshes::box({1.0f, 2.0f, 3.0f}), {0.5f, 1.0f, 1.5f}},
        {meshes::roundedBox({2.0f, 1.0f, 4.0f}, 0.3f), {1.0f, 0.5f, 2.0f}},
        {meshes::plane(10.0f, 6.0f), {5.0f, 0.0f, 3.0f}},
        {meshes::torus(1.0f, 0.25f), {1.25f, 0.25f, 1.25f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mesh->name());
        expectVec(c.mesh->bounds().extents, c.extents, 2e-3f);
        expectVec(c.mesh->bounds().center, glm::vec3(0.0f), 2e-3f);
        // Without this an empty mesh would pass the winding check below, as its loop would have
        // nothing to count.
        EXPECT_GT(c.mesh->triangleCount(), 0u);
        // Every triangle faces the way its normals do (outwards by the right-hand rule).
        const auto& v = c.mesh->vertices();
        const auto& idx = c.mesh->indices(0);
        // Wrong triangles are counted and checked once, so a shape wound the wrong way gives one
        // failure and not one for each triangle.
        int inward = 0;
        for (std::size_t i = 0; i + 2 < idx.size(); i += 3) {
            // The cross product of two edges points to the side from which the triangle looks
            // anticlockwise. Against the sum of the three corner normals its sign tells inward
            // from outward; a triangle with no area gives 0 and is not counted.
            const glm::vec3 n = glm::cross(v[idx[i + 1]].position - v[idx[i]].position,
                                           v[idx[i + 2]].position - v[idx[i]].position);
            inward += glm::dot(n, v[idx[i]].normal + v[idx[i + 1]].normal + v[idx[i + 2]].normal) < 0.0f ? 1 : 0;
        }
        EXPECT_EQ(inward, 0);
    }
}

TEST(ProceduralMeshes, PrimitivesAreSharedByName) {
    EXPECT_EQ(meshes::primitive("Sphere"), meshes::primitive("Sphere"));
    EXPECT_EQ(meshes::primitive("Teapot"), nullptr);
}

// Mixes shaped parts with raw geometry and puts one fault in each: an unknown shape and an index
// out of range. The mesh must still load with the rest, while text that cannot be parsed gives no
// mesh at all.
TEST(MeshData, PartsAndRawGeometryWithBadIndices) {
    log::LogCapture logs;
    // The torus asks for sub-mesh 1, which makes two in all. Index 7 lies past the three raw
    // vertices, though the shaped parts bring many more, and must be reported all the same.
    const char* text = R"({
        "parts": [ { "shape": "sphere", "radius": 0.5, "position": [0, 0.5, 0] },
                   { "shape": "torus", "radius": 0.4, "tube": 0.05, "position": [0, 0.8, 0], "submesh": 1 },
                   { "shape": "dodecahedron" } ],
        "vertices": [[0,0,0],[1,0,0],[0,0,1]],
        "submeshes": [[0,1,2, 0,1,7]]
    })";
    auto mesh = MeshLibrary::fromJson(text, "Test/Body");
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->submeshCount(), 2);
    // The sphere sets the top: centre 0.5 plus radius 0.5 is 1.0, while the torus ends at 0.8 +
    // 0.05 = 0.85 and the raw triangle lies at 0.
    EXPECT_NEAR(mesh->bounds().max().y, 1.0f, 1e-3f);
    EXPECT_TRUE(logs.contains("dodecahedron"));
    EXPECT_TRUE(logs.contains("broken triangle"));
    EXPECT_EQ(MeshLibrary::fromJson("{not json", "Broken"), nullptr);
    EXPECT_TRUE(logs.contains("not valid JSON"));
}

// Raw lists are read without a JSON tree: odd rows and entries must still read as they always did.
TEST(MeshData, OddRawEntriesReadAsBefore) {
    struct Case {
        const char* text;
        std::vector<glm::vec3> positions; // empty: no geometry
        std::size_t triangles;
        const char* logged; // nullptr: nothing said
    };
    // In the first case a text or list entry reads as 0 and a short row or a non-list as a zero
    // vertex, so later rows keep their numbers and index 5 still finds the sixth. In the second
    // only [0,1,2] survives: three triangles hold a bad index, 7 is no list and [0,1] is
    // incomplete. The third counts 13 triangles, 12 from the box and 1 raw.
    const Case cases[] = {
        // a short row, a text entry, a number or object for a row, a list inside a row
        {R"({"vertices": [[1,2,3],[4,"x",6],[7,8],5,{"a":1},[1,[2],3,9]], "submeshes": [[0,1,5]]})",
         {{1, 2, 3}, {4, 0, 6}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {1, 0, 3}}, 1, nullptr},
        // negative, fractional, nested and missing indices drop their triangles; a non-list is empty
        {R"({"vertices": [[0,0,0],[1,0,0],[0,0,1]], "submeshes": [[0,1,2],[0,1,-1],[0,1.5,2],7,[0,[1],2],[0,1]]})",
         {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, 1, "broken triangle"},
        // the later of two keys wins, and the parts still come along
        {R"({"vertices": [[9,9,9]], "vertices": [[0,0,0],[2,0,0],[0,0,2]], "submeshes": [[0,1,2]],
             "parts": [{"shape": "box", "size": [1,1,1], "position": [0, 5, 0]}]})",
         {{0, 0, 0}, {2, 0, 0}, {0, 0, 2}}, 13, nullptr},
        {R"({"vertices": 5, "submeshes": [[0,1,2]]})", {}, 0, "'vertices' is not a list"},
        {R"({"vertices": [[0,0,0],[1,0,0],[0,0,1]], "colors": [[1,0,0,1]], "submeshes": [[0,1,2]]})",
         {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, 1, "'colors' does not match"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        log::LogCapture logs;
        const auto mesh = MeshLibrary::fromJson(c.text, "Test/Odd");
        ASSERT_NE(mesh, nullptr);
        // At least as many, not exactly: the vertices of shaped parts follow the raw ones in the
        // same list, so the raw positions can be compared from index 0.
        ASSERT_GE(mesh->vertices().size(), c.positions.size());
        for (std::size_t i = 0; i < c.positions.size(); ++i) {
            expectVec(mesh->vertices()[i].position, c.positions[i], 1e-6f);
        }
        EXPECT_EQ(mesh->triangleCount(), c.triangles);
        if (c.logged != nullptr) {
            EXPECT_TRUE(logs.contains(c.logged));
        }
    }
    // Given normals stay as given; missing ones are made from the faces; colours are read.
    const auto lit = MeshLibrary::fromJson(
        R"({"vertices": [[0,0,0],[1,0,0],[0,0,1]], "normals": [[0,0,1],[0,0,1],[0,0,1]],
            "colors": [[1,0,0,1],[0,1,0,1],[0,0,1,0.5]], "uvs": [[0,0],[1,0],[0,1]], "submeshes": [[0,2,1]]})",
        "Test/Given");
    ASSERT_NE(lit, nullptr);
    // The winding 0, 2, 1 would give a face normal of (0, 1, 0), so (0, 0, 1) here can only be the
    // given one.
    expectVec(lit->vertices()[0].normal, {0, 0, 1});
    EXPECT_EQ(lit->vertices()[2].color, Color(0, 0, 1, 0.5f));
    EXPECT_EQ(lit->vertices()[2].uv, glm::vec2(0, 1));
    const auto made = MeshLibrary::fromJson(R"({"vertices": [[0,0,0],[1,0,0],[0,0,1]], "submeshes": [[0,2,1]]})",
                                            "Test/Made");
    ASSERT_NE(made, nullptr);
    // Made from the face: the edges (0, 0, 1) and (1, 0, 0) have the cross product (0, 1, 0).
    expectVec(made->vertices()[1].normal, {0, 1, 0});
    // Not an object, or trailing text: not a mesh file.
    for (const char* text : {"[1,2]", "{} x", "", R"({"vertices": [[0,0,0]])"}) {
        SCOPED_TRACE(text);
        // A fresh capture for each text, so that a message from an earlier one cannot satisfy the
        // check. The last text is sound up to its missing brace, which takes a reader that looks
        // for the end.
        log::LogCapture logs;
        EXPECT_EQ(MeshLibrary::fromJson(text, "Broken"), nullptr);
        EXPECT_TRUE(logs.contains("not valid JSON"));
    }
}

// Follows a mesh loaded from a file through a release and a read-back, first with the file as it
// was, then with the file changed.
TEST(MeshData, AFileMeshLetsItsVerticesGoAndReadsThemBack) {
    const std::filesystem::path root = std::filesystem::path(BUMPBALL_TEST_TMP) / "released-assets";
    std::filesystem::create_directories(root / "meshes/Test");
    const auto file = root / "meshes/Test/Released.json";
    // The unnamed stream closes at the end of the statement, so the whole file is on disk before
    // the mesh is loaded.
    std::ofstream(file) << R"({"vertices": [[0,0,0],[1,0,0],[0,0,1]], "submeshes": [[0,2,1]],
                               "parts": [{"shape": "sphere", "radius": 0.5}]})";
    Engine::Config config;
    config.assetsRoot = root;
    // The library finds the file through the engine's assets root, so the engine has to exist
    // before load() and live through the read-backs.
    Engine eng(config);
    const auto mesh = MeshLibrary::load("Test/Released");
    ASSERT_NE(mesh, nullptr);
    ASSERT_NE(mesh->lowDetail(), nullptr);
    // The low-detail copy holds lists of its own and must be able to read them back just as the
    // full mesh does.
    for (const Mesh* m : {mesh.get(), mesh->lowDetail().get()}) {
        SCOPED_TRACE(m->name());
        std::size_t indices = 0;
        for (int s = 0; s < m->submeshCount(); ++s) indices += m->indices(s).size();
        // Exact sizes are asked for, at four bytes an index: spare capacity left by growing the
        // list would show here as extra bytes.
        EXPECT_EQ(m->indexBytesHeld(), indices * sizeof(std::uint32_t)) << "appending left room in the kept lists";
        EXPECT_EQ(m->vertexBytesHeld(), m->vertexCount() * sizeof(Vertex));
        // A copy, not a reference: the list itself is about to be emptied.
        const std::vector<Vertex> before = m->vertices();
        const Bounds bounds = m->bounds();
        const auto version = m->version();
        EXPECT_GT(m->releaseVertices(), 0u);
        EXPECT_EQ(m->vertexBytesHeld(), 0u) << "the list was let go in name only";
        // These checks come before vertices() is called again, because that call brings the list
        // back and would hide a count lost by the release.
        EXPECT_EQ(m->vertexCount(), before.size()) << "counts, bounds and indices stay for drawing";
        EXPECT_EQ(m->bounds().extents, bounds.extents);
        EXPECT_EQ(m->version(), version) << "the GPU copy stays valid";
        ASSERT_EQ(m->vertices().size(), before.size());
        for (std::size_t i = 0; i < before.size(); ++i) {
            EXPECT_EQ(m->vertices()[i].position, before[i].position);
            EXPECT_EQ(m->vertices()[i].normal, before[i].normal);
        }
    }
    // A mesh made in code has nothing to read back from: it keeps its list.
    const auto made = meshes::sphere(0.5f);
    // What it returns does not matter here; the list must still match the vertex count afterwards.
    made->releaseVertices();
    EXPECT_EQ(made->vertices().size(), made->vertexCount());
    // The file changed meanwhile: a line says so and every index still points at a vertex.
    log::LogCapture logs;
    // The file now gives a single vertex where the mesh has a whole sphere's. The indices were
    // made for the old count, so the list must keep that length whatever the file says.
    std::ofstream(file) << R"({"vertices": [[0,0,0]]})";
    mesh->releaseVertices();
    EXPECT_EQ(mesh->vertices().size(), mesh->vertexCount());
    EXPECT_TRUE(logs.contains("no longer gives the same vertices"));
}

// Pictures that can be made again (files, the UI atlas drawn in code) let go of their pixels and
// come back the same; others keep theirs.
TEST(Textures, APictureWithASourceGoesAndComesBackTheSame) {
    // Neither of these two has a source: one was filled from a picture in memory, the other is a
    // coverage texture that code writes into. Both must refuse to let go.
    const std::shared_ptr<Texture> kept = Texture::create(Image(4, 2, colors::white), "Kept");
    const std::shared_ptr<Texture> coverage = Texture::createCoverage(16, 16, "Glyphs");
    struct Case {
        std::shared_ptr<Texture> texture;
        bool letGo;
    };
    for (const Case& c : {Case{SpriteAtlas::ui().texture(), true}, Case{kept, false}, Case{coverage, false}}) {
        SCOPED_TRACE(c.texture->name());
        // A copy taken before the release, as the comparison at the end of the loop needs the old
        // pixels.
        const Image before = c.texture->image();
        const auto [width, height] = std::pair(c.texture->width(), c.texture->height());
        const std::size_t held = c.texture->imageBytesHeld();
        // The return value is the number of bytes given back, so it equals all that was held, or 0
        // for a texture that keeps its picture.
        EXPECT_EQ(c.texture->releaseImage(), c.letGo ? held : 0u);
        // The second half of the condition allows for a texture that held no picture bytes to
        // begin with, where 0 does not mean that anything was let go.
        EXPECT_EQ(c.texture->imageBytesHeld() == 0, c.letGo || held == 0);
        // The size is read before image() is called, so it cannot come from the picture made anew.
        EXPECT_EQ(c.texture->width(), width) << "the size stays for the sprites' uvs";
        EXPECT_EQ(c.texture->height(), height);
        EXPECT_EQ(c.texture->image().pixels(), before.pixels());
    }
    // The point-filter twin holds no picture of its own: it shows the UI atlas's.
    const auto& twin = SpriteAtlas::uiPointFilter().texture();
    // Same object, not an equal one: the twin's size and pixels are those of its base, which is
    // why it holds 0 bytes itself.
    EXPECT_EQ(twin->base(), SpriteAtlas::ui().texture());
    EXPECT_EQ(twin->imageBytesHeld(), 0u);
    EXPECT_EQ(twin->width(), SpriteAtlas::ui().texture()->width());
    EXPECT_EQ(twin->image().pixels(), SpriteAtlas::ui().texture()->image().pixels());
    // A source that no longer gives the same size: a line says so, and the size stays.
    const auto changed = Texture::create(Image(4, 4, colors::white), "Changed");
    // The source gives 2x2 for a texture that is 4x4, so using its picture would break uvs worked
    // out for the old size.
    changed->setImageSource([] { return Image(2, 2, colors::white); });
    changed->releaseImage();
    // Capturing starts after the release, so the expected line has to come from image(), when the
    // source is asked.
    log::LogCapture logs;
    EXPECT_EQ(changed->image().width(), 4);
    EXPECT_TRUE(logs.contains("no longer gives the same picture"));
}

TEST(CoverageTexture, BlocksLandClippedAndRaiseTheVersion) {
    struct Case {
        // The place of the block's first pixel; it may be negative or past the edge. A pixel's
        // index is y * 4 + x: at (3, 2) only index 2 * 4 + 3 = 11 is left, and at (-1, -1) only
        // the block's last value lands, on index 0.
        int x, y;
        std::vector<int> lit; // pixel indices of the 4x3 picture that end up set
    };
    // A 2x2 block of 9s written at each place; what falls outside is dropped.
    const Case cases[] = {
        {0, 0, {0, 1, 4, 5}},
        {3, 2, {11}},
        {-1, -1, {0}},
        {4, 0, {}},
        {0, 3, {}},
    };
    const std::uint8_t block[] = {9, 9, 9, 9};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        auto tex = Texture::createCoverage(4, 3, "Glyphs");
        ASSERT_TRUE(tex->isCoverage());
        EXPECT_EQ(tex->width(), 4);
        EXPECT_EQ(tex->height(), 3);
        const auto before = tex->version();
        tex->writeCoverage(c.x, c.y, 2, 2, block);
        // Gathered in rising order over all 4 * 3 pixels, so a value written to a wrong place
        // shows up as well as a missing one. The expected lists must be in rising order too.
        std::vector<int> lit;
        for (int i = 0; i < 12; ++i) {
            if (tex->coverage()[static_cast<std::size_t>(i)] == 9) {
                lit.push_back(i);
            }
        }
        EXPECT_EQ(lit, c.lit);
        // The version rises exactly when a pixel was written: a block that falls wholly outside
        // leaves copies of the old version valid.
        EXPECT_EQ(tex->version() > before, !c.lit.empty());
    }
    log::LogCapture logs;
    // A colour picture has no coverage to write, so the call must leave it as it was and say so.
    auto colours = Texture::create(Image(2, 2, colors::white));
    colours->writeCoverage(0, 0, 2, 2, block);
    EXPECT_TRUE(logs.contains("not coverage"));
    EXPECT_EQ(colours->image().pixel(0, 0), colors::white);
}

// A quarter turn about y swaps the x and z extents, (1, 2, 3) to (3, 2, 1). With the centre moved
// to x = 5 the box spans 2 to 8 there, so 7.9 is inside and 8.1 is outside.
TEST(BoundsMath, TransformedBoxesStayTight) {
    const Bounds unit{{0.0f, 0.0f, 0.0f}, {1.0f, 2.0f, 3.0f}};
    const glm::mat4 turn = glm::rotate(glm::mat4(1.0f), glm::radians(90.0f), glm::vec3(0, 1, 0));
    // The rightmost matrix applies first: the box turns about its own centre and then moves. The
    // other way round, the move itself would be turned and the centre would leave the x axis.
    const Bounds turned = unit.transformed(glm::translate(glm::mat4(1.0f), {5, 0, 0}) * turn);
    expectVec(turned.center, {5, 0, 0});
    expectVec(turned.extents, {3, 2, 1});
    EXPECT_TRUE(turned.contains({7.9f, 1.9f, 0.9f}));
    EXPECT_FALSE(turned.contains({8.1f, 0.0f, 0.0f}));
}

// Covers properties that were set, the defaults of those that were not, copies that do not write
// through, and changing the shader.
TEST(Materials, PropertiesByNameAndInstances) {
    auto m = Material::create(Shader::lit(), "Red", {1, 0, 0, 1});
    EXPECT_EQ(m->getColor("_Color"), Color(1, 0, 0, 1));
    EXPECT_EQ(m->getColor("_EmissionColor"), colors::clear) << "unset emission adds nothing";
    EXPECT_EQ(m->getColor("_Unset"), colors::white);
    m->setFloat("_Glossiness", 0.8f);
    EXPECT_FLOAT_EQ(m->getFloat("_Glossiness"), 0.8f);
    EXPECT_EQ(m->mainTexture(), nullptr);

    // The copy starts from the original's values and then goes its own way: turning it green must
    // leave the original red.
    auto copy = m->instance();
    copy->setColor({0, 1, 0, 1});
    EXPECT_EQ(m->color(), Color(1, 0, 0, 1));
    EXPECT_EQ(copy->name(), "Red (Instance)");

    // Shader swap for low quality and back, the shaders named as a game's data names them.
    Shader::setFamily("Bumpball");
    // Looked up by full name, family included, so the family has to be set before this.
    const Shader* simple = Shader::find("Bumpball/LitSimple");
    ASSERT_NE(simple, nullptr);
    EXPECT_TRUE(m->setShader(*simple));
    EXPECT_FALSE(m->setShader(*simple)) << "same shader: untouched";
    EXPECT_TRUE(m->setShader(Shader::lit()));
    // Addresses are compared: going back must end at the one shared lit shader.
    EXPECT_EQ(&m->shader(), &Shader::lit());
    EXPECT_TRUE(Shader::find("Bumpball/Transparent")->transparent());
}

TEST(Materials, LoadedFromDataWithAFallbackForMissingOnes) {
    // The family is static and outlives a test. Setting it here keeps this test from depending on
    // another having run before it.
    Shader::setFamily("Bumpball"); // as a game's data names its shaders
    const std::filesystem::path root = std::filesystem::path(BUMPBALL_TEST_TMP) / "assets";
    std::filesystem::create_directories(root / "materials/Team");
    std::ofstream(root / "materials/Team/Blue.json")
        << R"({ "shader": "Bumpball/LitSimple", "_Color": "#3D8BFF", "_Glossiness": 0.4, "queue": 2100 })";
    std::ofstream(root / "materials/Team/Broken.json") << "{ oops";
    Engine::Config config;
    config.assetsRoot = root; // render data sits under the engine's assets root
    Engine eng(config);
    log::LogCapture logs;
    auto blue = Material::load("Team/Blue");
    EXPECT_EQ(blue->shader().name(), "Bumpball/LitSimple");
    // The last pair of #3D8BFF is FF, 255 of 255, hence 1.0.
    EXPECT_NEAR(blue->color().b, 1.0f, 1e-6f);
    EXPECT_NEAR(blue->getFloat("_Glossiness"), 0.4f, 1e-6f);
    EXPECT_EQ(blue->renderQueue(), 2100);
    EXPECT_EQ(Material::load("Team/Blue"), blue) << "loaded once, shared";
    // Both the unreadable file and the absent one must give a material and a log line, not null,
    // so that callers can draw with what they get.
    auto broken = Material::load("Team/Broken");
    auto missing = Material::load("Team/Nobody");
    ASSERT_NE(broken, nullptr);
    ASSERT_NE(missing, nullptr);
    EXPECT_EQ(missing->color(), Color(1, 0, 1, 1)) << "missing materials show magenta";
    EXPECT_TRUE(logs.contains("Material not found: Team/Nobody"));
    EXPECT_TRUE(logs.contains("not valid JSON"));
}

// Follows a renderer's bounds through a scaled parent, then its mesh and material slots through
// cloning.
TEST(MeshRenderers, WorldBoundsSlotsAndClonesKeepTheirAssets) {
    Engine eng;
    GameObject* parent = createObject("Goal");
    parent->transform().setPosition({10, 0, 0});
    parent->transform().setLocalScale({2, 2, 2});
    GameObject* box = createObject("Box", &parent->transform());
    box->transform().setLocalPosition({1, 0, 0});
    auto* r = box->addComponent<MeshRenderer>();
    r->setMesh("Cube");
    const Bounds b = r->bounds();
    // The parent's scale applies to the child's offset and size alike: the centre is 10 + 2 * 1 =
    // 12, and the cube's half size of 0.5 becomes 1.
    expectVec(b.center, {12, 0, 0});
    expectVec(b.extents, {1, 1, 1});

    auto body = Material::create(Shader::lit(), "Body");
    auto band = Material::create(Shader::lit(), "Band");
    // Slot 1 is filled first on purpose of the check: the slots grow to two and slot 0 stays null
    // until it is set.
    r->setSharedMaterial(1, band);
    EXPECT_EQ(r->materialCount(), 2);
    EXPECT_EQ(r->sharedMaterial(0), nullptr);
    r->setSharedMaterial(0, body);
    // This mesh has no file or library name to be found by, so a clone can get it only from the
    // renderer it is copied from.
    auto made = meshes::sphere(0.3f);
    r->setMesh(made);

    GameObject* copy = instantiate(*box);
    auto* rc = copy->getComponent<MeshRenderer>();
    ASSERT_NE(rc, nullptr);
    EXPECT_EQ(rc->mesh(), made) << "a code-made mesh survives cloning";
    EXPECT_EQ(rc->sharedMaterial(0), body);
    EXPECT_EQ(rc->sharedMaterial(1), band);
    // A per-object copy on the clone leaves the original's slot alone.
    rc->material(1)->setColor({0, 0, 1, 1});
    // The band was never given a colour and is white by default; blue here would mean that the
    // clone had painted the shared material.
    EXPECT_EQ(r->sharedMaterial(1)->color(), colors::white);
    // material() has put a copy of its own into the clone's slot, so the slot no longer points at
    // the band.
    EXPECT_NE(rc->sharedMaterial(1), band);
}

// Checks proportions between measured texts, not pixel sizes, so it holds for whichever font is
// found.
TEST(Text, MeasuresGrowWithTextAndLines) {
    TextStyle style;
    style.size = 32;
    const glm::vec2 one = TextLayout::measure("Goal", style);
    // Without a font every text measures zero, so a width of 0 stands for a missing font and skips
    // the test instead of failing it.
    if (one.x == 0.0f) {
        GTEST_SKIP() << "no font installed (fonts-comfortaa or fonts-dejavu-core)";
    }
    const glm::vec2 two = TextLayout::measure("Goal Goal", style);
    // Two words and a space should come to a little over twice the width; 1.8 leaves some slack.
    // For a word 70 wide the pair must pass 126.
    EXPECT_GT(two.x, one.x * 1.8f);
    const glm::vec2 lines = TextLayout::measure("Goal\nGoal", style);
    // The width of a text is that of its widest line, so a line break must add height and no
    // width.
    EXPECT_NEAR(lines.x, one.x, 0.5f);
    EXPECT_GT(lines.y, one.y * 1.8f);
    style.size = 64;
    // Double the size gives about double the width. The 15 percent allows for glyph widths that do
    // not scale exactly.
    EXPECT_NEAR(TextLayout::measure("Goal", style).x, one.x * 2.0f, one.x * 0.15f);
    // Wrapping at a width keeps every line inside it.
    style.size = 32;
    // Room for one and a half words: one fits, two with their space do not, so three words take
    // three lines.
    style.maxWidth = one.x * 1.5f;
    const auto laid = TextLayout::layout("Goal Goal Goal", style);
    EXPECT_EQ(laid.lineCount, 3);
    EXPECT_LE(laid.size.x, style.maxWidth);
}

TEST(Text, BrokenUtf8BecomesReplacementCharacters) {
    // The literals are split because a hex escape takes in all hex digits that follow: without the
    // break, the b and c would become part of the escapes before them.
    const std::u32string s = TextLayout::decodeUtf8("a\xC3\xA9" "b\xFF" "c\xE2\x82");
    // Six characters: a, the two-byte letter, b, one replacement for the stray FF, c, and one
    // replacement for the cut-off pair at the end, not one for each of its bytes.
    ASSERT_EQ(s.size(), 6u);
    EXPECT_EQ(s[1], U'\u00E9');
    EXPECT_EQ(s[3], U'\uFFFD');
    EXPECT_EQ(s[5], U'\uFFFD');
}

// Points the font search at an empty directory. The library must name the package to install, and
// measuring and drawing text must go on quietly with nothing.
TEST(Text, NoFontInstalledNamesThePackage) {
    const std::filesystem::path empty = std::filesystem::path(BUMPBALL_TEST_TMP) / "no-fonts";
    std::filesystem::create_directories(empty);
    setenv("BUMPBALL_FONT_DIR", empty.c_str(), 1);
    // Faces found by earlier tests would still answer; the reset makes the library search again
    // with the new directory.
    FontLibrary::reset();
    {
        log::LogCapture logs;
        EXPECT_EQ(FontLibrary::face("Comfortaa"), nullptr);
        EXPECT_TRUE(logs.contains("fonts-comfortaa"));
        TextStyle style;
        style.font = "Comfortaa-Light";
        EXPECT_EQ(TextLayout::measure("Hello", style), glm::vec2(0.0f)) << "text without a font draws nothing";
        UiDrawList list;
        list.text("Hello", glm::vec2(0.0f), style);
        EXPECT_EQ(list.quadCount(), 0u);
    }
    // Undone in this order, variable first and then the reset, so that later tests in the same
    // process search the usual places again.
    unsetenv("BUMPBALL_FONT_DIR");
    FontLibrary::reset();
}

TEST(UiDrawLists, DepthOrdersBatchesAndClipsNest) {
    // The red quad is given first at depth 3 without a clip, the green one after it at depth 1
    // inside two clips. A sprite with an empty fill and one with an unknown name follow and must
    // add nothing.
    UiDrawList list;
    list.setDepth(3);
    list.quad({0, 0, 10, 10}, {1, 0, 0, 1});
    list.setDepth(1);
    list.pushClip({0, 0, 50, 50});
    list.pushClip({25, 25, 100, 100});
    list.quad({0, 0, 10, 10}, {0, 1, 0, 1});
    list.popClip();
    list.popClip();
    list.sprite({0, 0, 10, 10}, "UI-Icon-Check", colors::white, {0.0f});
    log::LogCapture logs;
    list.sprite({0, 0, 10, 10}, "UI-Icon-Nothing");
    EXPECT_TRUE(logs.contains("UI-Icon-Nothing"));
    list.popClip(); // unbalanced: a warning, no harm
    EXPECT_TRUE(logs.contains("popClip"));

    const auto& built = list.build();
    // The green quad spans 0 to 10 and lies wholly outside its clip, yet it keeps its batch: the
    // clip travels with the batch and is applied when drawing.
    ASSERT_EQ(built.batches.size(), 2u) << "different clips split batches; empty fills add none";
    ASSERT_TRUE(built.batches[0].clip.has_value());
    // Nested clips intersect: 0 to 50 with 25 to 125 leaves 25 to 50 on each axis, so a corner of
    // 25 and a size of 25.
    EXPECT_EQ(*built.batches[0].clip, (Rect{25, 25, 25, 25}));
    EXPECT_FALSE(built.batches[1].clip.has_value());
    // The green (depth 1) quad comes first even though it was submitted second.
    EXPECT_EQ(built.vertices[built.indices[0]].color, Color(0, 1, 0, 1));
}

// A see-through panel with an opaque one over it, as the seat cards stack them: what the top one
// paints over completely is left out, whatever would let it show through is kept.
TEST(UiDrawLists, PartsUnderOpaquePanelsAreLeftOut) {
    // Spans 100 to 380 across and 100 to 220 up; the covers below are placed against these edges.
    const Rect card{100, 100, 280, 120};
    const glm::mat3 turned = glm::mat3(glm::rotate(glm::mat4(1.0f), 0.5f, glm::vec3(0, 0, 1)));
    struct Case {
        const char* what;
        float coverAlpha;
        int coverDepth;
        Rect coverRect;
        std::optional<Rect> coverClip;
        bool coverTurned;
        // Two panels make 2 * 9 * 6 = 108. A full cover removes the lower panel's five inner
        // slices and leaves its corners, 54 + 24 = 78. Clipped to 100 to 240 it covers just the
        // left edge slice whole, as the middle ones run on to the right: 108 - 6 = 102.
        std::size_t indices;
    };
    // Nine slices of six indices each; the rounded panel's four corners are never opaque.
    const Case cases[] = {
        {"an opaque panel hides all but the corners", 1.0f, 2, card, std::nullopt, false, 54 + 4 * 6},
        {"a see-through top hides nothing", 0.99f, 2, card, std::nullopt, false, 108},
        {"drawn first, under the other, hides nothing", 1.0f, 0, card, std::nullopt, false, 108},
        {"a smaller top hides nothing", 1.0f, 2, {102, 102, 276, 116}, std::nullopt, false, 108},
        {"a turned top hides nothing", 1.0f, 2, card, std::nullopt, true, 108},
        {"clipped to its left half it hides the left edge", 1.0f, 2, card, Rect{100, 100, 140, 120}, false, 102},
    };
    for (const Case& c : cases) {
        UiDrawList list;
        list.setDepth(1);
        // The card sits at depth 1 with alpha 0.78. When the cover goes to depth 0 the card is the
        // one on top, and being see-through it hides nothing.
        list.sprite(card, "UI-Rounded", Color(0.1f, 0.1f, 0.2f, 0.78f));
        list.setDepth(c.coverDepth);
        if (c.coverClip) {
            // The clip and the transform are not popped: they go with this round's list, and
            // nothing else is added after the cover.
            list.pushClip(*c.coverClip);
        }
        if (c.coverTurned) {
            list.pushTransform(turned);
        }
        list.sprite(c.coverRect, "UI-Rounded", Color(0.86f, 0.14f, 0.2f, c.coverAlpha));
        EXPECT_EQ(list.build().indices.size(), c.indices) << c.what;
    }
    UiDrawList rim;
    rim.sprite(card, "UI-RoundedOutline", colors::white);
    rim.quad(card, Color(1.0f, 1.0f, 1.0f, 0.0f));
    // Eight slices, because the ninth, the middle, is clear; the quad with alpha 0 adds no
    // indices.
    EXPECT_EQ(rim.build().indices.size(), 8u * 6u) << "an outline's clear middle and an invisible quad draw nothing";
    EXPECT_TRUE(rim.build().opaque.empty()) << "nothing of it is opaque";
    rim.quad({0, 0, 10, 10}, colors::white);
    // The new quad lies at 0 to 10, clear of the card, so it hides nothing: its six indices join
    // the 48 and its rectangle is the one opaque entry.
    const auto& built = rim.build();
    EXPECT_EQ(built.indices.size(), 9u * 6u) << "what is added after a build is in the next one";
    ASSERT_EQ(built.opaque.size(), 1u);
    EXPECT_EQ(built.opaque[0], (Rect{0, 0, 10, 10}));
}

TEST(SpriteAtlases, TheGameNamesItsIcons) {
    const SpriteAtlas& ui = SpriteAtlas::ui();
    // Names that must be in the atlas, each with a real size and a place inside the texture. The
    // message after the assert says which one is absent.
    for (const char* name : {"UI-Icon-Check", "UI-Icon-Cross", "UI-Icon-Menu", "UI-Rounded", "UI-Circle", "FX-Star"}) {
        const Sprite* s = ui.find(name);
        ASSERT_NE(s, nullptr) << name;
        EXPECT_GT(s->size.x, 0.0f);
        EXPECT_GE(s->uv.x, 0.0f);
        EXPECT_LE(s->uv.x + s->uv.width, 1.0f);
    }
    EXPECT_TRUE(ui.find("UI-Rounded")->sliced());
    EXPECT_EQ(SpriteAtlas::uiPointFilter().texture()->filter(), TextureFilter::Nearest);
    // For a look at the art: the atlas as a picture (upright, so flipped back from texture rows).
    std::filesystem::create_directories(BUMPBALL_TEST_TMP);
    // A copy, so flipping and painting it leaves the shared atlas as it is.
    Image art = ui.texture()->image();
    art.flipVertically();
    for (int y = 0; y < art.height(); ++y) {
        for (int x = 0; x < art.width(); ++x) {
            // The shape is in the alpha, which has to be read before the pixel is overwritten. An
            // edge pixel with alpha 0.5 comes out halfway, at (0.55, 0.56, 0.65).
            const float a = art.pixel(x, y).a; // white shapes over navy
            art.setPixel(x, y, glm::mix(Color(0.1f, 0.12f, 0.3f, 1.0f), colors::white, a));
        }
    }
    EXPECT_TRUE(art.savePng(std::string(BUMPBALL_TEST_TMP) + "/ui-atlas.png"));
}

} // namespace

// A big mesh splits into runs that follow its own order, cover every index once and each box in
// all of its triangles' corners; small meshes stay whole.
TEST(MeshChunks, RunsCoverABigMeshInOrderAndSmallOnesStayWhole) {
    struct Case {
        const char* what;
        std::shared_ptr<Mesh> mesh;
        bool split;
    };
    // Both sides of the splitting threshold: the default sphere is already large enough to split,
    // the one with 12 by 6 segments is not.
    const Case cases[] = {
        {"small sphere", meshes::sphere(1.0f, 12, 6), false},
        {"round sphere", meshes::sphere(1.0f), true},
        {"subdivided ground", meshes::plane(20.0f, 20.0f, 60), true},
        {"fine sphere", meshes::sphere(1.0f, 96, 48), true},
    };
    // One object serves all the cases, since the check at the end of the loop is about what it
    // keeps between calls.
    MeshChunks chunks;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto& runs = chunks.of(*c.mesh, 0);
        EXPECT_EQ(!runs.empty(), c.split);
        const auto& indices = c.mesh->indices(0);
        // Where the next run has to start. Starting at 0 and moving on by each run's length, it
        // catches both gaps and overlaps.
        std::uint32_t next = 0;
        for (const MeshChunks::Chunk& run : runs) {
            EXPECT_EQ(run.firstIndex, next) << "runs follow each other";
            // Whole triangles only: a run of another length would cut one in two and shift the
            // corners of all that follow.
            EXPECT_EQ(run.indexCount % 3, 0u);
            for (std::uint32_t i = run.firstIndex; i < run.firstIndex + run.indexCount; ++i) {
                const glm::vec3 p = c.mesh->vertices()[indices[i]].position;
                // Some corners lie exactly on the box's faces, so it is widened by a hair to
                // absorb rounding in the centre and extents.
                const Bounds box{run.bounds.center, run.bounds.extents + glm::vec3(1e-4f)};
                ASSERT_TRUE(box.contains(p));
            }
            next += run.indexCount;
        }
        // An unsplit mesh has no runs and leaves the count at 0, so the total is compared just for
        // the split ones.
        if (c.split) {
            EXPECT_EQ(next, indices.size()) << "every index in one run";
        }
        // Addresses are compared: the second call must return the same stored list, and that holds
        // for the empty list of a small mesh too.
        EXPECT_EQ(&chunks.of(*c.mesh, 0), &runs) << "kept until the mesh changes";
        EXPECT_TRUE(chunks.of(*c.mesh, 1).empty()) << "no such sub-mesh";
    }
}
