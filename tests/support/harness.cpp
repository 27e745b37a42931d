#include "tests/support/harness.h"

#include <cmath>

#include "engine/input/input.h"

namespace test {

namespace {
// Process-wide application state that one test may change and the next must not inherit.
void ResetApplication() {
    engine::Application::quitRequested = false;
    engine::Application::isFocused = true;
}
}  // namespace

Harness::Harness() {
    ResetApplication();
    engine::Engine::Reset();
    engine::Input::Reset();  // no held button or queued event carries over from another test
    engine::SceneManager::ClearRegistry();
    engine::Templates::Clear();
    engine::Random::InitState(12345);
    engine::Debug::SetEchoToStderr(false);
    engine::Debug::ClearLines();
}

Harness::~Harness() {
    ResetApplication();
    engine::Engine::Reset();
    engine::SceneManager::ClearRegistry();
    engine::Templates::Clear();
}

void Harness::LoadScene(std::function<void()> builder, int index) {
    engine::SceneManager::Register(index, std::move(builder));
    engine::Engine::Start(index);
}

void Harness::Step(int frames, float dt) {
    for (int i = 0; i < frames; ++i) engine::Engine::Tick(dt);
}

bool Harness::StepUntil(const std::function<bool()>& pred, int maxFrames, float dt) {
    for (int i = 0; i < maxFrames; ++i) {
        if (pred()) return true;
        engine::Engine::Tick(dt);
    }
    return pred();
}

void Harness::StepSeconds(float seconds, float dt) {
    int frames = static_cast<int>(std::ceil(seconds / dt - 1e-4f));
    Step(frames, dt);
}

}  // namespace test
