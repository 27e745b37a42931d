/*
 * Switches the stamp and the roller line on and off, and leaves copies of the stamp in the scene
 * with sortNum rising by one per copy.
 */
#include "game/screens/uv_views.h"

#include "engine/render_state/sprite_renderer.h"

namespace game {

void UVViews::StartNailCutMechanics() {
    DisableAll();
    if (paintObj) paintObj->SetActive(true);
    isStartNailCut = true;
}

void UVViews::DisableAll() {
    if (waxRollerLine) waxRollerLine->SetActive(false);
    if (paintObj) paintObj->SetActive(false);
}

void UVViews::SetPaintObjScale(engine::Transform* scale) {
    if (paintObj && scale) paintObj->transform()->SetLocalScale(scale->localScale());
}

void UVViews::PaintNow() {
    if (!paintObj) return;
    const engine::Transform* stamp = paintObj->transform();
    // Copied before the stamp's order changes: with sortNum at 0, the first copy keeps the order
    // the stamp already had, the second gets 0 and the third 1.
    engine::GameObject* copy = engine::Instantiate(paintObj.get(), stamp->position(), stamp->rotation());
    if (auto* sprite = paintObj->GetComponent<engine::SpriteRenderer>()) sprite->sortingOrder = sortNum;
    ++sortNum;
    copy->transform()->SetParent(parent.get(), true);
}

}  // namespace game
