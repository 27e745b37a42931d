// Scenes built from engine components, gathered and drawn offscreen, checked by colour where each part
// should land on screen.
#include <gtest/gtest.h>

#include "engine/core/core.h"
#include "engine/particles/particle_system.h"
#include "engine/render_state/light.h"
#include "engine/render_state/mesh_renderer.h"
#include "engine/render_state/quality_settings.h"
#include "engine/render_state/render_settings.h"
#include "engine/render_state/sprite_renderer.h"
#include "render/frame/scene_collector.h"
#include "tests/render/offscreen_gl.h"
#include "tests/support/harness.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::Matrix4x4;
using engine::Quaternion;
using engine::Vector2;
using engine::Vector3;
using test::OffscreenGl;

// Looks along +z from six units back. At z = 0 it sees about 3.46 units up and down and 1.95 to
// either side, which bounds where test objects can be placed.
render::CameraView FrontView() {
    render::CameraView view;
    const Vector3 position(0, 0, -6);
    view.position = position;
    view.worldToCamera = Matrix4x4::LookAtView(position, Quaternion::identity());
    view.projection = Matrix4x4::Perspective(
        60, static_cast<float>(OffscreenGl::kWidth) / OffscreenGl::kHeight, 0.3f, 100.f);
    view.clearColor = Color(0, 0, 0, 1);
    return view;
}

// Reads the colour drawn at a world point. Tests pass a point on the face nearest the camera, such
// as z = -1 for a box of size 2 at the origin.
render::Image::Pixel PixelAt(const render::Image& image, const render::CameraView& view,
                             const Vector3& world) {
    const Vector3 ndc = (view.projection * view.worldToCamera).MultiplyPoint(world);
    return image.At(static_cast<int>((ndc.x * 0.5f + 0.5f) * OffscreenGl::kWidth),
                    static_cast<int>((0.5f - ndc.y * 0.5f) * OffscreenGl::kHeight));
}

// Makes a cube whose edge is size long, centred on position. The renderer is returned so a caller
// can disable it, deactivate its object or read its bounds.
engine::MeshRenderer* AddBox(const Vector3& position, float size, const engine::MaterialPtr& material) {
    GameObject* go = GameObject::Create("box");
    go->transform()->SetPosition(position);
    go->transform()->SetLocalScale(Vector3::one() * size);
    auto* renderer = go->AddComponent<engine::MeshRenderer>();
    renderer->mesh = engine::Mesh::Box();
    renderer->SetSharedMaterial(material);
    return renderer;
}

// Unlike tests that fill a draw list by hand, these start from components in a loaded scene, so
// the collector is under test along with the renderer.
class SceneRenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(OffscreenGl::Get().renderer, nullptr) << "no offscreen GL: " << OffscreenGl::Get().failure;
        // Ambient light and fog are global settings. They are fixed here because the expected
        // colours are worked out from this ambient with no fog mixed in.
        engine::RenderSettings::ambientLight = Color(0.2f, 0.2f, 0.2f, 1);
        engine::RenderSettings::fog = false;
    }

    // Collects the loaded scene, draws it and reads it back. The list stays in frame_, so a test
    // can check what was gathered as well as what was painted.
    render::Image Draw() {
        collector_.Collect(frame_, FrontView(), OffscreenGl::kWidth, OffscreenGl::kHeight);
        auto& gl = OffscreenGl::Get();
        gl.renderer->Draw(frame_, OffscreenGl::kWidth, OffscreenGl::kHeight);
        return gl.renderer->ReadPixels(OffscreenGl::kWidth, OffscreenGl::kHeight);
    }

    test::Harness harness_;
    render::SceneCollector collector_;
    render::DrawList frame_;
};

