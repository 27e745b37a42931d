#pragma once
// A clean engine with an empty scene loaded, for benchmarks that build their own objects.
#include "engine/core/core.h"

namespace bench {

inline void StartEmptyScene() {
    engine::Debug::SetEchoToStderr(false);
    engine::Engine::Reset();
    engine::SceneManager::ClearRegistry();
    engine::Templates::Clear();
    engine::SceneManager::Register(0, [] {});
    engine::Engine::Start(0);
}

}  // namespace bench
