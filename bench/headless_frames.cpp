// Headless frames per second of an empty scene: the fixed cost of one engine tick (time, starts, physics
// steps, every phase's hooks, end of frame) with nothing in the scene.
#include <benchmark/benchmark.h>

#include "bench/bench_scene.h"

#include "engine/audio/audio_settings.h"
#include "engine/core/core.h"

namespace {

void HeadlessEmptySceneFrame(benchmark::State& state) {
    engine::AudioSettings::SetDeviceAttached(false);
    bench::StartScene([] { engine::GameObject::Create("Main Camera"); });
    const float dt = 1.f / 60.f;
    for (auto _ : state) engine::Engine::Tick(dt);
    state.SetItemsProcessed(state.iterations());  // items per second = frames per second
    state.counters["frames_per_second"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    engine::Engine::Reset();
}
BENCHMARK(HeadlessEmptySceneFrame);

}  // namespace