TEST_F(SceneRenderTest, MeshRenderersSpritesAndParticlesLandWhereTheirObjectsAre) {
    harness_.LoadScene([] {
        GameObject* sun = GameObject::Create("sun");
        // Shines straight along the view, so the red box's front face takes the light head-on and
        // 0.2 ambient plus 0.8 sun adds up to 1.
        sun->transform()->SetRotation(Quaternion::LookRotation(Vector3(0, 0, 1)));
        sun->AddComponent<engine::Light>()->intensity = 0.8f;

        AddBox({0, 0, 0}, 2, engine::Material::Create("red", engine::ShaderKind::Opaque, Color(1, 0, 0, 1)));
        // Two renderers share one material but are different objects: both drawn, one instanced call.
        auto blue = engine::Material::Create("blue", engine::ShaderKind::Unlit, Color(0, 0, 1, 1));
        AddBox({-1.2f, -2.2f, 0}, 0.8f, blue);
        AddBox({1.2f, -2.2f, 0}, 0.8f, blue);

        auto texture = std::make_shared<engine::Texture2D>(4, 4, "green");
        texture->Fill(Color(0, 1, 0, 1));
        auto sprite = std::make_shared<engine::Sprite>();
        sprite->texture = texture;
        sprite->rect = engine::Rect(0, 0, 4, 4);
        sprite->pixelsPerUnit = 4;  // one unit square
        GameObject* badge = GameObject::Create("badge");
        // One unit nearer the camera than the row of boxes, so nothing in the scene covers the
        // sprite.
        badge->transform()->SetPosition({0, 2.2f, -1});
        badge->AddComponent<engine::SpriteRenderer>()->sprite = sprite;

        GameObject* sparks = GameObject::Create("sparks");
        sparks->transform()->SetPosition({0, -2.2f, -1});
        auto* particles = sparks->AddComponent<engine::ParticleSystem>();
        // Nothing plays by itself, and with no speed and no emitter shape the one particle emitted
        // below stays exactly at the object's position.
        particles->main.playOnAwake = false;
        particles->main.startSpeed = 0.f;
        particles->main.startSize = 0.8f;
        particles->main.startColor = Color(1, 1, 0, 1);
        particles->shape.enabled = false;
    });
    // Emitted by hand once the scene is loaded, as the system does not start by itself.
    GameObject::FindObjectOfType<engine::ParticleSystem>()->Emit(1);
    const render::Image image = Draw();
    // The red box and the two blue ones. The sprite and the particle travel through the frame by
    // another way and must not be counted as meshes.
    EXPECT_EQ(frame_.meshes.size(), 3u);
    EXPECT_TRUE(frame_.hasLight);

    const auto box = PixelAt(image, frame_.camera, {0, 0, -1});
    EXPECT_NEAR(box.r, 221, 3);  // red * (0.2 ambient + 0.8 light), in linear light and tone-mapped
    EXPECT_LT(box.g, 5);
    for (float x : {-1.2f, 1.2f}) {
        // The front face of a 0.8 box lies at z = -0.4. Unlit colours skip the lighting, so they
        // can be compared exactly.
        const auto unlit = PixelAt(image, frame_.camera, {x, -2.2f, -0.4f});
        EXPECT_EQ(unlit.b, 255) << x;
        EXPECT_EQ(unlit.r, 0) << x;
    }
    const auto badge = PixelAt(image, frame_.camera, {0, 2.2f, -1});
    EXPECT_EQ(badge.g, 255);
    EXPECT_EQ(badge.r, 0);
    const auto spark = PixelAt(image, frame_.camera, {0, -2.2f, -1});
    EXPECT_GT(spark.r, 230);
    EXPECT_GT(spark.g, 230);
    EXPECT_LT(spark.b, 30);
    const auto background = PixelAt(image, frame_.camera, {2.5f, 1.2f, 0});
    EXPECT_LT(background.r + background.g + background.b, 10);
}

