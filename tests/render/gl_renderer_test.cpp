// The GL side on Mesa's software rasteriser: frames made by hand, read back and checked by colour.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/debug.h"
#include "render/frame/draw_list.h"
#include "tests/render/offscreen_gl.h"

namespace {

using engine::Color;
using engine::Matrix4x4;
using engine::Quaternion;
using engine::Vector2;
using engine::Vector3;
using test::CameraAt;
using test::OffscreenGl;
using test::Render;
using test::ScreenPoint;

// Plain mean of the three channels on the 0 to 255 scale, without weighting for the eye, which is
// enough to compare two samples of one scene.
float Brightness(const render::Image::Pixel& p) {
    return (p.r + p.g + p.b) / 3.f;
}

class GlRendererTest : public test::OffscreenGlTest {
protected:
    // The log is emptied before the base set-up runs, so a test that searches it finds no lines
    // from earlier tests but keeps what the set-up itself reports.
    void SetUp() override {
        engine::Debug::SetEchoToStderr(false);
        engine::Debug::ClearLines();
        OffscreenGlTest::SetUp();
    }
};

TEST_F(GlRendererTest, ClearsToTheCameraColourAtTheHorizonDeepeningAboveAndBelow) {
    render::DrawList frame;
    frame.hasCamera = true;
    frame.camera = CameraAt({0, 0, -5}, {0, 0, 0}, Color(0.f, 0.5f, 1.f, 1.f), 100.f);
    // A box low on the left, clear of every pixel looked at: a frame of sky alone trips the leak check's
    // scan at exit on llvmpipe's multisampled path.
    frame.meshes.push_back(
        {engine::Mesh::Box(), Matrix4x4::TRS({-1.2f, -2.5f, 0}, Quaternion::identity(), {0.5f, 0.5f, 0.5f})});
    const render::Image image = Render(frame);
    ASSERT_EQ(image.width, OffscreenGl::kWidth);
    ASSERT_EQ(image.height, OffscreenGl::kHeight);
    // A level camera has the horizon across the middle of the screen.
    for (int x : {0, 270, 539}) {
        // Row 480 is half of the 960 rows. There the camera colour comes out unchanged: 0.5 of 255
        // is 127.5, hence 128 give or take one.
        const auto p = image.At(x, 480);
        EXPECT_EQ(p.r, 0);
        EXPECT_NEAR(p.g, 128, 1);
        EXPECT_EQ(p.b, 255);
        EXPECT_EQ(p.a, 255);
    }
    // Towards the top and the bottom the same hue, deeper; the zenith side more so.
    const auto top = image.At(0, 0), bottom = image.At(539, 959);
    // The camera colour has half as much green as blue, so twice the green must still match the
    // blue after darkening; this checks the hue apart from the depth.
    for (const auto& p : {top, bottom}) {
        EXPECT_EQ(p.r, 0);
        EXPECT_LT(p.b, 235);
        EXPECT_GT(p.b, 110);
        EXPECT_NEAR(p.g * 2, p.b, 3);
        EXPECT_EQ(p.a, 255);
    }
    EXPECT_LT(top.b, bottom.b);
    // Walks down the middle column and compares rows 40 apart: blue may stay equal or grow towards
    // the horizon, so a band or a reversed gradient in the upper half fails.
    for (int y = 40; y < 480; y += 40) EXPECT_LE(image.At(270, y - 40).b, image.At(270, y).b) << y;
}

TEST_F(GlRendererTest, DrawsALitBoxInItsMaterialColourWithTheBackgroundAroundIt) {
    render::DrawList frame;
    frame.hasCamera = true;
    frame.camera = CameraAt({0, 0, -5}, {0, 0, 0}, Color(0, 0, 1, 1), 100.f);
    frame.hasLight = true;
    frame.light.direction = Vector3(0, 0, 1);  // from behind the camera onto the facing side
    frame.ambient = Color(0.2f, 0.2f, 0.2f, 1);
    frame.meshes.push_back({engine::Mesh::Box(), Matrix4x4::TRS({0, 0, 0}, Quaternion::identity(), {2, 2, 2}),
                            Color(1, 0.2f, 0, 1)});
    const render::Image image = Render(frame);

    // Scaled by 2, the box reaches from -1 to 1, so its face towards the camera lies at z = -1.
    // ScreenPoint's result goes straight into At, which counts rows from the top.
    const Vector2 centre = ScreenPoint(frame.camera, {0, 0, -1});
    const auto lit = image.At(static_cast<int>(centre.x), static_cast<int>(centre.y));
    EXPECT_GT(lit.r, 220);      // 1 * (ambient 0.2 + light 1): bright red...
    EXPECT_LT(lit.r, 240);      // ...rolled off below white by the tone curve
    EXPECT_NEAR(lit.g, 52, 3);  // 0.2 in linear light (0.04) * 1.036, back through the gamma curve
    EXPECT_LT(lit.b, 5);
    // At the face's depth, 0.15 m past its edge at x = 1. Keeping y at 0 puts the sample on the
    // horizon, where the sky has exactly the camera colour; higher up the blue would be below 255.
    const Vector2 beside = ScreenPoint(frame.camera, {1.15f, 0, -1});
    const auto background = image.At(static_cast<int>(beside.x), static_cast<int>(beside.y));
    EXPECT_EQ(background.b, 255);
    EXPECT_EQ(background.r, 0);
}

TEST_F(GlRendererTest, AFaceTurnedFromTheLightShowsOnlyAmbient) {
    render::DrawList frame;
    frame.hasCamera = true;
    frame.camera = CameraAt({0, 0, -5}, {0, 0, 0}, Color(0, 0, 0, 1), 100.f);
    frame.hasLight = true;
    frame.light.direction = Vector3(0, 0, -1);  // towards the camera: the visible face is in its own shade
    frame.ambient = Color(0.25f, 0.25f, 0.25f, 1);
    frame.meshes.push_back({engine::Mesh::Box(), Matrix4x4::TRS({0, 0, 0}, Quaternion::identity(), {2, 2, 2}),
                            Color(1, 1, 1, 1)});
    const render::Image image = Render(frame);
    const Vector2 centre = ScreenPoint(frame.camera, {0, 0, -1});
    const auto p = image.At(static_cast<int>(centre.x), static_cast<int>(centre.y));
    // Ambient 0.25 from the side (half sky, half ground) and the fill from the light's far side.
    EXPECT_NEAR(p.r, 68, 3);
    EXPECT_NEAR(p.g, 68, 3);
}

TEST_F(GlRendererTest, ShadowsDarkenTheGroundBehindABoxOnlyWhenSwitchedOn) {
    render::DrawList frame;
    frame.hasCamera = true;
    frame.camera = CameraAt({0, 6, -6}, {0, 0, 0}, Color(0, 0, 0, 1), 100.f);
    frame.hasLight = true;
    // The light falls at 45 degrees, so a point at height y lands y further along +x. The box
    // spans x -0.5 to 0.5 and y 0.5 to 1.5, so its shadow covers the ground from x = 0 to x = 2:
    // the sample at 1.2 is inside, the one at -2.5 well outside.
    frame.light.direction = Vector3(1, -1, 0).normalized();  // the shadow falls towards +x
    frame.ambient = Color(0.2f, 0.2f, 0.2f, 1);
    frame.meshes.push_back({engine::Mesh::Plane(),
                            Matrix4x4::TRS({0, 0, 0}, Quaternion::identity(), {16, 1, 16}),
                            Color(1, 1, 1, 1)});
    frame.meshes.push_back({engine::Mesh::Box(),
                            Matrix4x4::TRS({0, 1.f, 0}, Quaternion::identity(), {1, 1, 1}),
                            Color(0.5f, 0.5f, 0.5f, 1)});
    const Vector2 shaded = ScreenPoint(frame.camera, {1.2f, 0, 0});
    const Vector2 open = ScreenPoint(frame.camera, {-2.5f, 0, 0});

    // The same frame is drawn twice with only this flag changed, so a difference at the shaded
    // point can come from nothing but the shadow.
    frame.shadows = false;
    const render::Image without = Render(frame);
    frame.shadows = true;
    const render::Image with = Render(frame);

    const float shadedOff = Brightness(without.At(static_cast<int>(shaded.x), static_cast<int>(shaded.y)));
    const float shadedOn = Brightness(with.At(static_cast<int>(shaded.x), static_cast<int>(shaded.y)));
    const float openOn = Brightness(with.At(static_cast<int>(open.x), static_cast<int>(open.y)));
    EXPECT_GT(shadedOff, 150);
    // The drop to under half is measured at one and the same pixel, which rules out differences in
    // view or surface.
    EXPECT_LT(shadedOn, shadedOff * 0.5f);
    EXPECT_NEAR(openOn, shadedOff, 4);  // light where nothing stands in its way
}

TEST_F(GlRendererTest, InstancedCopiesOfOneMeshEachKeepTheirOwnColour) {
    render::DrawList frame;
    frame.hasCamera = true;
    frame.camera = CameraAt({0, 0, -8}, {0, 0, 0}, Color(0, 0, 0, 1), 100.f);
    frame.hasLight = true;
    frame.light.direction = Vector3(0, 0, 1);
    // No ambient, so a channel missing from a box's colour must read about 0; a colour taken from
    // a neighbouring copy would show up at once.
    frame.ambient = Color(0, 0, 0, 1);
    const auto box = engine::Mesh::Box();
    const Color colours[3] = {Color(1, 0, 0, 1), Color(0, 1, 0, 1), Color(0, 0, 1, 1)};
    // Unit boxes at x = -1.5, 0 and 1.5 leave gaps of 0.5 between them, so each sample below lands
    // on its own box.
    for (int i = 0; i < 3; ++i)
        frame.meshes.push_back(
            {box, Matrix4x4::TRS({(i - 1) * 1.5f, 0, 0}, Quaternion::identity(), {1, 1, 1}), colours[i]});
    // A mirrored copy (negative scale) must still show its outside.
    frame.meshes.push_back(
        {box, Matrix4x4::TRS({0, 2, 0}, Quaternion::identity(), {-1, 1, 1}), Color(1, 1, 0, 1)});
    const render::Image image = Render(frame);
    // A negative scale reverses the triangles' winding, so the mirrored copy cannot share a draw
    // call with the others. Three copies in one call plus one mirrored make 2; without instancing
    // it would be 4.
    EXPECT_EQ(OffscreenGl::Get().renderer->stats().meshDrawCalls, 2u);  // normal and mirrored winding

    // Full light on a full channel rolls off to 228 under the tone curve.
    constexpr float kFullyLit = 228;
    for (int i = 0; i < 3; ++i) {
        const Vector2 at = ScreenPoint(frame.camera, {(i - 1) * 1.5f, 0, -0.5f});
        const auto p = image.At(static_cast<int>(at.x), static_cast<int>(at.y));
        EXPECT_NEAR(p.r, colours[i].r * kFullyLit, 2) << "box " << i;
        EXPECT_NEAR(p.g, colours[i].g * kFullyLit, 2) << "box " << i;
        EXPECT_NEAR(p.b, colours[i].b * kFullyLit, 2) << "box " << i;
    }
    // The mirrored box stands at y = 2, clear of the row of three. Seeing yellow at full light
    // means its outer face is drawn with the normal pointing the right way.
    const Vector2 mirrored = ScreenPoint(frame.camera, {0, 2, -0.5f});
    const auto p = image.At(static_cast<int>(mirrored.x), static_cast<int>(mirrored.y));
    EXPECT_NEAR(p.r, kFullyLit, 2);
    EXPECT_NEAR(p.g, kFullyLit, 2);
}

TEST_F(GlRendererTest, TransparentMeshesBlendOverWhatIsBehindThem) {
    render::DrawList frame;
    frame.hasCamera = true;
    frame.camera = CameraAt({0, 0, -5}, {0, 0, 0}, Color(0, 0, 1, 1), 100.f);
    frame.hasLight = true;
    frame.light.direction = Vector3(0, 0, 1);
    frame.ambient = Color(0, 0, 0, 1);
    render::MeshDraw glass{engine::Mesh::Box(), Matrix4x4::identity(), Color(1, 0, 0, 0.5f)};
    glass.transparent = true;
    frame.meshes.push_back(glass);
    const render::Image image = Render(frame);
    const Vector2 centre = ScreenPoint(frame.camera, {0, 0, -0.5f});
    const auto p = image.At(static_cast<int>(centre.x), static_cast<int>(centre.y));
    // The mixing is done on display values: 0.5 * 228 = 114. Mixed in linear light, the red would
    // come out near 161 instead.
    EXPECT_NEAR(p.r, 114, 3);  // half of the lit red (228)
    EXPECT_NEAR(p.b, 128, 3);  // half of the background
}

TEST_F(GlRendererTest, ScreenBatchesDrawInPixelsFromTheBottomLeftWithTheirTexture) {
    render::DrawList frame;  // no camera: screen batches still draw over the cleared frame
    auto texture = std::make_shared<engine::Texture2D>(2, 1, "halves");
    // Without filtering the two texels keep a hard border. The quad is 200 pixels wide from x =
    // 100, so yellow fills it up to x = 200 and magenta the rest, and the samples at 150 and 225
    // are pure.
    texture->filterLinear = false;
    texture->SetPixel(0, 0, Color(1, 1, 0, 1));
    texture->SetPixel(1, 0, Color(1, 0, 1, 1));
    const Vector3 corners[4] = {{100, 50, 0}, {300, 50, 0}, {300, 150, 0}, {100, 150, 0}};
    const Vector2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    render::DrawList::AddQuad(frame.BatchFor(render::BatchSpace::Screen, render::BlendMode::Alpha, texture),
                              corners, uvs, Color(1, 1, 1, 1));
    // Half-transparent white over the right part of it, untextured.
    const Vector3 veil[4] = {{250, 0, 0}, {540, 0, 0}, {540, 200, 0}, {250, 200, 0}};
    // This batch is requested after the textured one and must be drawn over it. It starts at x =
    // 250, leaving 225 uncovered and 275 covered; the uvs are only passed along, as there is no
    // texture.
    render::DrawList::AddQuad(frame.BatchFor(render::BatchSpace::Screen, render::BlendMode::Alpha, nullptr),
                              veil, uvs, Color(1, 1, 1, 0.5f));
    const render::Image image = Render(frame);
    // At counts rows from the top while the quads are given from the bottom. This row is halfway
    // up the textured quad, which spans 50 to 150.
    const int row = OffscreenGl::kHeight - 100;  // 100 pixels up from the bottom
    const auto left = image.At(150, row);
    EXPECT_EQ(left.r, 255);
    EXPECT_EQ(left.g, 255);
    EXPECT_EQ(left.b, 0);
    const auto right = image.At(225, row);
    EXPECT_EQ(right.g, 0);
    EXPECT_EQ(right.b, 255);
    const auto veiled = image.At(275, row);  // magenta under half white
    EXPECT_EQ(veiled.r, 255);
    EXPECT_NEAR(veiled.g, 128, 2);
    EXPECT_EQ(veiled.b, 255);
    EXPECT_LT(image.At(150, OffscreenGl::kHeight - 300).r, 30);  // above the quad: the clear colour
}

TEST_F(GlRendererTest, MaterialTextureUnlitDissolveAndFogEachChangeTheSurface) {
    // Half-strength light and no ambient keep a lit surface clearly darker than an unlit one, so
    // each variation below can be told from the plain case.
    auto frameWith = [](const render::MeshDraw& draw) {
        render::DrawList frame;
        frame.hasCamera = true;
        frame.camera = CameraAt({0, 0, -5}, {0, 0, 0}, Color(0, 0, 0, 1), 100.f);
        frame.hasLight = true;
        frame.light.direction = Vector3(0, 0, 1);
        frame.light.intensity = 0.5f;
        frame.ambient = Color(0, 0, 0, 1);
        frame.meshes.push_back(draw);
        return frame;
    };
    // The empty draw is never rendered; only the camera of the frame is wanted. The point is on
    // the front face of the box scaled by 2, at z = -1.
    const Vector2 centre = ScreenPoint(frameWith({}).camera, {0, 0, -1});
    auto centrePixel = [&](const render::Image& image) {
        return image.At(static_cast<int>(centre.x), static_cast<int>(centre.y));
    };
    const auto box = engine::Mesh::Box();
    const Matrix4x4 big = Matrix4x4::TRS({0, 0, 0}, Quaternion::identity(), {2, 2, 2});

    render::MeshDraw lit{box, big, Color(1, 1, 1, 1)};
    // Half the light is 0.5 in linear light, and its square root 0.707 times 255 gives 180.
    EXPECT_NEAR(centrePixel(Render(frameWith(lit))).r, 180, 2);  // half-strength light: 0.5^(1 / 2)

    render::MeshDraw unlit = lit;
    unlit.lit = false;
    // An unlit surface skips both the light and the tone curve: white stays 255, where a fully lit
    // white would roll off to 228.
    EXPECT_EQ(centrePixel(Render(frameWith(unlit))).r, 255);

    // A one-pixel texture tints the whole surface whatever the uvs.
    auto texture = std::make_shared<engine::Texture2D>(1, 1, "tint");
    texture->SetPixel(0, 0, Color(0, 1, 0, 1));
    render::MeshDraw textured = unlit;
    textured.texture = texture;
    const auto green = centrePixel(Render(frameWith(textured)));
    EXPECT_EQ(green.r, 0);
    EXPECT_EQ(green.g, 255);

    render::MeshDraw dissolving = unlit;
    dissolving.dissolve = 0.5f;
    const render::Image dissolved = Render(frameWith(dissolving));
    int shown = 0, total = 0;
    // Samples a grid of 40 by 40 points, 3 pixels apart, around the centre. Of these 1600, between
    // 400 and 1200 must show the white surface; the gaps show the black background.
    for (int y = -60; y < 60; y += 3)
        for (int x = -60; x < 60; x += 3, ++total)
            shown += dissolved.At(static_cast<int>(centre.x) + x, static_cast<int>(centre.y) + y).r > 128;
    EXPECT_GT(shown, total / 4);  // about half the surface is gone
    EXPECT_LT(shown, total * 3 / 4);

    render::MeshDraw red = unlit;
    red.color = Color(1, 0, 0, 1);
    render::DrawList foggy = frameWith(red);
    foggy.fog = {true, Color(0, 0, 1, 1), 0.2f};  // 4 m away: exp(-0.64) of the surface is left
    const auto fogged = centrePixel(Render(foggy));
    // The face is 4 m from the camera: 4 * 0.2 = 0.8, squared 0.64, and exp(-0.64) = 0.527. So
    // about 134 of the red is left, and the fog adds the remaining 0.473 as blue, about 121.
    EXPECT_NEAR(fogged.r, 255 * 0.527f, 3);
    EXPECT_NEAR(fogged.b, 255 * 0.473f, 3);
}

TEST_F(GlRendererTest, MeshesUploadOnceAndAgainOnlyAfterAnEdit) {
    auto& gl = OffscreenGl::Get();
    render::DrawList frame;
    frame.hasCamera = true;
    frame.camera = CameraAt({0, 0, -5}, {0, 0, 0}, Color(0, 0, 0, 1), 100.f);
    auto box = engine::Mesh::Box();
    frame.meshes.push_back({box, Matrix4x4::identity(), Color(1, 1, 1, 1)});
    Render(frame);
    // The counter keeps running from frame to frame and the renderer is shared through
    // OffscreenGl::Get, so the checks compare with this reading and not with a fixed number.
    const size_t first = gl.renderer->stats().meshesUploaded;
    Render(frame);
    Render(frame);
    EXPECT_EQ(gl.renderer->stats().meshesUploaded, first);
    box->vertices[0] = box->vertices[0] * 1.01f;
    // The version tells the renderer that the vertices were edited; whoever changes a mesh in
    // place has to raise it. One edit must cost exactly one further upload.
    ++box->version;
    Render(frame);
    EXPECT_EQ(gl.renderer->stats().meshesUploaded, first + 1);
}

TEST_F(GlRendererTest, BrokenMeshesAreLoggedAndSkippedWithoutDisturbingTheRest) {
    render::DrawList frame;
    frame.hasCamera = true;
    frame.camera = CameraAt({0, 0, -5}, {0, 0, 0}, Color(0, 0, 0, 1), 100.f);
    frame.hasLight = true;
    frame.light.direction = Vector3(0, 0, 1);
    auto broken = engine::Mesh::Box();
    broken->name = "broken";
    // Three indices are added so that the list still divides into triangles; 999 makes just this
    // last one invalid, matching the "1 triangles" in the log, and the box's own triangles remain
    // drawable.
    broken->indices.push_back(999);
    broken->indices.push_back(0);
    broken->indices.push_back(1);
    broken->normals.pop_back();  // wrong count: recomputed from the triangles
    frame.meshes.push_back({broken, Matrix4x4::identity(), Color(0, 1, 0, 1)});
    // A null mesh and one without vertices must both be passed over. They are red and the box is
    // green, and the bright green at the centre also needs usable recomputed normals.
    frame.meshes.push_back({nullptr, Matrix4x4::identity(), Color(1, 0, 0, 1)});
    frame.meshes.push_back({std::make_shared<engine::Mesh>(), Matrix4x4::identity(), Color(1, 0, 0, 1)});
    const render::Image image = Render(frame);
    EXPECT_TRUE(engine::Debug::Contains("mesh 'broken': 1 triangles name vertices beyond its"));
    const Vector2 centre = ScreenPoint(frame.camera, {0, 0, -0.5f});
    EXPECT_GT(image.At(static_cast<int>(centre.x), static_cast<int>(centre.y)).g, 200);
}

}  // namespace

