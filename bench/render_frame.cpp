// Frame time of the renderer on Mesa's software rasteriser at 540 x 960: a scene of 2,000 mesh renderers
// (five procedural shapes, twenty materials, a directional light with and without shadows) and two
// overlay canvases (panels, a radial fill, texts), gathered from the scene through the main camera and
// drawn with and without four samples a pixel, with the read-back of one pixel so the rasteriser's work is
// inside the measurement.
#include <benchmark/benchmark.h>

#include "bench/bench_scene.h"
#include "bench/offscreen_renderer.h"

#include "engine/camera/camera.h"
#include "engine/core/core.h"
#include "engine/render_state/light.h"
#include "engine/render_state/mesh_renderer.h"
#include "engine/render_state/quality_settings.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "render/scene_renderer.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::Quaternion;
using engine::Vector3;

constexpr int kWidth = 540;
constexpr int kHeight = 960;

// The element must sit on a RectTransform, since the cast is unchecked. With both anchors and the
// pivot at the lower left corner, the position is the offset from the parent's lower left corner
// and the size delta is the size itself.
void Place(engine::Component* element, engine::Vector2 bottomLeft, engine::Vector2 size) {
    auto* rect = static_cast<engine::RectTransform*>(element->transform());
    rect->SetAnchors({0, 0}, {0, 0});
    rect->SetPivot({0, 0});
    rect->SetAnchoredPosition(bottomLeft);
    rect->SetSizeDelta(size);
}

// A heads-up canvas (a row of icons, counters) and a menu canvas over it (panels, a radial fill, labels).
void BuildCanvases() {
    engine::Canvas* hud = engine::UIFactory::CreateCanvas("HUD");
    for (int i = 0; i < 8; ++i) {
        engine::Image* icon = engine::UIFactory::CreateImage("icon", hud->transform());
        icon->color = Color(0.9f, 0.7f, 0.2f, 0.9f);
        // A pitch of 62 leaves 10 between icons 52 wide; the eighth runs from 454 to 506, inside
        // the width of 540.
        Place(icon, {20.f + i * 62.f, 880}, {52, 52});
        engine::Text* count =
            engine::UIFactory::CreateText("count", icon->transform(), std::to_string(i * 7));
        count->fontSize = 22;
        count->color = Color(1, 1, 1, 1);
        // Relative to the icon: the negative y hangs the count below it, from -28 to -2.
        Place(count, {0, -28}, {52, 26});
    }
    engine::Canvas* menu = engine::UIFactory::CreateCanvas("Menu");
    menu->sortingOrder = 1;
    engine::Image* panel = engine::UIFactory::CreateImage("panel", menu->transform());
    panel->color = Color(0.1f, 0.12f, 0.2f, 0.8f);
    Place(panel, {40, 60}, {460, 300});
    engine::Image* dial = engine::UIFactory::CreateImage("dial", panel->transform());
    dial->type = engine::Image::Type::Filled;
    dial->fillMethod = engine::Image::FillMethod::Radial360;
    // 0.65 of a full turn is a wedge of 234 degrees, so the dial is drawn as a partial shape and
    // not as a whole square.
    dial->SetFillAmount(0.65f);
    dial->color = Color(0.3f, 0.9f, 0.4f, 1);
    Place(dial, {20, 100}, {180, 180});
    for (int i = 0; i < 4; ++i) {
        engine::Text* label =
            engine::UIFactory::CreateText("label", panel->transform(), "LEVEL 12 - GENERATION 2");
        label->fontSize = 24;
        label->color = Color(1, 1, 1, 1);
        // The labels stand at 240, 190, 140 and 90 above the panel's lower edge, to the right of
        // the dial, which ends at 200. The widest reach, 220 + 230 = 450, stays inside the panel's
        // 460.
        Place(label, {220, 240.f - i * 50.f}, {230, 40});
    }
}

