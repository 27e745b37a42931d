// Hot paths of the object model: per-frame updates, waiting routines, copying templates.
#include <benchmark/benchmark.h>

#include "bench/bench_scene.h"

#include "engine/core/core.h"

using namespace engine;

namespace {

class Spinner : public Behaviour {
    ENGINE_COMPONENT(Spinner)
public:
    float angle = 0;
    void OnUpdate() override { angle += Time::deltaTime * 90.f; }
};

class Waiter : public Behaviour {
    ENGINE_COMPONENT(Waiter)
public:
    int wakes = 0;
    // Never returns: each resume adds one to wakes. Without the wait, the first run would spin in
    // this loop and never hand control back to the engine.
    Routine Loop() {
        while (true) {
            co_await Wait(0.f);
            ++wakes;
        }
    }
};

class Linked : public Behaviour {
    ENGINE_COMPONENT(Linked)
public:
    Ref<GameObject> sibling;
    Ref<Linked> next;
    Ref<Transform> root;
    float payload[8] = {};
};

void BM_Update10kBehaviours(benchmark::State& state) {
    bench::StartScene();
    for (int i = 0; i < 10000; ++i) GameObject::Create("s")->AddComponent<Spinner>();
    Time::fixedDeltaTime = 1000.f;  // keep physics out of the measurement
    for (auto _ : state) Engine::Tick(1.f / 60.f);
    state.SetItemsProcessed(state.iterations() * 10000);
    Engine::Reset();
}
BENCHMARK(BM_Update10kBehaviours)->Unit(benchmark::kMicrosecond);

void BM_Resume10kRoutines(benchmark::State& state) {
    bench::StartScene();
    for (int i = 0; i < 10000; ++i) {
        auto* w = GameObject::Create("w")->AddComponent<Waiter>();
        w->StartRoutine(w->Loop());
    }
    // At 1/60 s a frame, one fixed step of 1000 s spans 60,000 frames, which keeps physics steps
    // out of nearly every measured frame.
    Time::fixedDeltaTime = 1000.f;
    for (auto _ : state) Engine::Tick(1.f / 60.f);
    state.SetItemsProcessed(state.iterations() * 10000);
    Engine::Reset();
}
BENCHMARK(BM_Resume10kRoutines)->Unit(benchmark::kMicrosecond);

// A robot-sized template: 50 objects, 30 components with references inside the tree.
GameObject* BuildTemplate() {
    GameObject* root = Templates::Create("robot");
    std::vector<GameObject*> objs{root};
    // (i - 1) / 3 gives an object at most three children and names an earlier object, so the
    // parent already exists: parts 1 to 3 hang under the root, part 4 under part 1, part 49 under
    // part 16.
    for (int i = 1; i < 50; ++i) objs.push_back(GameObject::Create("part", objs[(i - 1) / 3]->transform()));
    Linked* prev = nullptr;
    for (int i = 0; i < 30; ++i) {
        auto* l = objs[i]->AddComponent<Linked>();
        // Pairs objects from opposite ends of the list: component 0 refers to object 49, component
        // 29 to object 20, and none to its own object.
        l->sibling = objs[49 - i];
        l->root = root->transform();
        if (prev) prev->next = l;
        prev = l;
    }
    return root;
}

void BM_Instantiate50ObjectTemplate(benchmark::State& state) {
    bench::StartScene();
    GameObject* tmpl = BuildTemplate();
    for (auto _ : state) {
        GameObject* copy = Instantiate(tmpl);
        benchmark::DoNotOptimize(copy);
        // Destroyed inside the loop so that copies do not pile up in the scene; the reported time
        // therefore covers making and destroying one copy.
        World::Get().DestroyImmediate(copy);
    }
    Engine::Reset();
}
BENCHMARK(BM_Instantiate50ObjectTemplate)->Unit(benchmark::kMicrosecond);

}  // namespace
