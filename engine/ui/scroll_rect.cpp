/*
 * Moves a content rectangle inside a view in response to drags, then lets it spring back or glide
 * in the late update. Both rectangles are kept as boxes in the view's local space, and limits,
 * normalized positions and change detection are computed from those cached boxes, so they must be
 * refreshed after the content moves. A drag records its start point and content position, and
 * later drag events measure from there. The late update derives velocity while dragging, spends it
 * afterwards, and compares with the last recorded state to decide whether to notify listeners.
 */
#include "engine/ui/scroll_rect.h"

#include <cmath>

#include "engine/core/component_cast.h"
#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rect_transform_utility.h"
#include "engine/ui/ui_system.h"

namespace engine {

void ScrollRect::OnCreate() {
    UISystem::EnsureInstalled();
}

void ScrollRect::OnEnable() {
    // The first late update after enabling then only records the state, without an event and
    // without deriving a velocity from an old position.
    hasPrev_ = false;
}

void ScrollRect::OnDisable() {
    dragging_ = false;
    velocity_ = Vector2(0, 0);
}

RectTransform* ScrollRect::viewRect() const {
    if (viewport) return viewport.get();
    return ComponentCast<RectTransform>(transform());
}

// Const because only the mutable cached boxes change, which lets the position getters refresh
// them. Without a view the old boxes stay as they are.
void ScrollRect::UpdateBounds() const {
    RectTransform* view = viewRect();
    if (!view) return;
    const Rect vr = view->rect();
    viewBounds_ = {vr.position(), vr.position() + vr.size()};
    if (!content) {
        contentBounds_ = Bounds2{};
        return;
    }
    // The content's corners in the viewport's space.
    Vector3 corners[4];
    content->GetWorldCorners(corners);
    Vector2 lo(1e30f, 1e30f), hi(-1e30f, -1e30f);
    for (const Vector3& c : corners) {
        const Vector2 p = view->InverseTransformPoint(c).xy();
        lo = Vector2::Min(lo, p);
        hi = Vector2::Max(hi, p);
    }
    // Content smaller than the view behaves as if it were as large, placed by its pivot.
    Vector2 size = hi - lo, centre = (lo + hi) * 0.5f;
    const Vector2 excess = viewBounds_.size() - size;
    const Vector2 pivot = content->pivot();
    for (int axis = 0; axis < 2; ++axis) {
        if (excess[axis] > 0) {
            // The edge or point at the pivot stays put while the box grows. For a view 100 wide
            // and content at 10..50 with pivot 0, excess is 60, the centre moves from 30 to 60 and
            // the box becomes 10..110.
            centre[axis] -= excess[axis] * (pivot[axis] - 0.5f);
            size[axis] = viewBounds_.size()[axis];
        }
    }
    contentBounds_ = {centre - size * 0.5f, centre + size * 0.5f};
}

// Returns the correction that would bring the content back over the view if it first moved by
// delta. With the view at 0..100, content at -50..150 and delta 70, the low edge lands at 20, so
// the offset is -20. Axes that are switched off give 0.
Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
    Vector2 offset(0, 0);
    if (movementType == MovementType::Unrestricted) return offset;
    const bool enabled[2] = {horizontal, vertical};
    for (int axis = 0; axis < 2; ++axis) {
        if (!enabled[axis]) continue;
        const float lo = contentBounds_.min[axis] + delta[axis];
        const float hi = contentBounds_.max[axis] + delta[axis];
        const float minOffset = viewBounds_.min[axis] - lo;
        const float maxOffset = viewBounds_.max[axis] - hi;
        if (minOffset < -0.001f)
            offset[axis] = minOffset;
        else if (maxOffset > 0.001f)
            offset[axis] = maxOffset;
    }
    return offset;
}

// Compresses an overshoot so that it grows ever more slowly and never reaches viewSize. An
// overshoot of 100 in a view of 100 gives (1 - 1 / 1.55) * 100, about 35.5, with the sign kept.
float ScrollRect::RubberDelta(float overStretching, float viewSize) {
    if (viewSize <= 0) return 0;
    return (1 - 1 / (std::abs(overStretching) * 0.55f / viewSize + 1)) * viewSize *
           (overStretching < 0 ? -1.f : 1.f);
}

void ScrollRect::SetContentAnchoredPosition(Vector2 position) {
    if (!content) return;
    const Vector2 current = content->anchoredPosition();
    if (!horizontal) position.x = current.x;
    if (!vertical) position.y = current.y;
    if (position.x != current.x || position.y != current.y) {
        content->SetAnchoredPosition(position);
        // The move made the cached boxes stale, and the late update compares them right after
        // calling this.
        UpdateBounds();
    }
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left) return;
    // Pressing on a gliding view stops it, even if no drag follows.
    velocity_ = Vector2(0, 0);
}

void ScrollRect::OnBeginDrag(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left || !isActiveAndEnabled() || !content) return;
    UpdateBounds();
    pointerStartLocalCursor_ = Vector2(0, 0);
    RectTransformUtility::ScreenPointToLocalPointInRectangle(viewRect(), eventData.position,
                                                             pointerStartLocalCursor_);
    contentStartPosition_ = content->anchoredPosition();
    dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& eventData) {
    if (!dragging_ || eventData.button != PointerEventData::InputButton::Left || !isActiveAndEnabled() ||
        !content)
        return;
    Vector2 localCursor;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(viewRect(), eventData.position,
                                                                  localCursor))
        return;
    UpdateBounds();
    // Measured from the start of the drag rather than from the last event, so rounding and
    // overshoot corrections do not accumulate.
    Vector2 position = contentStartPosition_ + (localCursor - pointerStartLocalCursor_);
    const Vector2 offset = CalculateOffset(position - content->anchoredPosition());
    // The full correction puts the content exactly at its limit. Elastic movement then gives back
    // a compressed part: an offset of -100 in a view of 100 leaves the content about 35.5 past the
    // limit.
    position += offset;
    if (movementType == MovementType::Elastic) {
        for (int axis = 0; axis < 2; ++axis)
            if (offset[axis] != 0) position[axis] -= RubberDelta(offset[axis], viewBounds_.size()[axis]);
    }
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left) return;
    // The velocity is left alone, because the late update needs it for the glide.
    dragging_ = false;
}