TEST_F(SceneRenderTest, InactiveAndDisabledRenderersAreNotDrawn) {
    harness_.LoadScene([] {
        auto red = engine::Material::Create("red", engine::ShaderKind::Unlit, Color(1, 0, 0, 1));
        // Two ways of hiding are tried, switching off the whole object and switching off the
        // renderer alone. The third box is left on, to show that the scene does get drawn.
        AddBox({0, 0, 0}, 2, red)->gameObject()->SetActive(false);
        AddBox({0, 2.2f, 0}, 1, red)->SetEnabled(false);
        AddBox({0, -2.2f, 0}, 1, red);
    });
    const render::Image image = Draw();
    EXPECT_EQ(frame_.meshes.size(), 1u);
    // Black at the places where the two hidden boxes would have shown their front faces.
    EXPECT_EQ(PixelAt(image, frame_.camera, {0, 0, -1}).r, 0);
    EXPECT_EQ(PixelAt(image, frame_.camera, {0, 2.2f, -0.5f}).r, 0);
    EXPECT_EQ(PixelAt(image, frame_.camera, {0, -2.2f, -0.5f}).r, 255);
}

TEST_F(SceneRenderTest, ShadowsFollowTheQualitySwitchAndTheLightsSetting) {
    harness_.LoadScene([] {
        GameObject* sun = GameObject::Create("sun");
        sun->transform()->SetRotation(Quaternion::LookRotation(Vector3(0, -1, 1)));
        // Stays on Soft for the whole test, so the change in the frame's flag follows from the
        // quality setting.
        sun->AddComponent<engine::Light>()->shadows = engine::LightShadows::Soft;
    });
    engine::QualitySettings::shadows = engine::ShadowQuality::All;
    Draw();
    // Checks the collected flag and not the pixels; whether a shadow really darkens the ground is
    // a matter for other tests.
    EXPECT_TRUE(frame_.shadows);
    engine::QualitySettings::shadows = engine::ShadowQuality::Disable;
    Draw();
    EXPECT_FALSE(frame_.shadows);
    // The setting outlives this test, so it is left switched on for those that follow.
    engine::QualitySettings::shadows = engine::ShadowQuality::All;
}

}  // namespace

TEST_F(SceneRenderTest, ARevealMaterialIsLeftOutAtZeroSweptOverTheRendererAndPlainAtOne) {
    // Covers both ends of the sweep and a point between: at 0 there is no draw at all, at 0.3 a
    // draw with the reveal on, at 1 an ordinary draw.
    struct Case {
        float clip;
        size_t draws;
        bool reveal;
    } cases[] = {{0, 0, false}, {0.3f, 1, true}, {1, 1, false}};
    for (const Case& c : cases) {
        engine::MeshRenderer* box = nullptr;
        // Each case loads its own scene with a fresh material. The box pointer is set inside the
        // loader and used after it, while that scene is still loaded.
        harness_.LoadScene([&] {
            auto skin = engine::Material::Create("skin", engine::ShaderKind::Opaque, Color(1, 0, 0, 1));
            skin->EnableKeyword(engine::Material::kRevealKeyword);
            skin->SetFloat("_clip", c.clip);
            box = AddBox({0, 1, 0}, 2, skin);  // y from 0 to 2
        });
        // The same list serves all the cases, so it is emptied before each collection.
        frame_.Clear();
        collector_.Collect(frame_, FrontView(), OffscreenGl::kWidth, OffscreenGl::kHeight);
        ASSERT_EQ(frame_.meshes.size(), c.draws) << c.clip;
        // Nothing was collected at clip 0, so there is no first mesh to look at.
        if (c.draws == 0) continue;
        const render::MeshDraw& draw = frame_.meshes[0];
        EXPECT_EQ(draw.reveal, c.reveal) << c.clip;
        // The clip value is expected to pass through unchanged, hence the exact comparison. A
        // fully revealed box carries 0, the same as one without the effect.
        EXPECT_EQ(draw.dissolve, c.reveal ? c.clip : 0.f) << c.clip;
        if (c.reveal) {
            // The sweep's limits come from the renderer's world bounds, here 0 and 2, and not from
            // the unit mesh.
            EXPECT_NEAR(draw.revealBottom, box->bounds().min().y, 1e-5f);
            EXPECT_NEAR(draw.revealTop, box->bounds().max().y, 1e-5f);
        }
    }
}
