/*
 * Connects scene collection to GL drawing: each DrawScene refills the kept frame and draws it,
 * either on request or from the engine's Render hook.
 */
#include "render/scene_renderer.h"

#include "engine/core/engine.h"
#include "engine/core/screen.h"

namespace render {
namespace {
constexpr const char* kHookKey = "render.scene";
}

SceneRenderer::SceneRenderer() = default;

SceneRenderer::~SceneRenderer() {
    RemoveRenderHook();
}

bool SceneRenderer::Init() {
    return gl_.Init();
}

void SceneRenderer::InstallRenderHook() {
    // The hook captures this, so it must not outlive the renderer; the destructor removes it.
    engine::Engine::SetHook(engine::EnginePhase::Render, kHookKey,
                            [this] { DrawScene(engine::Screen::width, engine::Screen::height); });
    hooked_ = true;
}

void SceneRenderer::RemoveRenderHook() {
    // The key is shared by every instance, so one that installed nothing must not remove another's
    // hook.
    if (!hooked_) return;
    engine::Engine::RemoveHook(engine::EnginePhase::Render, kHookKey);
    hooked_ = false;
}

void SceneRenderer::DrawScene(int width, int height) {
    collector_.Collect(frame_, width, height);
    gl_.Draw(frame_, width, height);
}

void SceneRenderer::Draw(const DrawList& frame, int width, int height) {
    // Leaves frame_ alone, so lastFrame still returns the last collected scene.
    gl_.Draw(frame, width, height);
}

}  // namespace render