void ScrollRect::OnLateUpdate() {
    if (!content) return;
    UpdateBounds();
    const float dt = Time::unscaledDeltaTime;
    const Vector2 offset = CalculateOffset(Vector2(0, 0));
    if (dt > 0) {
        if (!dragging_ && (offset != Vector2(0, 0) || velocity_ != Vector2(0, 0))) {
            const Vector2 start = content->anchoredPosition();
            Vector2 position = start;
            for (int axis = 0; axis < 2; ++axis) {
                if (movementType == MovementType::Elastic && offset[axis] != 0) {
                    float speed = velocity_[axis];
                    const float smoothTime = elasticity > 1e-4f ? elasticity : 1e-4f;
                    // The spring runs whether or not inertia is on. Its speed is carried over in
                    // velocity_ so that the next frame continues the same motion.
                    position[axis] = Mathf::SmoothDamp(start[axis], start[axis] + offset[axis], speed,
                                                       smoothTime, Mathf::Infinity, dt);
                    if (std::abs(speed) < 1) speed = 0;
                    velocity_[axis] = speed;
                } else if (inertia) {
                    // Raising the rate to dt makes the decay independent of frame rate: at 0.135,
                    // half a second keeps about 0.37 of the speed. The cutoff below 1 is what
                    // finally brings the speed to zero.
                    velocity_[axis] *= std::pow(std::max(0.f, decelerationRate), dt);
                    if (std::abs(velocity_[axis]) < 1) velocity_[axis] = 0;
                    position[axis] += velocity_[axis] * dt;
                } else {
                    velocity_[axis] = 0;
                }
            }
            // Checks the position after this frame's glide, so a fast glide stops at the limit
            // instead of passing it.
            if (movementType == MovementType::Clamped) position += CalculateOffset(position - start);
            SetContentAnchoredPosition(position);
        }
        if (dragging_ && inertia && hasPrev_) {
            const Vector2 newVelocity = (content->anchoredPosition() - prevPosition_) / dt;
            // Blending smooths out uneven pointer events. A frame of 0.02 s takes a fifth of the
            // new speed.
            velocity_ = Vector2::Lerp(velocity_, newVelocity, dt * 10);
        }
    }
    if (!hasPrev_ || !(viewBounds_ == prevViewBounds_) || !(contentBounds_ == prevContentBounds_) ||
        content->anchoredPosition() != prevPosition_) {
        // Listeners run before the new state is recorded, so prevPosition_ still holds the old
        // position during the event.
        if (hasPrev_) onValueChanged.Invoke(normalizedPosition());
        UpdatePrevData();
    }
}

void ScrollRect::UpdatePrevData() {
    prevPosition_ = content ? content->anchoredPosition() : Vector2(0, 0);
    prevViewBounds_ = viewBounds_;
    prevContentBounds_ = contentBounds_;
    hasPrev_ = true;
}

float ScrollRect::NormalizedAxis(int axis) const {
    UpdateBounds();
    const float contentSize = contentBounds_.size()[axis], viewSize = viewBounds_.size()[axis];
    // UpdateBounds pads small content to the view's size, so nothing is hidden and the division
    // below would be by zero. The answer is then simply one end or the other.
    if (contentSize <= viewSize) return viewBounds_.min[axis] > contentBounds_.min[axis] ? 1.f : 0.f;
    return (viewBounds_.min[axis] - contentBounds_.min[axis]) / (contentSize - viewSize);
}

float ScrollRect::horizontalNormalizedPosition() const {
    return NormalizedAxis(0);
}

float ScrollRect::verticalNormalizedPosition() const {
    return NormalizedAxis(1);
}

// The inverse of NormalizedAxis. With a view at 0..100 and content at -50..150, 100 units are
// hidden; value 0.25 wants the low edge at -25, so the anchored position grows by 25. The value is
// not clamped to 0..1, and the horizontal and vertical switches are not consulted.
void ScrollRect::SetNormalizedAxis(float value, int axis) {
    if (!content || !std::isfinite(value)) return;
    UpdateBounds();
    const float hidden = contentBounds_.size()[axis] - viewBounds_.size()[axis];
    const float contentMin = viewBounds_.min[axis] - value * hidden;
    Vector2 anchored = content->anchoredPosition();
    const float target = anchored[axis] + contentMin - contentBounds_.min[axis];
    if (std::abs(anchored[axis] - target) > 0.01f) {
        anchored[axis] = target;
        content->SetAnchoredPosition(anchored);
        velocity_[axis] = 0;
        UpdateBounds();
    }
}

void ScrollRect::SetHorizontalNormalizedPosition(float value) {
    SetNormalizedAxis(value, 0);
}

void ScrollRect::SetVerticalNormalizedPosition(float value) {
    SetNormalizedAxis(value, 1);
}

void ScrollRect::SetNormalizedPosition(Vector2 p) {
    SetNormalizedAxis(p.x, 0);
    SetNormalizedAxis(p.y, 1);
}

}  // namespace engine
