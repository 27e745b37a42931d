/*
 * Keeps a list centred on whichever item is nearest a marker. Initialize collects the items and
 * LayOut places them, then fills distance and itemDistance, which Snap relies on while
 * initializeDone is true. OnUpdate lays out again after a change of spacing or axis, then runs
 * Snap and, in circular mode, Bend, which starts from the index Snap left in CURRENT_ITEM_IND. The
 * drag handlers just flip isDragging, which holds back the glide while the rest of Snap goes on.
 */
#include "game/screens/scroll_snap_layout_group.h"

#include <algorithm>
#include <cmath>

#include "engine/camera/camera.h"
#include "engine/core/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rect_transform_utility.h"
#include "engine/ui/scroll_rect.h"

namespace game {

namespace {

// Share of the remaining way to cover this frame. The lerps that use it are unclamped, so the cap
// at 1 keeps a long frame from overshooting: at 40 per second, 0.01 s covers 0.4 of the gap and
// 0.025 s or more covers it all.
float Factor(float perSecond) {
    return std::clamp(engine::Time::deltaTime * perSecond, 0.f, 1.f);
}

float AnchoredAlong(engine::GameObject* item, bool vertical) {
    auto* rect = dynamic_cast<engine::RectTransform*>(item->transform());
    const engine::Vector3& local = item->transform()->localPosition();
    if (!rect) return vertical ? local.y : local.x;
    return vertical ? rect->anchoredPosition().y : rect->anchoredPosition().x;
}

}  // namespace

void ScrollSnapLayoutGroup::OnCreate() {
    Initialize();
}

// OnUpdate must pass this first, because Snap dereferences centerTransform without a test of its
// own. When both references are missing, the message names scrollPanel.
bool ScrollSnapLayoutGroup::HasSetUp() {
    if (scrollPanel && centerTransform) return true;
    if (!setUpLogged_) {
        engine::Debug::LogErrorf("ScrollSnapLayoutGroup: '{}' has no {}; it does not lay out or snap",
                                 gameObject()->name, !scrollPanel ? "scrollPanel" : "centerTransform");
        setUpLogged_ = true;
    }
    return false;
}

void ScrollSnapLayoutGroup::Initialize() {
    if (!cam) cam = engine::Camera::main();
    initializeDone = false;
    SetItems();
    LayOut();
}

void ScrollSnapLayoutGroup::SetItems() {
    items.clear();
    if (!scrollPanel) return;
    for (engine::Transform* child : scrollPanel->children())
        if (child->gameObject()->activeSelf()) items.emplace_back(child->gameObject());
}

// Spacing goes first because the distance step measures the positions it has just written.
void ScrollSnapLayoutGroup::LayOut() {
    if (vertical()) {
        SetVerticalSpacing();
        SetVerticalDistance();
    } else {
        SetHorizontalSpacing();
        SetHorizontalDistance();
    }
}

// Puts the content at initialPos and item i at i * spacing: 0, 150, 300 for a spacing of 150. An
// empty entry keeps its place in the row. Storing currentSpacing stops OnUpdate from laying out
// again next frame.
void ScrollSnapLayoutGroup::SetHorizontalSpacing() {
    if (!scrollPanel) return;
    scrollPanel->SetLocalPosition(initialPos);
    for (size_t i = 0; i < items.size(); ++i)
        if (items[i]) items[i]->transform()->SetLocalPosition({static_cast<float>(i) * spacing, 0, 0});
    currentSpacing = spacing;
}

void ScrollSnapLayoutGroup::SetVerticalSpacing() {
    if (!scrollPanel) return;
    scrollPanel->SetLocalPosition(initialPos);
    for (size_t i = 0; i < items.size(); ++i)
        if (items[i]) items[i]->transform()->SetLocalPosition({0, static_cast<float>(i) * spacing, 0});
    currentSpacing = spacing;
}

// The gap between the first two items stands for the whole row, as the spacing is even. With fewer
// than two items there is no gap, so initializeDone stays false and OnUpdate skips Snap. The cast
// drops fractions: 150.5 becomes 150.
void ScrollSnapLayoutGroup::SetHorizontalDistance() {
    if (items.size() < 2 || !items[0] || !items[1]) {
        initializeDone = false;
        return;
    }
    distance.assign(items.size(), 0.f);
    itemDistance = static_cast<int>(
        std::abs(AnchoredAlong(items[1].get(), false) - AnchoredAlong(items[0].get(), false)));
    initializeDone = true;
}

void ScrollSnapLayoutGroup::SetVerticalDistance() {
    if (items.size() < 2 || !items[0] || !items[1]) {
        initializeDone = false;
        return;
    }
    distance.assign(items.size(), 0.f);
    itemDistance =
        static_cast<int>(std::abs(AnchoredAlong(items[1].get(), true) - AnchoredAlong(items[0].get(), true)));
    initializeDone = true;
}

void ScrollSnapLayoutGroup::RefreshList() {
    if (!scrollPanel) return;
    int active = 0;
    for (engine::Transform* child : scrollPanel->children())
        if (child->gameObject()->activeSelf()) ++active;
    if (active != GetItemCount()) Initialize();
}

void ScrollSnapLayoutGroup::MoveTo(engine::GameObject* item) {
    if (!item || !scrollPanel) {
        engine::Debug::LogErrorf("ScrollSnapLayoutGroup: '{}' cannot move to {}", gameObject()->name,
                                 item ? "an item without a scrollPanel" : "no item");
        return;
    }
    const engine::Vector3 content = scrollPanel->localPosition();
    const engine::Vector3 local = item->transform()->localPosition();
    // The item's local position is negated on the scrolling axis, so an item at x = 300 gives
    // initialPos.x = -300; the content's other two coordinates are kept.
    initialPos = vertical() ? engine::Vector3(content.x, -local.y, content.z)
                            : engine::Vector3(-local.x, content.y, content.z);
    engine::Debug::Logf("ScrollSnapLayoutGroup initialPos ({}, {}, {})", initialPos.x, initialPos.y,
                        initialPos.z);
}

bool IsItemOutOfScreen(const engine::GameObject* item, const engine::Camera* cam, float margin) {
    if (!item) return false;
    const engine::Vector3 world = item->transform()->position();
    float x = 0;
    // UI items are projected by their own canvas (screen pixels on an overlay canvas).
    if (auto* canvas = item->GetComponentInParent<engine::Canvas>()) {
        x = engine::RectTransformUtility::WorldToScreenPoint(canvas, world).x;
    } else if (cam) {
        x = cam->WorldToScreenPoint(world).x;
    } else {
        return false;
    }
    // Both tests are strict: with a width of 1080 and a margin of 50, x = 1130 and x = -50 still
    // count as on screen.
    return x - margin > static_cast<float>(engine::Screen::width) || x + margin < 0;
}

bool ScrollSnapLayoutGroup::IsOutOfScreen(engine::GameObject* item) const {
    return IsItemOutOfScreen(item, cam.get(), offsetToHideItems);
}

void ScrollSnapLayoutGroup::LerpToItem(float position) {
    if (!scrollPanel) return;
    engine::Vector2 anchored = scrollPanel->anchoredPosition();
    float& along = vertical() ? anchored.y : anchored.x;
    along = engine::Mathf::LerpUnclamped(along, position, Factor(40));
    scrollPanel->SetAnchoredPosition(anchored);
}

void ScrollSnapLayoutGroup::OnBeginDrag(engine::PointerEventData& /*eventData*/) {
    isDragging = true;
}

void ScrollSnapLayoutGroup::OnEndDrag(engine::PointerEventData& /*eventData*/) {
    isDragging = false;
}

void ScrollSnapLayoutGroup::OnUpdate() {
    if (!HasSetUp()) return;
    if (currentSpacing != spacing) LayOut();
    if (scrollType != currentScrollType) {
        initializeDone = false;
        // The scroll view's axes change together with the layout, so a drag runs along the line
        // the items stand on.
        if (auto* view = GetComponent<engine::ScrollRect>()) {
            view->horizontal = !vertical();
            view->vertical = vertical();
        }
        LayOut();
        currentScrollType = scrollType;
    }
    if (initializeDone && !Snap()) return;
    if (circular) Bend();
}

// Works in two passes, since the nearest item is known only once all are measured. True lets
// OnUpdate go on to Bend, even when the layout has just been marked unusable.
bool ScrollSnapLayoutGroup::Snap() {
    // A layout built for other items (or none) is not read past its end.
    if (distance.size() != items.size()) {
        initializeDone = false;
        return true;
    }
    const bool vert = vertical();
    const engine::Vector3 centre = centerTransform->position();
    for (size_t i = 0; i < items.size(); ++i) {
        if (!items[i]) {
            initializeDone = false;
            return true;
        }
        const engine::Vector3 p = items[i]->transform()->position();
        distance[i] = std::abs(vert ? centre.y - p.y : centre.x - p.x);
    }
    // min is copied from one of the entries, so the exact float comparison below can find it. If
    // two items tie, the later index ends up in minItemNum.
    const float min = distance.empty() ? 0.f : *std::min_element(distance.begin(), distance.end());
    const float f = Factor(10);
    for (size_t i = 0; i < items.size(); ++i) {
        engine::GameObject* item = items[i].get();
        // Hidden items stay in the list and are still measured, so one that comes back within the
        // margin is switched on again below.
        const bool off = IsOutOfScreen(item);
        if (off && item->activeSelf()) {
            item->SetActive(false);
            return false;  // one item hidden per frame; the rest of the frame's work waits
        }
        if (!off && !item->activeSelf()) item->SetActive(true);
        float target = deselectedSize;
        if (distance[i] == min) {
            minItemNum = CURRENT_ITEM_IND = static_cast<int>(i);
            // selectedObject is set before the event goes out, so subscribers already see the new
            // item there. With nobody subscribed it is left unchanged.
            if (OnSelect.count() > 0 && selectedObject.get() != item) {
                selectedObject = item;
                OnSelect.Invoke(item);
                if (!items[i]) return false;  // a subscriber destroyed the item
            }
            target = selectedSize;
        }
        engine::Transform* t = item->transform();
        const engine::Vector3 s = t->localScale();
        t->SetLocalScale(engine::Vector3(engine::Mathf::LerpUnclamped(s.x, target, f),
                                         engine::Mathf::LerpUnclamped(s.y, target, f),
                                         engine::Mathf::LerpUnclamped(s.z, target, f)));
    }
    if (!isDragging) {
        // With a gap of 150 and item 2 nearest, offset is 300 and the content glides toward -300,
        // cancelling the item's own 300. Negative spacing puts the items on the other side of
        // zero, so the sign turns round.
        const float offset = static_cast<float>(minItemNum) * static_cast<float>(itemDistance);
        LerpToItem(spacing < 0 ? offset : -offset);
    }
    return true;
}

// Each item's target x is its step count from the centred one times curveAmount: with 35,
// rightCircular and index 2 of five centred, x heads for 70, 35, 0, 35, 70.
void ScrollSnapLayoutGroup::Bend() {
    const int count = GetItemCount();
    if (count == 0) return;
    const int centred = std::clamp(CURRENT_ITEM_IND, 0, count - 1);
    const float c = rightCircular ? curveAmount : -curveAmount;
    // A frame of 0.02 s covers a tenth of the remaining gap.
    const float f = std::clamp(engine::Time::deltaTime / 0.2f, 0.f, 1.f);
    auto bendTo = [&](int i, int k) {
        if (!items[i]) return;
        engine::Transform* t = items[i]->transform();
        const engine::Vector3 p = t->localPosition();
        const engine::Vector3 target(static_cast<float>(k) * c, p.y, 0);
        t->SetLocalPosition(p + (target - p) * f);
    };
    for (int i = centred + 1, k = 1; i < count; ++i, ++k) bendTo(i, k);
    for (int i = centred, k = 0; i >= 0; --i, ++k) bendTo(i, k);
}

}  // namespace game
