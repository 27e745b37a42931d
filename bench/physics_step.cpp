// One physics step of a crowded arena: 200 robots steered by velocity, 400 kinematic trigger projectiles
// flying through them, and 200 sensing box queries.
#include <benchmark/benchmark.h>

#include "bench/bench_scene.h"

#include <cmath>
#include <vector>

#include "engine/core/core.h"
#include "engine/physics/physics.h"

using namespace engine;

namespace {

// Layer indices, not masks: a query shifts them, so the robots' layer 7 becomes the mask 1 << 7 =
// 128.
constexpr int kRobotLayer = 7;
constexpr int kShotLayer = 8;
constexpr int kWallLayer = 10;

// Turns slowly and drives forward, setting the body's velocity every step.
class Driver : public Behaviour {
    ENGINE_COMPONENT(Driver)
public:
    float yaw = 0;
    float turnRate = 30;
    // The rotation is written before the velocity because the velocity is built from
    // rb->rotation(). Yaw alone keeps forward level, so the vertical speed is also set to 0 each
    // step. At a turn rate of 30 and a step of 0.02 s the robot turns 0.6 degrees.
    void OnFixedUpdate() override {
        auto* rb = GetComponent<Rigidbody>();
        yaw += turnRate * Time::deltaTime;
        rb->SetRotation(Quaternion::Euler(0, yaw, 0));
        rb->SetVelocity(rb->rotation() * Vector3::forward() * 3.f);
    }
};

// The sensing test: a zero-length box sweep in front of the robot every step.
class Sensor : public Behaviour {
    ENGINE_COMPONENT(Sensor)
public:
    bool enabledQueries = true;
    std::vector<RaycastHit> hits;
    size_t found = 0;
    void OnFixedUpdate() override {
        if (!enabledQueries) return;
        Transform* box = transform();
        // The cast takes half extents, so a sensor scaled (1.5, 1.6, 4) sweeps a box of (0.75,
        // 0.8, 2) to each side of its centre. The distance of 0 tests the box where it stands.
        Physics::BoxCastNonAlloc(box->position(), box->lossyScale() * 0.5f, box->forward(), hits,
                                 box->rotation(), 0, 1 << kRobotLayer);
        found += hits.size();
    }
};

// Flies straight through the arena and starts over from the edge.
class Shot : public Behaviour {
    ENGINE_COMPONENT(Shot)
public:
    Vector3 direction;
    Vector3 start;
    int contacts = 0;
    void OnFixedUpdate() override {
        Transform* t = transform();
        // A step of 0.02 s moves the shot 0.16 units. The check after the move compares squared
        // lengths, which spares a square root, and measures from the origin.
        t->SetPosition(t->position() + direction * (8.f * Time::deltaTime));
        if (t->position().sqrMagnitude() > 35.f * 35.f) t->SetPosition(start);
    }
    void OnTriggerEnter(Collider&) override { ++contacts; }
};

// The sensors belong to the scene, so whatever is wanted from them has to be read before
// Engine::Reset, as RunSteps does with found.
struct Arena {
    std::vector<Sensor*> sensors;
};

Arena Build(bool queries) {
    bench::StartScene();
    // A fixed seed gives every benchmark the same arena. The draws below come from one sequence,
    // so adding or moving one changes all the later positions and headings.
    Random::InitState(7);
    Arena arena;

    GameObject* ground = GameObject::Create("ground");
    // The box is 1 high and centred at -0.5, which puts its top at y = 0, where the robots start.
    ground->transform()->SetPosition(Vector3(0, -0.5f, 0));
    ground->AddComponent<BoxCollider>()->size = Vector3(100, 1, 100);
    for (int side = 0; side < 4; ++side) {
        GameObject* wall = GameObject::Create("wall");
        wall->layer = kWallLayer;
        const float angle = side * 90.f;
        // Turning the offset (0, 1, 32) by 0, 90, 180 and 270 degrees sets one wall on each side;
        // at 64 long they meet at the corners.
        wall->transform()->SetPositionAndRotation(Quaternion::Euler(0, angle, 0) * Vector3(0, 1, 32),
                                                  Quaternion::Euler(0, angle, 0));
        wall->AddComponent<BoxCollider>()->size = Vector3(64, 2, 1);
    }

    for (int i = 0; i < 200; ++i) {
        GameObject* robot = GameObject::Create("robot");
        robot->layer = kRobotLayer;
        // Twenty to a row and 3 apart, centred on the origin: robot 0 stands at (-28.5, -13.5) in
        // x and z, robot 25 at (-13.5, -10.5), robot 199 at (28.5, 13.5).
        robot->transform()->SetPosition(Vector3((i % 20) * 3.f - 28.5f, 0, (i / 20) * 3.f - 13.5f));
        auto* capsule = robot->AddComponent<CapsuleCollider>();
        capsule->center = Vector3(0, 1, 0);
        auto* rb = robot->AddComponent<Rigidbody>();
        // Keeps the capsules upright when they collide and leaves the Y axis free for Driver to
        // steer.
        rb->constraints = RigidbodyConstraints::FreezeRotationX | RigidbodyConstraints::FreezeRotationZ;
        auto* driver = robot->AddComponent<Driver>();
        driver->yaw = Random::Range(0.f, 360.f);
        driver->turnRate = Random::Range(-40.f, 40.f);
        GameObject* box = GameObject::Create("sensor", robot->transform());
        // As a child of the robot the box turns with it. Its centre is 2 ahead and its half depth
        // is 2, so it reaches from the robot's middle to 4 in front.
        box->transform()->SetLocalPosition(Vector3(0, 1, 2));
        box->transform()->SetLocalScale(Vector3(1.5f, 1.6f, 4));
        auto* sensor = box->AddComponent<Sensor>();
        sensor->enabledQueries = queries;
        arena.sensors.push_back(sensor);
    }

    for (int i = 0; i < 400; ++i) {
        GameObject* shot = GameObject::Create("shot");
        shot->layer = kShotLayer;
        const float angle = Random::Range(0.f, 360.f);
        const Vector3 start = Quaternion::Euler(0, angle, 0) * Vector3(0, 1, -30) +
                              Vector3(Random::Range(-10.f, 10.f), 0, Random::Range(-10.f, 10.f));
        shot->transform()->SetPosition(start + Vector3(0, 0, Random::Range(0.f, 1.f)));
        auto* sphere = shot->AddComponent<SphereCollider>();
        sphere->radius = 0.15f;
        sphere->isTrigger = true;
        shot->AddComponent<Rigidbody>()->isKinematic = true;
        auto* s = shot->AddComponent<Shot>();
        s->start = start;
        // Aims at a random point within 5 of the centre on each axis. Start and target are both at
        // height 1, so clearing y only removes rounding, and normalizing again keeps the speed at
        // 8.
        s->direction = (Vector3(Random::Range(-5.f, 5.f), 1, Random::Range(-5.f, 5.f)) - start).normalized();
        s->direction.y = 0;
        s->direction.Normalize();
    }
    Time::fixedDeltaTime = 0.02f;
    for (int i = 0; i < 50; ++i) Engine::Tick(0.02f);  // settle on the ground first
    return arena;
}

void RunSteps(benchmark::State& state, bool queries) {
    Arena arena = Build(queries);
    for (auto _ : state) Engine::Tick(0.02f);  // exactly one physics step per frame
    size_t found = 0;
    for (Sensor* s : arena.sensors) found += s->found;
    // The 50 settling ticks in Build also ran the sensors, so they count as steps: after 950
    // iterations found is divided by 1000. The figure is the sum over all 200 sensors.
    state.counters["robots sensed per step"] =
        benchmark::Counter(static_cast<double>(found) / static_cast<double>(state.iterations() + 50));
    Engine::Reset();
}

void BM_PhysicsStep_200Robots400Shots200Queries(benchmark::State& state) {
    RunSteps(state, true);
}
BENCHMARK(BM_PhysicsStep_200Robots400Shots200Queries)->Unit(benchmark::kMicrosecond);

void BM_PhysicsStep_200Robots400ShotsNoQueries(benchmark::State& state) {
    RunSteps(state, false);
}
BENCHMARK(BM_PhysicsStep_200Robots400ShotsNoQueries)->Unit(benchmark::kMicrosecond);

// The 200 sensing queries alone, outside a step (the world is already in sync).
void BM_SensingQueries200(benchmark::State& state) {
    Arena arena = Build(false);
    // Build kept the sensors off while the scene settled; without this, OnFixedUpdate would return
    // at once and the loop would time nothing. No tick runs in the loop, so every pass repeats the
    // same queries.
    for (Sensor* s : arena.sensors) s->enabledQueries = true;
    for (auto _ : state)
        for (Sensor* s : arena.sensors) s->OnFixedUpdate();
    Engine::Reset();
}
BENCHMARK(BM_SensingQueries200)->Unit(benchmark::kMicrosecond);

}  // namespace
