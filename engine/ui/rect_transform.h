#pragma once
// The transform of a UI element: a rectangle placed in its parent's rectangle by anchors, pivot, anchored
// position and size. Positions are canvas units; the local position is derived from the layout and kept up
// to date whenever the element or an ancestor rectangle changes.
#include "engine/core/transform.h"
#include "engine/math/math.h"

namespace engine {

class RectTransform : public Transform {
    ENGINE_COMPONENT(RectTransform)
public:
    enum class Axis { Horizontal = 0, Vertical = 1 };
    enum class Edge { Left, Right, Top, Bottom };

    RectTransform() = default;
    // A copy keeps its layout values; it is placed again in whatever parent it gets.
    RectTransform(const RectTransform& other);

    // Normalised corners of the parent rectangle that the element's corners follow.
    Vector2 anchorMin() const { return anchorMin_; }
    Vector2 anchorMax() const { return anchorMax_; }
    void SetAnchorMin(Vector2 v);
    void SetAnchorMax(Vector2 v);
    void SetAnchors(Vector2 min, Vector2 max);
    // Normalised point of the own rectangle that the position refers to (and that rotation and scale use).
    Vector2 pivot() const { return pivot_; }
    void SetPivot(Vector2 v);
    // Pivot position relative to the anchor reference point. A local position set directly through Transform
    // is taken over here the next time it is read.
    Vector2 anchoredPosition() const;
    void SetAnchoredPosition(Vector2 v);
    // Size minus the anchored span of the parent (equals the size when both anchors coincide).
    Vector2 sizeDelta() const { return sizeDelta_; }
    void SetSizeDelta(Vector2 v);
    // Lower-left (upper-right) corner relative to the lower-left (upper-right) anchor.
    Vector2 offsetMin() const;
    Vector2 offsetMax() const;
    void SetOffsetMin(Vector2 v);
    void SetOffsetMax(Vector2 v);

    // The rectangle in local space (the pivot is at the origin).
    Rect rect() const;
    // Corners bottom-left, top-left, top-right, bottom-right, in local space or world space.
    void GetLocalCorners(Vector3 (&corners)[4]) const;
    void GetWorldCorners(Vector3 (&corners)[4]) const;
    // Sets the size along one axis, keeping the anchors.
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Anchors to one parent edge, with an inset from it and a size along that axis.
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

    // The parent's rectangle in the parent's local space; empty at the origin when the parent is no
    // RectTransform.
    Rect parentRect() const;
    // Places this element (and, when its rectangle may have changed, its subtree) from the current values.
    void RefreshLayout(bool includeChildren = true);

protected:
    void OnParentChanged() override;

private:
    Vector2 AnchorReference(const Rect& parent) const;
    // Takes over a local position that was set directly (or kept by a world-position-preserving re-parent).
    void AdoptLocalPosition() const;
    void ApplyPosition();

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 sizeDelta_{100, 100};
    mutable Vector2 anchoredPosition_{0, 0};
    // What the layout last wrote, to notice local positions set from outside.
    mutable Vector2 writtenLocal_{0, 0};
    mutable Vector2 writtenReference_{0, 0};
    mutable const Transform* writtenParent_ = nullptr;  // compared only, never dereferenced
    mutable bool writtenParentKnown_ = true;            // false in a fresh copy
};

}  // namespace engine
