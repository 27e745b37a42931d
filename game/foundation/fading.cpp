#include "game/foundation/fading.h"

#include <fmt/format.h>

namespace game {

void Fading::OnCreate() {
    // Tied to this component: the subscription lapses with it.
    engine::SceneManager::sceneLoaded().Subscribe(this, [this](int) { fadeDir = -1; });
}

void Fading::OnUpdate() {
    alpha = engine::Mathf::Clamp(alpha + fadeDir * fadeSpeed * engine::Time::deltaTime, 0.f, 1.f);
    engine::Debug::Log(fmt::format("{}", alpha));
}

}  // namespace game
