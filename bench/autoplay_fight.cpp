// The game played by its autoplay driver. AutoplayLevelHeadless plays one whole level headless without
// rendering, and reports game seconds per wall second and the cost of one frame split into the physics
// step, the render collection (the scene gathered into a draw list, no GL) and the rest (updates,
// routines, animation, UI). AutoplayFightRendered draws a fight at 540 x 960 through this machine's GL
// with the camera pulled back so that every opponent is on screen, with and without four samples a pixel,
// and reports the median and 95th percentile frame (tick, draw and the wait for the GPU).
// AutoplaySceneReload plays three levels headless and times every frame that reloads the scene between
// them (the old scene torn down, the new one built, created, enabled and started; the rest of that frame
// is a fraction of a millisecond).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <vector>

#include "app/autoplay/autoplay_driver.h"
#include "app/autoplay/scene_reader.h"
#include "bench/bench_scene.h"
#include "bench/offscreen_renderer.h"
#include "content/game_content.h"
#include "engine/audio/audio_settings.h"
#include "engine/camera/camera.h"
#include "engine/camera/camera_brain.h"
#include "engine/camera/virtual_camera.h"
#include "engine/core/core.h"
#include "engine/core/screen.h"
#include "engine/prefs/prefs.h"
#include "game/combat/common_view.h"
#include "game/foundation/global_data.h"
#include "render/frame/scene_collector.h"
#include "render/scene_renderer.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kWidth = 540;
constexpr int kHeight = 960;
constexpr float kDt = 1.f / 60.f;
constexpr int kMeasuredFrames = 300;

