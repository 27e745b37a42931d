// Tween hot paths: ten thousand running tweens per frame, and a steady churn of short tweens.
#include <benchmark/benchmark.h>

#include "bench/bench_scene.h"

#include <vector>

#include "engine/core/core.h"
#include "engine/tween/tweens.h"

using namespace engine;

namespace {

constexpr int kTweens = 10000;

void Fresh() {
    bench::StartScene();
    Time::fixedDeltaTime = 1000.f;  // keep physics out of the measurement
}

std::vector<Transform*> MakeTransforms(int count) {
    std::vector<Transform*> out;
    out.reserve(count);
    for (int i = 0; i < count; ++i) out.push_back(GameObject::Create("t")->transform());
    return out;
}

// One frame with 10k position tweens that never finish within the run.
void BM_Frame10kMoveTweens(benchmark::State& state) {
    Fresh();
    for (Transform* t : MakeTransforms(kTweens)) tween::Move(t, {10, 5, 3}, 1e6f).SetEase(Ease::InOutQuad);
    for (auto _ : state) Engine::Tick(1.f / 60.f);
    state.SetItemsProcessed(state.iterations() * kTweens);
    Engine::Reset();
}
BENCHMARK(BM_Frame10kMoveTweens)->Unit(benchmark::kMicrosecond);

// Same count of float tweens through a getter and a setter (no transform work), half of them late.
void BM_Frame10kValueTweens(benchmark::State& state) {
    Fresh();
    std::vector<float> values(kTweens, 0.f);
    for (int i = 0; i < kTweens; ++i) {
        float* v = &values[i];
        Tween t = tween::To([v] { return *v; }, [v](float x) { *v = x; }, 1.f, 1e6f).OnUpdate([] {});
        if (i % 2) t.SetLatePhase();
    }
    for (auto _ : state) Engine::Tick(1.f / 60.f);
    benchmark::DoNotOptimize(values.data());
    state.SetItemsProcessed(state.iterations() * kTweens);
    Engine::Reset();
}
BENCHMARK(BM_Frame10kValueTweens)->Unit(benchmark::kMicrosecond);

// 10k running sequences of three steps each (the coin-counter shake shape), restarted as they end.
void BM_Frame10kSequences(benchmark::State& state) {
    Fresh();
    std::vector<Transform*> transforms = MakeTransforms(kTweens);
    auto start = [](Transform* t) {
        tween::Sequence()
            .Append(tween::LocalMoveX(t, -9.f, 100.f))
            .Append(tween::LocalMoveX(t, 9.f, 100.f))
            .Append(tween::LocalMoveX(t, 0.f, 100.f));
    };
    for (Transform* t : transforms) start(t);
    for (auto _ : state) Engine::Tick(1.f / 60.f);
    state.SetItemsProcessed(state.iterations() * kTweens);
    Engine::Reset();
}
BENCHMARK(BM_Frame10kSequences)->Unit(benchmark::kMicrosecond);

// Churn: every frame 1,000 tweens of 0.1 s start, so about 6,000 run and 1,000 complete per frame.
void BM_FrameChurn1kPerFrame(benchmark::State& state) {
    Fresh();
    std::vector<Transform*> transforms = MakeTransforms(1000);
    int completed = 0;
    for (auto _ : state) {
        for (Transform* t : transforms) tween::ScaleY(t, 2.f, 0.1f).OnComplete([&completed] { ++completed; });
        Engine::Tick(1.f / 60.f);
    }
    benchmark::DoNotOptimize(completed);
    state.SetItemsProcessed(state.iterations() * 1000);
    Engine::Reset();
}
BENCHMARK(BM_FrameChurn1kPerFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
