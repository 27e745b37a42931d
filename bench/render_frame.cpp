// Frame time of the renderer on Mesa's software rasteriser at 540 x 960: a scene of 2,000 mesh renderers
// (five procedural shapes, twenty materials, a directional light with shadows) gathered from the scene
// and drawn, with the read-back of one pixel so the GPU work is inside the measurement.
#include <benchmark/benchmark.h>

#include "engine/core/core.h"
#include "engine/render_state/light.h"
#include "engine/render_state/mesh_renderer.h"
#include "engine/render_state/quality_settings.h"
#include "render/frame/scene_collector.h"
#include "render/scene_renderer.h"
#include "render/window.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::Quaternion;
using engine::Vector3;

constexpr int kWidth = 540;
constexpr int kHeight = 960;

render::CameraView ArenaView() {
    render::CameraView view;
    view.position = Vector3(0, 28, -30);
    const Quaternion rotation = Quaternion::LookRotation(Vector3(0, -28, 30));
    view.worldToCamera = engine::Matrix4x4::LookAtView(view.position, rotation);
    view.projection = engine::Matrix4x4::Perspective(60, static_cast<float>(kWidth) / kHeight, 0.3f, 200.f);
    view.clearColor = Color(0.19f, 0.3f, 0.47f, 1);
    return view;
}

void BuildScene(int renderers) {
    const engine::MeshPtr shapes[] = {engine::Mesh::Box(), engine::Mesh::Sphere(), engine::Mesh::Cylinder(),
                                      engine::Mesh::Capsule(), engine::Mesh::Cone()};
    std::vector<engine::MaterialPtr> materials;
    for (int i = 0; i < 20; ++i)
        materials.push_back(engine::Material::Create("m", engine::ShaderKind::Opaque,
                                                     Color(0.3f + 0.035f * i, 0.8f - 0.03f * i, 0.5f, 1)));
    GameObject* sun = GameObject::Create("sun");
    sun->transform()->SetRotation(Quaternion::Euler(50, -30, 0));
    sun->AddComponent<engine::Light>()->shadows = engine::LightShadows::Soft;
    GameObject* ground = GameObject::Create("ground");
    ground->transform()->SetLocalScale(Vector3(60, 1, 60));
    ground->AddComponent<engine::MeshRenderer>()->mesh = engine::Mesh::Plane();
    const int side = 45;  // a 45 x 45 grid holds 2,025
    for (int i = 0; i < renderers; ++i) {
        GameObject* go = GameObject::Create("piece");
        go->transform()->SetPosition(
            Vector3((i % side - side / 2) * 1.2f, 0.5f, (i / side - side / 2) * 1.2f));
        go->transform()->SetRotation(Quaternion::Euler(0, static_cast<float>(i * 37 % 360), 0));
        go->transform()->SetLocalScale(Vector3::one() * 0.8f);
        auto* renderer = go->AddComponent<engine::MeshRenderer>();
        renderer->mesh = shapes[i % 5];
        renderer->SetSharedMaterial(materials[i % materials.size()]);
    }
}

void RenderFrame(benchmark::State& state) {
    engine::Debug::SetEchoToStderr(false);
    render::WindowOptions options;
    options.offscreen = true;
    options.width = kWidth;
    options.height = kHeight;
    auto opened = render::Window::Open(options);
    if (!opened.window) {
        state.SkipWithError(("no offscreen GL: " + opened.message).c_str());
        return;
    }
    render::SceneRenderer renderer;
    if (!renderer.Init()) {
        state.SkipWithError("the renderer does not start");
        return;
    }
    engine::Engine::Reset();
    engine::SceneManager::ClearRegistry();
    const int count = static_cast<int>(state.range(0));
    engine::QualitySettings::shadows =
        state.range(1) ? engine::ShadowQuality::All : engine::ShadowQuality::Disable;
    engine::SceneManager::Register(0, [count] { BuildScene(count); });
    engine::Engine::Start(0);

    render::SceneCollector collector;
    render::DrawList frame;
    const render::CameraView view = ArenaView();
    for (auto _ : state) {
        collector.Collect(frame, view, kWidth, kHeight);
        renderer.Draw(frame, kWidth, kHeight);
        benchmark::DoNotOptimize(renderer.ReadPixels(1, 1));  // waits for the frame to finish
    }
    state.counters["mesh_draw_calls"] = static_cast<double>(renderer.stats().meshDrawCalls);
    state.counters["culled"] = static_cast<double>(renderer.stats().meshesCulled);
    state.counters["shadow_casters"] = static_cast<double>(renderer.stats().shadowCasters);
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    engine::Engine::Reset();
}
BENCHMARK(RenderFrame)
    ->ArgNames({"renderers", "shadows"})
    ->Args({2000, 1})
    ->Args({2000, 0})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
