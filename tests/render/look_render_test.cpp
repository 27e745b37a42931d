// The look of lit frames on Mesa's software rasteriser: faces of a box under the game's sun stay apart
// without clipping, the shadow map reaches ground far from the camera, edges are smoothed by multisampling
// and, with shadow maps off, objects standing on the ground get a soft blob under them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "engine/core/core.h"
#include "engine/render_state/light.h"
#include "engine/render_state/mesh_renderer.h"
#include "engine/render_state/quality_settings.h"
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

render::Image::Pixel PixelOf(const render::Image& image, const render::CameraView& view,
                             const Vector3& world) {
    const Vector2 at = test::ScreenPoint(view, world);
    return image.At(static_cast<int>(at.x), static_cast<int>(at.y));
}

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

class LookRenderTest : public test::OffscreenGlTest {};

TEST_F(LookRenderTest, ThreeFacesOfABrightBoxUnderTheSunStayApartAndNoneClipsOrGoesBlack) {
    for (const Color& suit : {Color(1, 1, 1, 1), Color(1, 0.85f, 0.2f, 1), Color(0.55f, 0.6f, 0.65f, 1)}) {
        render::DrawList frame;
        frame.hasCamera = true;
        frame.camera = CameraAt({0, 3.5f, -6}, {0, 0, 0}, Color(0, 0, 0, 1), 200.f);
        GameLight(frame);
        const Quaternion turn = Quaternion::Euler(0, 20, 0);
        frame.meshes.push_back({engine::Mesh::Box(), Matrix4x4::TRS({0, 0, 0}, turn, {2, 2, 2}), suit});
        const render::Image image = Render(frame);

        std::vector<int> faces{Brightness(PixelOf(image, frame.camera, {0, 1, 0}))};
        for (const Vector3& n : {Vector3(1, 0, 0), Vector3(-1, 0, 0), Vector3(0, 0, 1), Vector3(0, 0, -1)}) {
            const Vector3 centre = turn * n;
            if (Vector3::Dot(centre, frame.camera.position - centre) > 0.5f)
                faces.push_back(Brightness(PixelOf(image, frame.camera, centre * 0.98f)));
        }
        ASSERT_EQ(faces.size(), 3u);
        for (size_t i = 0; i < faces.size(); ++i) {
            const auto p = faces[i];
            EXPECT_LT(p, 246) << "face " << i << " clips";
            EXPECT_GT(p, 45) << "face " << i << " is near black";
            for (size_t j = i + 1; j < faces.size(); ++j)
                EXPECT_GT(std::abs(faces[i] - faces[j]), 10) << "faces " << i << " and " << j << " merge";
        }
    }
}

TEST_F(LookRenderTest, ShadowsReachGroundFarFromTheCamera) {
    render::DrawList frame;
    frame.hasCamera = true;
    frame.camera = CameraAt({0, 30, -40}, {0, 0, 0}, Color(0, 0, 0, 1), 200.f);
    GameLight(frame);
    frame.shadows = true;
    frame.meshes.push_back({engine::Mesh::Plane(),
                            Matrix4x4::TRS({0, 0, 0}, Quaternion::identity(), {30, 1, 30}),
                            Color(1, 1, 1, 1)});
    frame.meshes.push_back({engine::Mesh::Box(),
                            Matrix4x4::TRS({0, 1.5f, 0}, Quaternion::identity(), {3, 3, 3}),
                            Color(0.5f, 0.5f, 0.5f, 1)});
    const render::Image image = Render(frame);
    // The box's shadow falls down the light's way from its foot; open ground lies the other way.
    Vector3 away = frame.light.direction;
    away.y = 0;
    away = away.normalized();
    const int shaded = Brightness(PixelOf(image, frame.camera, away * 3.f));
    const int open = Brightness(PixelOf(image, frame.camera, away * -4.f));
    EXPECT_GT(open, 150);
    EXPECT_LT(shaded, open * 0.7f);
}

TEST_F(LookRenderTest, SlantedEdgesAreSmoothedWhereTheDriverMultisamples) {
    render::DrawList frame;
    frame.hasCamera = true;
    frame.camera = CameraAt({0, 0, -5}, {0, 0, 0}, Color(0, 0, 0, 1), 200.f);
    render::MeshDraw card{engine::Mesh::Box(),
                          Matrix4x4::TRS({0, 0, 0}, Quaternion::Euler(0, 0, 17), {2, 2, 0.1f}),
                          Color(1, 1, 1, 1)};
    card.lit = false;
    frame.meshes.push_back(card);
    const render::Image image = Render(frame);
    if (OffscreenGl::Get().renderer->stats().samples < 2) GTEST_SKIP() << "this GL does not multisample";
    EXPECT_EQ(OffscreenGl::Get().renderer->stats().samples, 4);
    // Rows across the card's edges have pixels part covered, neither black nor white; a single sample a
    // pixel would leave none.
    int rows = 0, partial = 0;
    for (int y = 400; y < 560; y += 10, ++rows)
        for (int x = 0; x < image.width; ++x) {
            const int v = image.At(x, y).r;
            partial += v > 20 && v < 235;
        }
    EXPECT_GE(partial, rows);
}

TEST_F(LookRenderTest, WithShadowMapsOffABlobLiesUnderWhatStandsOnTheGroundOnly) {
    test::Harness harness;
    harness.LoadScene([] {
        engine::GameObject* sun = engine::GameObject::Create("sun");
        sun->transform()->SetRotation(Quaternion::Euler(50, -30, 0));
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
        place("ground", {0, 0, 0}, {20, 1, 20}, engine::Mesh::Plane())->shadowCastingMode =
            engine::ShadowCastingMode::Off;
        place("standing", {0, 0.5f, 0}, {1, 1, 1}, engine::Mesh::Box());
        place("flying", {4, 6, 0}, {1, 1, 1}, engine::Mesh::Box());
    });
    render::SceneCollector collector;
    render::DrawList frame;
    const render::CameraView view = CameraAt({0, 6, -8}, {0, 0, 0}, Color(0, 0, 0, 1), 200.f);
    auto blobs = [&] {
        std::vector<Vector3> centres;
        for (const auto& batch : frame.batches)
            if (batch.state.space == render::BatchSpace::World && !batch.state.texture)
                for (const auto& v : batch.vertices)
                    if (v.color.a > 0.4f) centres.push_back(v.position);  // the middles
        return centres;
    };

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
    EXPECT_LT(centres[0].y, 0.05f);

    const render::Image image = Render(frame);
    const int beside = Brightness(PixelOf(image, view, {0.55f, 0, -0.1f}));
    const int open = Brightness(PixelOf(image, view, {-1.8f, 0, 1.5f}));
    EXPECT_LT(beside, open - 25) << "the blob does not darken the ground";
    engine::QualitySettings::shadows = was;
}

}  // namespace
