#pragma once
// A clean engine with one scene loaded, for benchmarks that build their own objects.
#include <functional>
#include <utility>

#include "engine/core/core.h"

namespace bench {

inline void StartScene(std::function<void()> builder = [] {}) {
    engine::Debug::SetEchoToStderr(false);
    engine::Engine::Reset();
    engine::SceneManager::ClearRegistry();
    engine::Templates::Clear();
    engine::SceneManager::Register(0, std::move(builder));
    engine::Engine::Start(0);
}

}  // namespace bench
