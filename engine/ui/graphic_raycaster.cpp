/*
 * Turns a screen position into a list of hit graphics and keeps a registry of enabled raycasters.
 * Raycast builds a ray through the canvas, gathers the graphics of the sorting canvas, and tests
 * each by flag, hierarchy, plane, shape and clipping mask before recording a hit. OnEnable and
 * OnDisable maintain the registry, which All() hands out as raw pointers.
 */
#include "engine/ui/graphic_raycaster.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_mask_2d.h"
#include "engine/ui/rect_transform_utility.h"
#include "engine/ui/ui_system.h"

namespace engine {
namespace {

std::vector<Ref<GraphicRaycaster>>& Registry() {
    static std::vector<Ref<GraphicRaycaster>> raycasters;
    return raycasters;
}

}  // namespace

Canvas* GraphicRaycaster::canvas() const {
    return GetComponent<Canvas>();
}

void GraphicRaycaster::Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& results) const {
    Canvas* c = canvas();
    if (!c || !c->isActiveAndEnabled() || !isActiveAndEnabled()) return;
    Vector3 origin, direction;
    if (!c->ScreenPointToRay(eventData.position, origin, direction)) return;
    // Depth counts in the sorting canvas, so hits found by a nested canvas's raycaster order with the rest.
    Canvas* sorting = c->sortingCanvas();
    thread_local std::vector<Graphic*> graphics;  // kept: the pointer is raycast every frame
    graphics.clear();
    sorting->CollectGraphics(graphics);
    for (size_t i = 0; i < graphics.size(); ++i) {
        const Graphic* g = graphics[i];
        if (!g->raycastTarget) continue;
        // The list covers the whole sorting canvas, so a raycaster on a nested canvas keeps only
        // what lies in its own subtree. Without this it would also report graphics that belong to
        // its siblings.
        if (sorting != c && !g->transform()->IsChildOf(c->transform())) continue;
        Vector2 local;
        float distance = 0;
        if (!RectTransformUtility::RayToLocalPoint(g->transform(), origin, direction, local, &distance))
            continue;
        // A negative distance means the element's plane is met behind the ray's origin.
        if (distance < 0 || !g->RaycastLocal(local)) continue;
        if (!RectMask2D::PassesClipping(g, eventData.position)) continue;
        RaycastResult hit;
        hit.gameObject = g->gameObject();
        hit.module = const_cast<GraphicRaycaster*>(this);
        hit.distance = distance;
        // The index counts skipped graphics too, so depths may have gaps but stay comparable
        // between raycasters that share a sorting canvas.
        hit.depth = static_cast<int>(i);
        hit.sortingOrder = sorting->sortingOrder;
        hit.worldPosition = origin + direction * distance;
        hit.screenPosition = eventData.position;
        results.push_back(hit);
    }
}

std::vector<GraphicRaycaster*> GraphicRaycaster::All() {
    auto& r = Registry();
    // References that have turned null are purged first, so the copied list holds no null
    // pointers.
    r.erase(std::remove_if(r.begin(), r.end(), [](const Ref<GraphicRaycaster>& g) { return !g; }), r.end());
    std::vector<GraphicRaycaster*> out;
    for (auto& g : r) out.push_back(g.get());
    return out;
}

void GraphicRaycaster::OnCreate() {
    UISystem::EnsureInstalled();
}

void GraphicRaycaster::OnEnable() {
    Registry().push_back(Ref<GraphicRaycaster>(this));
}

void GraphicRaycaster::OnDisable() {
    auto& r = Registry();
    r.erase(std::remove_if(r.begin(), r.end(),
                           [this](const Ref<GraphicRaycaster>& g) { return !g || g.get() == this; }),
            r.end());
}

}  // namespace engine