namespace {

// A revealing box from y -1 to 1: drawn below the rising line (which glows), background above it.
TEST(GlRevealTest, ARevealShowsTheLowerShareWithAGlowingEdgeAndHidesTheRest) {
    // This test does not use the fixture, so it has to check for the renderer itself; the
    // assertion ends the test before anything is drawn.
    ASSERT_NE(OffscreenGl::Get().renderer, nullptr) << "no offscreen GL: " << OffscreenGl::Get().failure;
    // Runs once without and once with shadows, as the reveal must look the same either way; the
    // flag is printed with a failure to tell the two runs apart.
    for (bool castShadows : {false, true}) {
        render::DrawList frame;
        frame.hasCamera = true;
        frame.camera = CameraAt({0, 0, -5}, {0, 0, 0}, Color(0, 0, 1, 1), 100.f);
        frame.hasLight = true;
        frame.shadows = castShadows;
        frame.light.direction = Vector3(0, 0, 1);
        frame.ambient = Color(0.2f, 0.2f, 0.2f, 1);
        render::MeshDraw box{engine::Mesh::Box(),
                             Matrix4x4::TRS({0, 0, 0}, Quaternion::identity(), {2, 2, 2}),
                             Color(0.5f, 0, 0, 1)};
        box.castShadows = castShadows;
        box.reveal = true;
        box.dissolve = 0.5f;  // shown up to y = 0
        // The line lies at -1 + 0.5 * (1 - -1) = 0, in world height.
        box.revealBottom = -1;
        box.revealTop = 1;
        frame.meshes.push_back(box);
        const render::Image image = Render(frame);
        auto at = [&](float y) {
            const Vector2 p = ScreenPoint(frame.camera, {0, y, -1});
            return image.At(static_cast<int>(p.x), static_cast<int>(p.y));
        };
        // The samples lie well below the line, just under it within the glow, and above it. The
        // sight line through y = 0.6 on the front face climbs to 0.9 at the back face, still
        // inside the box's outline, so the back must be hidden too for the sky to show.
        const auto shown = at(-0.8f), edge = at(-0.08f), hidden = at(0.6f);
        EXPECT_GT(shown.r, 100) << castShadows;  // the box's own red, lit
        EXPECT_LT(shown.b, 10) << castShadows;
        EXPECT_GT(Brightness(edge), Brightness(shown) + 40) << castShadows;  // the sweep's glow
        EXPECT_GT(hidden.b, 225) << castShadows;  // the sky, a little above the horizon
        EXPECT_EQ(hidden.r, 0) << castShadows;
    }
}

}  // namespace