void BuildScene(int renderers) {
    const engine::MeshPtr shapes[] = {engine::Mesh::Box(), engine::Mesh::Sphere(), engine::Mesh::Cylinder(),
                                      engine::Mesh::Capsule(), engine::Mesh::Cone()};
    std::vector<engine::MaterialPtr> materials;
    // Over the 20 steps red climbs from 0.3 to 0.965 and green falls from 0.8 to 0.23, so every
    // colour stays between 0 and 1; many more steps would leave that range.
    for (int i = 0; i < 20; ++i)
        materials.push_back(engine::Material::Create("m", engine::ShaderKind::Opaque,
                                                     Color(0.3f + 0.035f * i, 0.8f - 0.03f * i, 0.5f, 1)));
    GameObject* camera = GameObject::Create("Main Camera");
    camera->tag = "MainCamera";
    camera->transform()->SetPosition(Vector3(0, 28, -30));
    // The view direction is the position negated, so the camera looks straight at the origin. The
    // grid's far corners are about 68 away, well inside the far plane at 200.
    camera->transform()->SetRotation(Quaternion::LookRotation(Vector3(0, -28, 30)));
    camera->AddComponent<engine::Camera>()->farClipPlane = 200;
    GameObject* sun = GameObject::Create("sun");
    sun->transform()->SetRotation(Quaternion::Euler(50, -30, 0));
    sun->AddComponent<engine::Light>()->shadows = engine::LightShadows::Soft;
    GameObject* ground = GameObject::Create("ground");
    ground->transform()->SetLocalScale(Vector3(60, 1, 60));
    ground->AddComponent<engine::MeshRenderer>()->mesh = engine::Mesh::Plane();
    const int side = 45;  // a 45 x 45 grid holds 2,025
    for (int i = 0; i < renderers; ++i) {
        GameObject* go = GameObject::Create("piece");
        // Integer division picks column and row, and side / 2 = 22 centres them: piece 0 lands at
        // (-26.4, -26.4) in x and z, piece 1999 at (-3.6, 26.4). A count above 2,025 would add
        // rows beyond the square.
        go->transform()->SetPosition(
            Vector3((i % side - side / 2) * 1.2f, 0.5f, (i / side - side / 2) * 1.2f));
        // Turns each piece by a repeatable angle without random numbers: piece 10 gets 370 % 360 =
        // 10 degrees.
        go->transform()->SetRotation(Quaternion::Euler(0, static_cast<float>(i * 37 % 360), 0));
        go->transform()->SetLocalScale(Vector3::one() * 0.8f);
        auto* renderer = go->AddComponent<engine::MeshRenderer>();
        renderer->mesh = shapes[i % 5];
        // Because 5 divides 20, a material always meets the same shape: material 7 is only used on
        // cylinders. That makes 20 pairs of mesh and material, each on 100 of 2,000 pieces;
        // changing either count changes the number of pairs.
        renderer->SetSharedMaterial(materials[i % materials.size()]);
    }
    BuildCanvases();
}

void RenderFrame(benchmark::State& state) {
    engine::Debug::SetEchoToStderr(false);
    bench::OffscreenRenderer offscreen;
    if (!bench::OpenOffscreen(state, kWidth, kHeight, offscreen)) return;
    render::SceneRenderer& renderer = offscreen.renderer;
    const int count = static_cast<int>(state.range(0));
    // The setting is static and outlives a run, so each run sets it either way and does not
    // inherit the previous one's choice.
    engine::QualitySettings::shadows =
        state.range(1) ? engine::ShadowQuality::All : engine::ShadowQuality::Disable;
    renderer.SetMultisampling(state.range(2) != 0);
    bench::StartScene([count] { BuildScene(count); });
    // The only tick comes before the loop, so the scene stands still and each iteration draws the
    // same content, with no update cost in the measured time.
    engine::Engine::Tick(1.f / 60.f);  // canvases lay out in the frame's UI pass

    for (auto _ : state) {
        renderer.DrawScene(kWidth, kHeight);
        benchmark::DoNotOptimize(renderer.ReadPixels(1, 1));  // waits for the frame to finish
    }
    state.counters["mesh_draw_calls"] = static_cast<double>(renderer.stats().meshDrawCalls);
    state.counters["culled"] = static_cast<double>(renderer.stats().meshesCulled);
    state.counters["shadow_casters"] = static_cast<double>(renderer.stats().shadowCasters);
    state.counters["ui_draw_calls"] = static_cast<double>(renderer.stats().batchDrawCalls);
    state.counters["samples"] = renderer.stats().samples;
    // A rate divides the iterations by the elapsed time, so 500 frames in 10 s show as 50; the
    // counters above are plain values read once after the loop.
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    engine::Engine::Reset();
}
// The four runs cross shadows with multisampling, so comparing two that differ in one argument
// gives that feature's cost. Real time is used because work on the rasteriser's own threads would
// not show in this thread's CPU time.
BENCHMARK(RenderFrame)
    ->ArgNames({"renderers", "shadows", "msaa"})
    ->Args({2000, 1, 1})
    ->Args({2000, 0, 1})
    ->Args({2000, 1, 0})
    ->Args({2000, 0, 0})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
