/*
 * Runs a carousel that keeps one item selected and pulls it into place. Create builds the objects;
 * OnStart then spreads the items, measures the step between the first two and sets ready_. From
 * then on each OnUpdate settles the focus, lets Snap measure, hide, scale and pick minItemNum, and
 * glides scrollPanel to that index unless a drag runs. Snap's result gates the glide: on false the
 * content is not moved in that frame. lastSelectedItem limits OnSelect to changes of selection.
 */
#include "game/screens/scroll_rect_snap.h"

#include <algorithm>
#include <cmath>

#include "engine/camera/camera.h"
#include "engine/core/instantiate.h"
#include "engine/input/input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/ui_factory.h"
#include "game/screens/scroll_snap_layout_group.h"

namespace game {

namespace {

// Share of the remaining way to cover this frame: at 20 per second, 0.02 s gives 0.4, and anything
// from 0.05 s up gives 1. The clamp keeps the unclamped lerps that use it from overshooting.
float Factor(float perSecond) {
    return std::clamp(engine::Time::deltaTime * perSecond, 0.f, 1.f);
}

// Anchored x is what LerpToItem moves, so the item step is measured in the same terms; an item
// without a RectTransform falls back to its local position.
float AnchoredX(engine::GameObject* item) {
    if (auto* rect = dynamic_cast<engine::RectTransform*>(item->transform()))
        return rect->anchoredPosition().x;
    return item->transform()->localPosition().x;
}

// From scale 1 toward 2 with f 0.4 this gives 1.4, and the next call covers its share of what is
// left.
void ScaleToward(engine::Transform* t, float target, float f) {
    const engine::Vector3 s = t->localScale();
    t->SetLocalScale(engine::Vector3(engine::Mathf::LerpUnclamped(s.x, target, f),
                                     engine::Mathf::LerpUnclamped(s.y, target, f),
                                     engine::Mathf::LerpUnclamped(s.z, target, f)));
}

void Stretch(engine::RectTransform* rect) {
    rect->SetAnchors({0, 0}, {1, 1});
    rect->SetOffsetMin({0, 0});
    rect->SetOffsetMax({0, 0});
}

}  // namespace

ScrollRectSnap* ScrollRectSnap::Create(const std::vector<engine::GameObject*>& items, engine::Canvas* canvas,
                                       const engine::Vector3& itemHolderSize) {
    if (!canvas) {
        engine::Debug::LogError("ScrollRectSnap: a carousel asked for without a canvas");
        return nullptr;
    }
    engine::Image* holder = engine::UIFactory::CreateImage("ItemHolder", canvas->transform());
    auto* holderRect = static_cast<engine::RectTransform*>(holder->transform());
    holderRect->SetLocalPosition({0, 0, 0});
    holderRect->SetLocalScale(itemHolderSize);
    engine::GameObject* panel = engine::UIFactory::CreateObject("ScrollPanel", holderRect);
    auto* panelRect = static_cast<engine::RectTransform*>(panel->transform());
    Stretch(panelRect);
    panelRect->SetLocalScale({1, 1, 1});

    // The component is added last, with the items in place, and the holder switched off meanwhile so that
    // its set-up sees the finished carousel.
    holder->gameObject()->SetActive(false);
    std::vector<engine::Ref<engine::GameObject>> copies;
    for (engine::GameObject* item : items) {
        // Null entries are dropped, so indices in the carousel can differ from those in the list
        // passed in.
        if (!item) continue;
        engine::GameObject* copy = engine::Instantiate(item, panelRect);
        copy->name = item->name;
        copy->transform()->SetLocalScale({1, 1, 1});
        // All copies start at the same spot; SetPadding spreads them in OnStart.
        copy->transform()->SetLocalPosition({0, 0, 0});
        copies.emplace_back(copy);
    }
    auto* view = holder->gameObject()->AddComponent<engine::ScrollRect>();
    view->content = panelRect;
    view->vertical = false;
    // The snapping glide places the content; the view's own bounds would pull it back.
    view->movementType = engine::ScrollRect::MovementType::Unrestricted;
    auto* snap = holder->gameObject()->AddComponent<ScrollRectSnap>();
    snap->itemHolderRectTransform = holderRect;
    snap->scrollPanel = panelRect;
    snap->items = std::move(copies);
    holder->gameObject()->SetActive(true);
    return snap;
}

void ScrollRectSnap::OnCreate() {
    cam = engine::Camera::main();
}

void ScrollRectSnap::OnStart() {
    SetPadding();
    if (auto* view = GetComponent<engine::ScrollRect>()) view->decelerationRate = 0;
    // Without two usable items ready_ stays false and OnUpdate does nothing. SetPadding, and with
    // it OnInitialized, has already run by then.
    if (items.size() < 2 || !items[0] || !items[1] || !scrollPanel) {
        engine::Debug::LogErrorf("ScrollRectSnap: '{}' needs a scrollPanel and two items to snap ({} given)",
                                 gameObject()->name, items.size());
        return;
    }
    distance.assign(items.size(), 0.f);
    itemDistance = static_cast<int>(std::abs(AnchoredX(items[1].get()) - AnchoredX(items[0].get())));
    ready_ = true;
}

void ScrollRectSnap::SetPadding() {
    engine::Vector2 p = padding;
    for (size_t i = 1; i < items.size(); ++i) {
        // A missing item takes no step: p stays, and the next item gets its place. With padding
        // (200, 0) and no gaps, items 1 and 2 land at x 200 and 400.
        if (!items[i]) continue;
        engine::Transform* t = items[i]->transform();
        t->SetLocalPosition({p.x, t->localPosition().y + p.y, 0});
        p = p + padding;
    }
    if (OnInitialized.count() > 0) OnInitialized.Invoke();
}

void ScrollRectSnap::CheckFocus() {
    const bool pressed = engine::Input::GetMouseButtonDown(0);
    bool hitAny = false;
    if (pressed) {
        if (engine::EventSystem* events = engine::EventSystem::current()) {
            engine::PointerEventData at;
            const engine::Vector3 mouse = engine::Input::mousePosition();
            at.position = {mouse.x, mouse.y};
            std::vector<engine::RaycastResult> hits;
            events->RaycastAll(at, hits);
            hitAny = !hits.empty();
            const bool onSelf = std::any_of(hits.begin(), hits.end(), [this](const engine::RaycastResult& r) {
                return r.gameObject.get() == gameObject();
            });
            if (onSelf && OnPanelSelect.count() > 0) {
                // Forgetting the last item lets Snap raise OnSelect again even if the same item is
                // still the nearest.
                lastSelectedItem = nullptr;
                lastDeselctedItem = nullptr;
                OnPanelSelect.Invoke();
                return;
            }
        }
    }
    // Without alwaysInFocus the focus lasts one frame, as GetMouseButtonDown is true only in the
    // frame of the press. The return above leaves isFocus as it was.
    if (!alwaysInFocus) isFocus = pressed && hitAny;
}

bool ScrollRectSnap::IsOutOfScreen(engine::GameObject* item) const {
    return IsItemOutOfScreen(item, cam.get(), offsetToHideItems);
}

void ScrollRectSnap::LerpToItem(float position) {
    if (!scrollPanel) return;
    engine::Vector2 anchored = scrollPanel->anchoredPosition();
    anchored.x = engine::Mathf::LerpUnclamped(anchored.x, position, Factor(20));
    scrollPanel->SetAnchoredPosition(anchored);
}

void ScrollRectSnap::Rotate(engine::GameObject* g) {
    if (!g) return;
    g->transform()->Rotate(transform()->up(), rotateSpeed * engine::Time::deltaTime, engine::Space::World);
}

void ScrollRectSnap::OnBeginDrag(engine::PointerEventData& /*eventData*/) {
    BeginDrag();
}

void ScrollRectSnap::OnEndDrag(engine::PointerEventData& /*eventData*/) {
    EndDrag();
}

void ScrollRectSnap::OnUpdate() {
    if (!ready_) return;
    CheckFocus();
    if (!Snap()) return;
    // The content moves against the index: item 2 with a step of 200 needs the content at x -400.
    if (!isDragging) LerpToItem(-static_cast<float>(minItemNum) * static_cast<float>(itemDistance));
}

bool ScrollRectSnap::Snap() {
    // Items changed since the set-up (or one was destroyed): nothing is read past the distances kept.
    if (distance.size() != items.size()) return false;
    const float here = transform()->position().x;
    for (size_t i = 0; i < items.size(); ++i) {
        if (!items[i]) return false;
        distance[i] = std::abs(here - items[i]->transform()->position().x);
    }
    const float min = *std::min_element(distance.begin(), distance.end());
    const float f = Factor(20);
    for (size_t i = 0; i < items.size(); ++i) {
        engine::GameObject* item = items[i].get();
        if (!item) return false;  // a subscriber destroyed it
        const bool off = IsOutOfScreen(item);
        if (off && item->activeSelf()) {
            item->SetActive(false);
            return false;  // one item hidden per frame; the rest of the frame's work waits
        }
        // Hidden items are still tested each time, which is how they come back on once they are
        // within the margin again.
        if (!off && !item->activeSelf()) item->SetActive(true);
        // The exact comparison holds because min is copied out of this same list. Without focus no
        // item passes, so all shrink toward 0.5 and minItemNum keeps its last value.
        if (distance[i] == min && isFocus) {
            minItemNum = static_cast<int>(i);
            ScaleToward(item->transform(), selectedSize, f);
            if (OnSelect.count() > 0 && lastSelectedItem.get() != item) {
                lastSelectedItem = item;
                OnSelect.Invoke(item);
            }
        } else {
            ScaleToward(item->transform(), 0.5f, f);
            if (OnDeselect.count() > 0) OnDeselect.Invoke(item);
        }
    }
    return true;
}

}  // namespace game