double Seconds(Clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

// Times the physics hooks of every step (the world step and its trigger callbacks).
struct PhysicsClock {
    Clock::time_point start;
    double seconds = 0;
    PhysicsClock() {
        engine::Engine::SetHook(
            engine::EnginePhase::PhysicsStep, "bench_physics_start", [this] { start = Clock::now(); },
            INT_MIN);
        engine::Engine::SetHook(
            engine::EnginePhase::PhysicsStep, "bench_physics_stop",
            [this] { seconds += Seconds(Clock::now() - start); }, INT_MAX);
    }
    ~PhysicsClock() {
        engine::Engine::RemoveHook(engine::EnginePhase::PhysicsStep, "bench_physics_start");
        engine::Engine::RemoveHook(engine::EnginePhase::PhysicsStep, "bench_physics_stop");
    }
};

// The game's scene on a fresh in-memory store at stored level index `index`.
bool StartGame(int index, uint32_t seed) {
    engine::Debug::SetEchoToStderr(false);
    engine::Engine::Reset();
    engine::SceneManager::ClearRegistry();
    engine::Templates::Clear();
    engine::Prefs::OpenInMemory();
    game::GlobalData::ResetAll();
    engine::Screen::width = kWidth;
    engine::Screen::height = kHeight;
    engine::AudioSettings::SetDeviceAttached(false);
    engine::Random::InitState(seed);
    if (index > 0) {
        engine::Prefs::SetInt("LEVELS_KEY", index);
        engine::Prefs::SetInt("LEVEL_NO_KEY", index + 1);
    }
    if (!content::RegisterGame(ARENA_CONTENT_DIR)) return false;
    engine::Engine::Start(0);
    return true;
}

app::autoplay::AutoplaySettings Settings(uint32_t seed) {
    app::autoplay::AutoplaySettings settings;
    settings.seed = seed;
    settings.levels = 1;
    settings.framesPerLevel = 60 * 60 * 10;
    return settings;
}

void AutoplayLevelHeadless(benchmark::State& state) {
    const int index = static_cast<int>(state.range(0));
    double wall = 0, game = 0, physics = 0, collect = 0;
    long frames = 0, finished = 0;
    uint32_t seed = 1;
    for (auto _ : state) {
        if (!StartGame(index, seed)) {
            state.SkipWithError("the game's content does not load");
            return;
        }
        app::autoplay::AutoplayDriver driver(Settings(seed++));
        render::SceneCollector collector;
        render::DrawList list;
        PhysicsClock physicsClock;
        const double gameStart = engine::Time::timeAsDouble;
        const auto start = Clock::now();
        bool playing = true;
        while (playing) {
            driver.BeforeFrame();
            engine::Engine::Tick(kDt);
            const auto collectStart = Clock::now();
            collector.Collect(list, kWidth, kHeight);
            collect += Seconds(Clock::now() - collectStart);
            playing = driver.AfterFrame();
            ++frames;
        }
        wall += Seconds(Clock::now() - start);
        game += engine::Time::timeAsDouble - gameStart;
        physics += physicsClock.seconds;
        finished += driver.levelsFinished();
        driver.Finish();
    }
    const double perFrame = 1e6 / static_cast<double>(std::max(1L, frames));
    state.counters["game_s_per_wall_s"] = game / wall;
    state.counters["without_collect"] = game / (wall - collect);  // as the headless program runs
    state.counters["frames"] = static_cast<double>(frames) / static_cast<double>(state.iterations());
    state.counters["levels_finished"] = static_cast<double>(finished);
    state.counters["frame_us"] = wall * perFrame;
    state.counters["physics_us"] = physics * perFrame;
    state.counters["collect_us"] = collect * perFrame;
    state.counters["update_us"] = (wall - physics - collect) * perFrame;
    engine::Engine::Reset();
}
BENCHMARK(AutoplayLevelHeadless)
    ->ArgName("level_index")
    ->Arg(0)
    ->Arg(1)
    ->Arg(5)
    ->Iterations(3)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();

void AutoplaySceneReload(benchmark::State& state) {
    std::vector<double> reloads;
    int loads = 0;
    const auto subscription = engine::SceneManager::sceneLoaded().Subscribe([&loads](int) { ++loads; });
    uint32_t seed = 7;
    for (auto _ : state) {
        if (!StartGame(0, seed)) {
            state.SkipWithError("the game's content does not load");
            break;
        }
        app::autoplay::AutoplaySettings settings = Settings(seed++);
        settings.levels = 3;
        app::autoplay::AutoplayDriver driver(settings);
        for (bool playing = true; playing;) {
            driver.BeforeFrame();
            const int before = loads;
            const auto start = Clock::now();
            engine::Engine::Tick(kDt);
            if (loads != before) reloads.push_back(Seconds(Clock::now() - start) * 1e3);
            playing = driver.AfterFrame();
        }
        driver.Finish();
    }
    engine::SceneManager::sceneLoaded().Unsubscribe(subscription);
    std::sort(reloads.begin(), reloads.end());
    if (!reloads.empty()) {
        state.counters["reloads"] = static_cast<double>(reloads.size());
        state.counters["median_ms"] = reloads[reloads.size() / 2];
        state.counters["max_ms"] = reloads.back();
    }
    engine::Engine::Reset();
}
BENCHMARK(AutoplaySceneReload)->Iterations(3)->Unit(benchmark::kSecond)->UseRealTime();

// Pulls the main camera back along its own view until every point is on screen; the count that is.
int FrameEveryone(const std::vector<engine::Vector3>& points) {
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return 0;
    if (auto* brain = camera->gameObject()->GetComponent<engine::CameraBrain>()) brain->SetEnabled(false);
    engine::Transform* t = camera->transform();
    t->SetPosition({0, 14, -14});
    t->SetRotation(engine::Quaternion::LookRotation(engine::Vector3(0, -14, 14)));
    auto onScreen = [&] {
        int n = 0;
        for (const auto& p : points) {
            const engine::Vector3 v = camera->WorldToViewportPoint(p);
            n += v.z > 0 && v.x > 0.02f && v.x < 0.98f && v.y > 0.02f && v.y < 0.98f;
        }
        return n;
    };
    for (int i = 0; i < 40 && onScreen() < static_cast<int>(points.size()); ++i)
        t->SetPosition(t->position() - t->forward() * 1.5f);
    return onScreen();
}

std::vector<engine::Vector3> OpponentPoints() {
    std::vector<engine::Vector3> points;
    for (auto* opponent : app::autoplay::SceneReader::LiveOpponents())
        points.push_back(opponent->transform()->position() + engine::Vector3(0, 1, 0));
    return points;
}

void AutoplayFightRendered(benchmark::State& state) {
    engine::Debug::SetEchoToStderr(false);
    bench::OffscreenRenderer offscreen;
    if (!bench::OpenOffscreen(state, kWidth, kHeight, offscreen)) return;
    render::SceneRenderer& renderer = offscreen.renderer;
    const int index = static_cast<int>(state.range(0));
    renderer.SetAntialiasing(state.range(1)   ? render::gl::Antialiasing::Multisample
                             : state.range(2) ? render::gl::Antialiasing::EdgeFilter
                                              : render::gl::Antialiasing::None);
    if (!StartGame(index, 7)) {
        state.SkipWithError("the game's content does not load");
        return;
    }
    app::autoplay::AutoplayDriver driver(Settings(7));
    // Played without drawing up to the fight and a second into it.
    int fightFrames = 0;
    for (int i = 0; i < 60 * 60 && fightFrames < 60; ++i) {
        driver.BeforeFrame();
        engine::Engine::Tick(kDt);
        if (!driver.AfterFrame()) break;
        if (game::GlobalData::isInGamePlay && app::autoplay::SceneReader::Stick()) ++fightFrames;
    }
    if (fightFrames < 60) {
        state.SkipWithError("the driver did not reach the fight");
        return;
    }
    std::vector<double> times;
    int allShown = 0, opponents = 0, aliveAtEnd = 0, endedAt = -1;
    bool playing = true;
    for (auto _ : state) {
        for (int frame = 0; frame < kMeasuredFrames; ++frame) {
            const auto points = OpponentPoints();
            if (frame == 0) opponents = static_cast<int>(points.size());
            aliveAtEnd = static_cast<int>(points.size());
            allShown += FrameEveryone(points) == aliveAtEnd;
            const auto start = Clock::now();
            if (playing) driver.BeforeFrame();
            engine::Engine::Tick(kDt);
            renderer.DrawScene(kWidth, kHeight);
            benchmark::DoNotOptimize(renderer.ReadPixels(1, 1));  // waits for the frame to finish
            times.push_back(Seconds(Clock::now() - start) * 1e3);
            // The robots go on fighting after the level's end; the frames stay a fight's.
            if (playing && !driver.AfterFrame()) {
                playing = false;
                endedAt = frame;
            }
        }
    }
    std::sort(times.begin(), times.end());
    if (!times.empty()) {
        state.counters["median_ms"] = times[times.size() / 2];
        state.counters["frames_measured"] = static_cast<double>(times.size());
        state.counters["p95_ms"] = times[std::min(times.size() - 1, times.size() * 95 / 100)];
    }
    state.counters["opponents"] = opponents;
    state.counters["level_ended_at_frame"] = endedAt;
    state.counters["alive_at_end"] = aliveAtEnd;
    state.counters["frames_all_on_screen"] = allShown;
    state.counters["mesh_draw_calls"] = static_cast<double>(renderer.stats().meshDrawCalls);
    state.counters["shadow_casters"] = static_cast<double>(renderer.stats().shadowCasters);
    state.counters["samples"] = renderer.stats().samples;
    state.counters["edge_filtered"] = renderer.stats().edgeFiltered;
    engine::Engine::Reset();
}
// msaa: four samples a pixel; edge_filter: the post filter a shown window on software GL uses instead.
BENCHMARK(AutoplayFightRendered)
    ->ArgNames({"level_index", "msaa", "edge_filter"})
    ->Args({1, 1, 0})
    ->Args({11, 1, 0})
    ->Args({1, 0, 0})
    ->Args({11, 0, 0})
    ->Args({1, 0, 1})
    ->Args({11, 0, 1})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
