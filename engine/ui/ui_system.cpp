#include "engine/ui/ui_system.h"

#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic_raycaster.h"
#include "engine/ui/layout_rebuilder.h"

namespace engine {
namespace {
bool gInstalled = false;
// Before the renderer's hooks (which use the default order 0).
constexpr int kRenderPhaseLayoutOrder = -1000;
}  // namespace

void UISystem::EnsureInstalled() {
    if (gInstalled) return;
    gInstalled = true;
    Input::EnsureInstalled();
    Engine::SetHook(
        EnginePhase::Input, "ui-canvas-update", [] { UISystem::UpdateCanvases(); },
        InputPhaseOrder::CanvasUpdate);
    Engine::SetHook(
        EnginePhase::Input, "ui-pointer-events", [] { UISystem::DispatchPointer(); },
        InputPhaseOrder::UiEvents);
    Engine::SetHook(
        EnginePhase::Render, "ui-canvas-update", [] { UISystem::UpdateCanvases(); }, kRenderPhaseLayoutOrder);
    Engine::SetHook(EnginePhase::SceneUnloaded, "ui-scene-state", [] {
        // The event system is a scene object and goes with the scene; a kept one forgets its capture.
        if (EventSystem* es = EventSystem::current()) es->ClearPointerState();
    });
}

void UISystem::UpdateCanvases() {
    for (Canvas* c : Canvas::AllCanvases()) c->UpdateRootRect();
    LayoutRebuilder::RebuildAll();
}

void UISystem::DispatchPointer() {
    EventSystem* es = EventSystem::current();
    if (!es) {
        if (GraphicRaycaster::All().empty()) return;
        es = EventSystem::GetOrCreate();
    }
    es->Process();
}

}  // namespace engine
