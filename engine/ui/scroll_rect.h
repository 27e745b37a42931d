#pragma once
// A scroll view: dragging moves `content` inside `viewport` along the enabled axes, bounded elastically, hard
// or not at all; after the drag the content glides on with inertia. Every drag handler is virtual so that a
// game scroll view can route drags elsewhere.
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/math/math.h"
#include "engine/ui/event_interfaces.h"
#include "engine/ui/ui_event.h"

namespace engine {

class RectTransform;

class ScrollRect : public Behaviour,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
    ENGINE_COMPONENT(ScrollRect)
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    Ref<RectTransform> content;   // moved by its anchored position
    Ref<RectTransform> viewport;  // the visible area; this object's rectangle when empty
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;  // seconds to spring back into bounds (Elastic)
    bool inertia = true;
    float decelerationRate = 0.135f;  // share of the speed kept after one second (0 stops at once)
    UIEvent<Vector2> onValueChanged;  // with normalizedPosition, whenever the content or bounds moved

    // Content speed in canvas units per second.
    Vector2 velocity() const { return velocity_; }
    void SetVelocity(Vector2 v) { velocity_ = v; }
    void StopMovement() { velocity_ = Vector2(0, 0); }
    bool dragging() const { return dragging_; }

    // 0 shows the content's left (bottom) end, 1 its right (top) end.
    Vector2 normalizedPosition() const {
        return {horizontalNormalizedPosition(), verticalNormalizedPosition()};
    }
    void SetNormalizedPosition(Vector2 p);
    float horizontalNormalizedPosition() const;
    float verticalNormalizedPosition() const;
    void SetHorizontalNormalizedPosition(float value);
    void SetVerticalNormalizedPosition(float value);

    void OnInitializePotentialDrag(PointerEventData& eventData) override;
    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    // Elastic return, inertia and change notification (unscaled time). Subclasses overriding it call this.
    void OnLateUpdate() override;

    RectTransform* viewRect() const;
    // Moves the content to an anchored position along the enabled axes.
    virtual void SetContentAnchoredPosition(Vector2 position);

private:
    struct Bounds2 {
        Vector2 min, max;
        Vector2 size() const { return max - min; }
        Vector2 center() const { return (min + max) * 0.5f; }
        bool operator==(const Bounds2& o) const { return min == o.min && max == o.max; }
    };
    void UpdateBounds() const;
    Vector2 CalculateOffset(Vector2 delta) const;
    void SetNormalizedAxis(float value, int axis);
    float NormalizedAxis(int axis) const;
    static float RubberDelta(float overStretching, float viewSize);
    void UpdatePrevData();

    Vector2 velocity_{0, 0};
    bool dragging_ = false;
    Vector2 pointerStartLocalCursor_{0, 0};
    Vector2 contentStartPosition_{0, 0};
    mutable Bounds2 viewBounds_{};
    mutable Bounds2 contentBounds_{};
    Bounds2 prevViewBounds_{};
    Bounds2 prevContentBounds_{};
    Vector2 prevPosition_{0, 0};
    bool hasPrev_ = false;
};

}  // namespace engine
