// The look of lit frames on Mesa's software rasteriser: faces of a box under the game's sun stay apart
// without clipping, the shadow map reaches ground far from the camera, edges are smoothed by multisampling
// or by the edge filter (which leaves flat areas and the UI alone) and, with shadow maps off, objects
// standing on the ground get a soft blob under them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "engine/camera/camera.h"
#include "engine/core/core.h"
#include "engine/core/screen.h"
#include "engine/render_state/light.h"
#include "engine/render_state/mesh_renderer.h"
#include "engine/render_state/quality_settings.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "render/frame/scene_collector.h"
#include "tests/render/offscreen_gl.h"
#include "tests/support/harness.h"

namespace {

using engine::Color;
using engine::Matrix4x4;
using engine::Quaternion;
using engine::Vector2;
using engine::Vector3;
using test::CameraAt;
using test::OffscreenGl;
using test::Render;

// Cuts the projected position down to whole pixels. The point must be inside the view and not
// hidden, or the colour read belongs to something else.
render::Image::Pixel PixelOf(const render::Image& image, const render::CameraView& view,
                             const Vector3& world) {
    const Vector2 at = test::ScreenPoint(view, world);
    return image.At(static_cast<int>(at.x), static_cast<int>(at.y));
}

// A plain integer mean with no weighting for the eye: (255, 217, 51) gives 523 / 3 = 174.
int Brightness(const render::Image::Pixel& p) {
    return (p.r + p.g + p.b) / 3;
}

// The game's own light: its sun and ambient.
void GameLight(render::DrawList& frame) {
    frame.hasLight = true;
    frame.light.direction = Quaternion::Euler(50, -30, 0) * Vector3::forward();
    frame.light.intensity = 1.1f;
    frame.ambient = Color(0.4f, 0.4f, 0.45f, 1);
}

// Adds nothing of its own; the inherited SetUp fails a test early when there is no renderer to
// draw with.
class LookRenderTest : public test::OffscreenGlTest {};

TEST_F(LookRenderTest, ThreeFacesOfABrightBoxUnderTheSunStayApartAndNoneClipsOrGoesBlack) {
    // White is the colour most likely to clip, while the grey is the likeliest to sink towards
    // black, so the three suits press on both limits.
    for (const Color& suit : {Color(1, 1, 1, 1), Color(1, 0.85f, 0.2f, 1), Color(0.55f, 0.6f, 0.65f, 1)}) {
        render::DrawList frame;
        frame.hasCamera = true;
        frame.camera = CameraAt({0, 3.5f, -6}, {0, 0, 0}, Color(0, 0, 0, 1), 200.f);
        GameLight(frame);
        const Quaternion turn = Quaternion::Euler(0, 20, 0);
        frame.meshes.push_back({engine::Mesh::Box(), Matrix4x4::TRS({0, 0, 0}, turn, {2, 2, 2}), suit});
        const render::Image image = Render(frame);

        // The top face's centre. The box is turned about the vertical axis, so this point stays
        // put and needs no turning.
        std::vector<int> faces{Brightness(PixelOf(image, frame.camera, {0, 1, 0}))};
        for (const Vector3& n : {Vector3(1, 0, 0), Vector3(-1, 0, 0), Vector3(0, 0, 1), Vector3(0, 0, -1)}) {
            // With a side of 2 and the box at the origin, a face's centre lies one unit out along
            // its normal, so one vector serves as both.
            const Vector3 centre = turn * n;
            // Keeps the sides that face the camera clearly. The product is about 4.6 and 1.1 for
            // the two sides in view and below -3 for the two turned away, so 0.5 parts them with
            // room to spare.
            if (Vector3::Dot(centre, frame.camera.position - centre) > 0.5f)
                faces.push_back(Brightness(PixelOf(image, frame.camera, centre * 0.98f)));
        }
        // The top and two sides. With fewer faces the pairwise comparison below would pass while
        // checking less.
        ASSERT_EQ(faces.size(), 3u);
        for (size_t i = 0; i < faces.size(); ++i) {
            const auto p = faces[i];
            EXPECT_LT(p, 246) << "face " << i << " clips";
            EXPECT_GT(p, 45) << "face " << i << " is near black";
            // Starting at i + 1 compares each pair once. Ten levels is the least difference at
            // which two faces still count as separate.
            for (size_t j = i + 1; j < faces.size(); ++j)
                EXPECT_GT(std::abs(faces[i] - faces[j]), 10) << "faces " << i << " and " << j << " merge";
        }
    }
}

TEST_F(LookRenderTest, ShadowsReachGroundFarFromTheCamera) {
    render::DrawList frame;
    frame.hasCamera = true;
    // The camera stands 50 units from the origin (30 up, 40 back), so a shadow map that covered
    // just the camera's surroundings would miss the box.
    frame.camera = CameraAt({0, 30, -40}, {0, 0, 0}, Color(0, 0, 0, 1), 200.f);
    GameLight(frame);
    // The frame is filled by hand without a collector, so shadows have to be switched on here.
    frame.shadows = true;
    frame.meshes.push_back({engine::Mesh::Plane(),
                            Matrix4x4::TRS({0, 0, 0}, Quaternion::identity(), {30, 1, 30}),
                            Color(1, 1, 1, 1)});
    // Three units high and centred at 1.5, so the box rests exactly on the ground.
    frame.meshes.push_back({engine::Mesh::Box(),
                            Matrix4x4::TRS({0, 1.5f, 0}, Quaternion::identity(), {3, 3, 3}),
                            Color(0.5f, 0.5f, 0.5f, 1)});
    const render::Image image = Render(frame);
    // The box's shadow falls down the light's way from its foot; open ground lies the other way.
    Vector3 away = frame.light.direction;
    // Dropping y leaves the light's heading along the ground; normalizing it makes the factors
    // below plain distances in world units.
    away.y = 0;
    away = away.normalized();
    // The box's foot reaches at most about 2.1 units from its centre, at the corners, so both
    // samples, 3 and 4 units out, fall on ground and not on the box.
    const int shaded = Brightness(PixelOf(image, frame.camera, away * 3.f));
    const int open = Brightness(PixelOf(image, frame.camera, away * -4.f));
    EXPECT_GT(open, 150);
    // The limit is relative to the open ground: if that reads 200, the shaded spot must be below
    // 140.
    EXPECT_LT(shaded, open * 0.7f);
}

TEST_F(LookRenderTest, SlantedEdgesAreSmoothedWhereTheDriverMultisamples) {
    render::DrawList frame;
    frame.hasCamera = true;
    frame.camera = CameraAt({0, 0, -5}, {0, 0, 0}, Color(0, 0, 0, 1), 200.f);
    // A box squashed to a thin card and tilted by 17 degrees, so its edges cut across the pixel
    // grid and do not line up with it.
    render::MeshDraw card{engine::Mesh::Box(),
                          Matrix4x4::TRS({0, 0, 0}, Quaternion::Euler(0, 0, 17), {2, 2, 0.1f}),
                          Color(1, 1, 1, 1)};
    // Unlit white on black leaves partial coverage as the one source of grey.
    card.lit = false;
    frame.meshes.push_back(card);
    const render::Image image = Render(frame);
    if (OffscreenGl::Get().renderer->stats().samples < 2) GTEST_SKIP() << "this GL does not multisample";
    EXPECT_EQ(OffscreenGl::Get().renderer->stats().samples, 4);
    // Rows across the card's edges have pixels part covered, neither black nor white; a single sample a
    // pixel would leave none.
    int rows = 0, partial = 0;
    // Sixteen rows, from 400 to 550, around the card's middle at 480. Each crosses a left and a
    // right edge, so asking for one grey pixel a row on average is lenient.
    for (int y = 400; y < 560; y += 10, ++rows)
        for (int x = 0; x < image.width; ++x) {
            const int v = image.At(x, y).r;
            partial += v > 20 && v < 235;
        }
    EXPECT_GE(partial, rows);
}

TEST_F(LookRenderTest, TheEdgeFilterSmoothsSlantedEdgesAndLeavesFlatAreasAndUiTextAlone) {
    test::Harness harness;
    // Matches the engine's screen to the image size, so the title's rectangle can be checked below
    // by pixel.
    engine::Screen::width = OffscreenGl::kWidth;
    engine::Screen::height = OffscreenGl::kHeight;
    harness.LoadScene([] {
        engine::GameObject* camera = engine::GameObject::Create("Main Camera");
        camera->tag = "MainCamera";
        camera->transform()->SetPosition({0, 0, -5});
        camera->AddComponent<engine::Camera>()->backgroundColor = Color(0, 0, 0, 1);
        engine::GameObject* card = engine::GameObject::Create("card");
        card->transform()->SetRotation(Quaternion::Euler(0, 0, 17));
        card->transform()->SetLocalScale({2, 2, 0.1f});
        auto* renderer = card->AddComponent<engine::MeshRenderer>();
        renderer->mesh = engine::Mesh::Box();
        renderer->SetSharedMaterial(
            engine::Material::Create("white", engine::ShaderKind::Unlit, Color(1, 1, 1, 1)));
        // A title over the black above the card: its glyphs' edges are as hard as the card's.
        engine::Canvas* canvas = engine::UIFactory::CreateCanvas("HUD");
        engine::Text* title = engine::UIFactory::CreateText("title", canvas->transform(), "ARENA");
        title->color = Color(1, 1, 1, 1);
        title->fontSize = 64;
        auto* rect = static_cast<engine::RectTransform*>(title->transform());
        // With anchors and pivot at the bottom left, the position is an offset from that corner.
        // The title spans 840 to 940 up, which is rows 20 to 120 from the top of the image.
        rect->SetAnchors({0, 0}, {0, 0});
        rect->SetPivot({0, 0});
        rect->SetAnchoredPosition({20, 840});
        rect->SetSizeDelta({500, 100});
    });
    harness.Step(1);  // canvases lay out in the frame's UI pass
    auto& gl = OffscreenGl::Get();
    // Draws the live scene in the given mode. No frame is stepped between the two calls, so the
    // images can differ only through the antialiasing.
    auto draw = [&](render::gl::Antialiasing mode) {
        gl.renderer->SetAntialiasing(mode);
        gl.renderer->DrawScene(OffscreenGl::kWidth, OffscreenGl::kHeight);
        return gl.renderer->ReadPixels(OffscreenGl::kWidth, OffscreenGl::kHeight);
    };
    const render::Image plain = draw(render::gl::Antialiasing::None);
    const render::Image filtered = draw(render::gl::Antialiasing::EdgeFilter);
    // Read before the mode is changed back, so that it describes the filtered draw.
    const bool edgeFiltered = gl.renderer->stats().edgeFiltered;
    gl.renderer->SetAntialiasing(render::gl::Antialiasing::Multisample);  // the shared renderer's default
    EXPECT_TRUE(edgeFiltered);
    EXPECT_EQ(gl.renderer->stats().samples, 1);

    // Rows across the card's edges: every pixel black or white without the filter, part-covered tones with.
    auto partial = [](const render::Image& image) {
        int n = 0;
        for (int y = 400; y < 560; y += 10)
            for (int x = 0; x < image.width; ++x) n += image.At(x, y).r > 20 && image.At(x, y).r < 235;
        return n;
    };
    // Zero grey pixels in the plain image shows that neither multisampling nor the scene adds
    // tones of its own, so those counted next come from the filter.
    EXPECT_EQ(partial(plain), 0);
    EXPECT_GE(partial(filtered), 16);

    // A pixel whose neighbours all match it keeps its exact colour; so does every pixel of the title.
    auto same = [](const render::Image::Pixel& a, const render::Image::Pixel& b) {
        return a.r == b.r && a.g == b.g && a.b == b.b;
    };
    int flat = 0, flatChanged = 0;
    // The outermost pixels are left out because they lack a full ring of neighbours to compare.
    for (int y = 1; y + 1 < plain.height; ++y)
        for (int x = 1; x + 1 < plain.width; ++x) {
            // Judged on the unfiltered image; both loops stop at the first neighbour that differs.
            bool uniform = true;
            for (int dy = -1; dy <= 1 && uniform; ++dy)
                for (int dx = -1; dx <= 1 && uniform; ++dx)
                    uniform = same(plain.At(x + dx, y + dy), plain.At(x, y));
            if (!uniform) continue;
            ++flat;
            flatChanged += !same(plain.At(x, y), filtered.At(x, y));
        }
    // Guards against an empty pass: more than half of the 518,400 pixels must be flat before zero
    // changes means anything.
    EXPECT_GT(flat, plain.width * plain.height / 2);
    EXPECT_EQ(flatChanged, 0);
    int inked = 0, textChanged = 0;
    // Covers the title's rectangle, glyph edges included. Those are as hard as the card's, so they
    // stay identical only if the filter leaves the UI out.
    for (int y = 20; y < 120; ++y)
        for (int x = 20; x < 520; ++x) {
            inked += plain.At(x, y).r > 200;
            textChanged += !same(plain.At(x, y), filtered.At(x, y));
        }
    EXPECT_GT(inked, 500) << "no title drawn";
    EXPECT_EQ(textChanged, 0) << "the filter ran over the UI";
}

TEST_F(LookRenderTest, WithShadowMapsOffABlobLiesUnderWhatStandsOnTheGroundOnly) {
    test::Harness harness;
    harness.LoadScene([] {
        engine::GameObject* sun = engine::GameObject::Create("sun");
        sun->transform()->SetRotation(Quaternion::Euler(50, -30, 0));
        // The light asks for shadows throughout, so the quality setting is what decides between
        // shadow map and blob.
        sun->AddComponent<engine::Light>()->shadows = engine::LightShadows::Soft;
        auto white = engine::Material::Create("white", engine::ShaderKind::Opaque, Color(1, 1, 1, 1));
        auto place = [&](const char* name, const Vector3& at, const Vector3& size,
                         const engine::MeshPtr& mesh) {
            engine::GameObject* go = engine::GameObject::Create(name);
            go->transform()->SetPosition(at);
            go->transform()->SetLocalScale(size);
            auto* renderer = go->AddComponent<engine::MeshRenderer>();
            renderer->mesh = mesh;
            renderer->SetSharedMaterial(white);
            return renderer;
        };
        // The ground does not cast, so a blob can come from the two boxes alone.
        place("ground", {0, 0, 0}, {20, 1, 20}, engine::Mesh::Plane())->shadowCastingMode =
            engine::ShadowCastingMode::Off;
        // Half a unit up puts this box's underside on the ground, while the other box's underside
        // hangs at 5.5.
        place("standing", {0, 0.5f, 0}, {1, 1, 1}, engine::Mesh::Box());
        place("flying", {4, 6, 0}, {1, 1, 1}, engine::Mesh::Box());
    });
    render::SceneCollector collector;
    render::DrawList frame;
    const render::CameraView view = CameraAt({0, 6, -8}, {0, 0, 0}, Color(0, 0, 0, 1), 200.f);
    // Picks blobs out of the collected batches: untextured, in world space, with one vertex above
    // 0.4 alpha at the centre. Counting those vertices therefore counts the blobs.
    auto blobs = [&] {
        std::vector<Vector3> centres;
        for (const auto& batch : frame.batches)
            if (batch.state.space == render::BatchSpace::World && !batch.state.texture)
                for (const auto& v : batch.vertices)
                    if (v.color.a > 0.4f) centres.push_back(v.position);  // the middles
        return centres;
    };

    // The setting is global, so it is kept here and put back at the end.
    const auto was = engine::QualitySettings::shadows;
    engine::QualitySettings::shadows = engine::ShadowQuality::All;
    collector.Collect(frame, view, OffscreenGl::kWidth, OffscreenGl::kHeight);
    EXPECT_TRUE(blobs().empty()) << "the shadow map draws the shadows";

    engine::QualitySettings::shadows = engine::ShadowQuality::Disable;
    collector.Collect(frame, view, OffscreenGl::kWidth, OffscreenGl::kHeight);
    const auto centres = blobs();
    ASSERT_EQ(centres.size(), 1u) << "one blob, under the standing box; the flying one is too high";
    EXPECT_NEAR(centres[0].x, 0, 1e-3f);
    EXPECT_NEAR(centres[0].z, 0, 1e-3f);
    EXPECT_GT(centres[0].y, 0.f);
    // The blob must lie just above the ground: at height 0 it would tie with the ground's depth,
    // and much higher it would seem to float.
    EXPECT_LT(centres[0].y, 0.05f);

    const render::Image image = Render(frame);
    // The box ends at x = 0.5, so this point is on the ground 0.05 beyond its side, while the
    // other is well away from the box.
    const int beside = Brightness(PixelOf(image, view, {0.55f, 0, -0.1f}));
    const int open = Brightness(PixelOf(image, view, {-1.8f, 0, 1.5f}));
    EXPECT_LT(beside, open - 25) << "the blob does not darken the ground";
    engine::QualitySettings::shadows = was;
}

}  // namespace
