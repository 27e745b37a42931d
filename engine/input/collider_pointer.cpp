/*
 * Turns primary-button edges into OnMouseDown, OnMouseDrag and OnMouseUp calls on the object whose
 * collider the main camera's ray hits. The target is picked once, on the press, and kept in
 * gPressed, so drags and the release reach it without another raycast. Process reads the edges
 * that Input::ApplyQueued sets and asks the event system about UI, so its hook has to run after
 * both.
 */
#include "engine/input/collider_pointer.h"

#include <vector>

#include "engine/camera/camera.h"
#include "engine/core/component_cast.h"
#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "engine/ui/event_system.h"

namespace engine {
namespace {

// Empty while no press is held, and also when the press landed on UI or hit no collider; drags
// then go nowhere.
Ref<GameObject> gPressed;
bool gInstalled = false;

// Calls fn on every live behaviour of the object, in component order; behaviours removed meanwhile are
// skipped.
template <typename F>
void SendToBehaviours(GameObject* go, F fn) {
    if (!go) return;
    // Targets are gathered before any call, because a callback that adds or removes components
    // would disturb a loop over components().
    std::vector<Ref<Behaviour>> targets;
    for (auto& c : go->components())
        if (auto* b = ComponentCast<Behaviour>(c.get()); b && b->isActiveAndEnabled()) targets.push_back(b);
    // Checked again because an earlier callback may have disabled or destroyed this one.
    for (auto& b : targets)
        if (b && b->isActiveAndEnabled()) fn(*b);
}

GameObject* ColliderUnderPointer() {
    Camera* cam = Camera::main();
    if (!cam) return nullptr;
    const Ray ray = cam->ScreenPointToRay(Input::mousePosition());
    if (ray.direction.sqrMagnitude() == 0) return nullptr;
    RaycastHit hit;
    // With near 0.5 and far 100 the ray reaches 99.5; equal or reversed planes fall back to 1000.
    const float reach =
        cam->farClipPlane > cam->nearClipPlane ? cam->farClipPlane - cam->nearClipPlane : 1000.f;
    // A layer must be both drawn by this camera and raycast by default to receive the pointer.
    const int mask = cam->cullingMask & Physics::DefaultRaycastLayers;
    if (!Physics::Raycast(ray.origin, ray.direction, hit, reach, mask) || !hit.collider) return nullptr;
    return hit.collider->gameObject();
}

}  // namespace

void ColliderPointer::EnsureInstalled() {
    if (gInstalled) return;
    gInstalled = true;
    Engine::SetHook(
        EnginePhase::Input, "collider-pointer", [] { ColliderPointer::Process(); },
        InputPhaseOrder::ColliderPointer);
    Engine::SetHook(EnginePhase::SceneUnloaded, "collider-pointer", [] { ColliderPointer::Clear(); });
}

void ColliderPointer::Process() {
    // Down in the frame of the press, drag in every later frame the button is held, up in the frame of
    // release.
    if (Input::GetMouseButtonDown(0)) {
        const EventSystem* es = EventSystem::current();
        const bool overUi = es && es->IsPointerOverGameObject();
        // A press over UI stores null, which also drops a target left from an earlier press.
        gPressed = overUi ? nullptr : ColliderUnderPointer();
        SendToBehaviours(gPressed.get(), [](Behaviour& b) { b.OnMouseDown(); });
    } else if (Input::GetMouseButton(0)) {
        SendToBehaviours(gPressed.get(), [](Behaviour& b) { b.OnMouseDrag(); });
    }
    if (Input::GetMouseButtonUp(0) && gPressed) {
        GameObject* released = gPressed.get();
        // Cleared before the callbacks run, so pressedObject() is already null inside OnMouseUp.
        gPressed = nullptr;
        SendToBehaviours(released, [](Behaviour& b) { b.OnMouseUp(); });
    }
}

GameObject* ColliderPointer::pressedObject() {
    return gPressed.get();
}

void ColliderPointer::Clear() {
    gPressed = nullptr;
}

}  // namespace engine
