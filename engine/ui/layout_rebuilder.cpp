/*
 * Runs layout by recursion from the top down. An object's controllers finish before its children
 * are visited, so a child is laid out within the rectangle its parent has just received.
 */
#include "engine/ui/layout_rebuilder.h"

#include <algorithm>
#include <vector>

#include "engine/core/component_cast.h"
#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace engine {
namespace {

void Visit(GameObject* o) {
    if (!o->activeInHierarchy()) return;
    std::vector<ILayoutController*> controllers;
    for (auto& c : o->components()) {
        auto* lc = ComponentCast<ILayoutController>(c.get());
        if (!lc) continue;
        auto* b = ComponentCast<Behaviour>(c.get());
        // A disabled controller is left out, but the object's children are still visited.
        if (!b || b->isActiveAndEnabled()) controllers.push_back(lc);
    }
    // A size fitter must settle the rectangle before a group divides it; the stable sort keeps
    // component order within a stage.
    std::stable_sort(controllers.begin(), controllers.end(), [](ILayoutController* a, ILayoutController* b) {
        return a->layoutStage() < b->layoutStage();
    });
    for (ILayoutController* lc : controllers) lc->SetLayout();
    // By index: layouts move and size children, they never add or remove them.
    const auto& children = o->transform()->children();
    for (size_t i = 0; i < children.size(); ++i) Visit(children[i]->gameObject());
}

}  // namespace

void LayoutRebuilder::RebuildAll() {
    // Nested canvases are skipped here because the walk from their root reaches them.
    for (Canvas* c : Canvas::AllCanvases())
        if (c->isActiveAndEnabled() && c->isRootCanvas()) Visit(c->gameObject());
}

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform* rect) {
    if (rect && rect->gameObject()) Visit(rect->gameObject());
}

}  // namespace engine
