/*
 * Derives the local position from anchors, pivot, size and anchored position, and turns local
 * positions set from outside back into anchored ones. The last written position, its reference
 * point and the parent are remembered, so a local position that differs from the written one
 * reveals an outside change. Such a change is adopted before new values are applied, then
 * RefreshLayout places the element and, where its rectangle may have changed, its subtree. The
 * size is not stored: rect() works it out from the parent's rectangle on each call.
 */
#include "engine/ui/rect_transform.h"

#include "engine/core/component_cast.h"

namespace engine {
namespace {

// There is no tolerance, so even a tiny outside move is noticed.
bool SameBits(const Vector2& a, const Vector2& b) {
    return a.x == b.x && a.y == b.y;
}

}  // namespace

RectTransform::RectTransform(const RectTransform& other)
    : Transform(other),
      anchorMin_(other.anchorMin_),
      anchorMax_(other.anchorMax_),
      pivot_(other.pivot_),
      sizeDelta_(other.sizeDelta_) {
    // Adopting first brings the source's anchored position up to date before it is copied below.
    other.AdoptLocalPosition();
    anchoredPosition_ = other.anchoredPosition_;
    writtenLocal_ = other.writtenLocal_;
    writtenReference_ = other.writtenReference_;
    writtenParentKnown_ = false;  // the copy's parent is not the original's
}

Rect RectTransform::parentRect() const {
    // This recurses through rect() up to the first ancestor whose parent is no RectTransform;
    // there the size is just sizeDelta.
    if (auto* p = ComponentCast<const RectTransform>(parent())) return p->rect();
    return Rect(0, 0, 0, 0);
}

Vector2 RectTransform::AnchorReference(const Rect& parent) const {
    // Anchors 0.2 and 0.6 with pivot 0.5 give 0.4; in a parent spanning -100 to 100 the reference
    // is -100 + 80 = -20.
    const Vector2 t = anchorMin_ + Vector2::Scale(anchorMax_ - anchorMin_, pivot_);
    return parent.position() + Vector2::Scale(parent.size(), t);
}

void RectTransform::AdoptLocalPosition() const {
    const Vector2 local = localPosition().xy();
    if (SameBits(local, writtenLocal_)) return;
    // Under the same parent the old reference is used, since the parent's rectangle may already
    // have changed. With reference 50, an outside move to 75 means anchored 25; if the reference
    // is now 80, the element is then placed at 105. After a re-parent the old reference belongs to
    // another space, so a new one is computed.
    const bool sameParent = writtenParentKnown_ && parent() == writtenParent_;
    const Vector2 reference = sameParent ? writtenReference_ : AnchorReference(parentRect());
    anchoredPosition_ = local - reference;
    writtenLocal_ = local;
    writtenReference_ = reference;
    writtenParent_ = parent();
    writtenParentKnown_ = true;
}

void RectTransform::ApplyPosition() {
    AdoptLocalPosition();
    const Vector2 reference = AnchorReference(parentRect());
    const Vector2 target = reference + anchoredPosition_;
    const Vector3 local = localPosition();
    // Layout governs x and y only; z is carried over.
    if (!SameBits(local.xy(), target)) SetLocalPosition(Vector3(target.x, target.y, local.z));
    writtenLocal_ = target;
    writtenReference_ = reference;
    writtenParent_ = parent();
    writtenParentKnown_ = true;
}

void RectTransform::RefreshLayout(bool includeChildren) {
    ApplyPosition();
    if (!includeChildren) return;
    for (Transform* child : children())
        if (auto* rt = ComponentCast<RectTransform>(child)) rt->RefreshLayout(true);
}

void RectTransform::OnParentChanged() {
    RefreshLayout(true);
}

void RectTransform::SetAnchorMin(Vector2 v) {
    AdoptLocalPosition();
    anchorMin_ = v;
    RefreshLayout(true);
}

void RectTransform::SetAnchorMax(Vector2 v) {
    AdoptLocalPosition();
    anchorMax_ = v;
    RefreshLayout(true);
}

void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
    AdoptLocalPosition();
    anchorMin_ = min;
    anchorMax_ = max;
    RefreshLayout(true);
}

void RectTransform::SetPivot(Vector2 v) {
    // With coinciding anchors the pivot point stays put and the rectangle shifts: at width 100,
    // going from pivot 0.5 to 0 moves it 50 to the right.
    AdoptLocalPosition();
    pivot_ = v;
    RefreshLayout(true);
}

Vector2 RectTransform::anchoredPosition() const {
    AdoptLocalPosition();
    return anchoredPosition_;
}

void RectTransform::SetAnchoredPosition(Vector2 v) {
    // Without this, a pending outside move would be adopted during the refresh and overwrite the
    // new value.
    AdoptLocalPosition();
    anchoredPosition_ = v;
    // Moving the element leaves its rect() unchanged, so the children's local positions still
    // hold.
    RefreshLayout(false);
}

void RectTransform::SetSizeDelta(Vector2 v) {
    AdoptLocalPosition();
    sizeDelta_ = v;
    RefreshLayout(true);
}

Vector2 RectTransform::offsetMin() const {
    return anchoredPosition() - Vector2::Scale(sizeDelta_, pivot_);
}

Vector2 RectTransform::offsetMax() const {
    return anchoredPosition() + Vector2::Scale(sizeDelta_, Vector2::one() - pivot_);
}

void RectTransform::SetOffsetMin(Vector2 v) {
    // Calling offsetMin() also adopts outside moves, so the sums below start from current values.
    // With anchored 10, size 100 and pivot 0.5 it is -40; setting -20 gives size 80 and anchored
    // 20, and the upper offset stays 60.
    const Vector2 offset = v - offsetMin();
    sizeDelta_ -= offset;
    anchoredPosition_ += Vector2::Scale(offset, Vector2::one() - pivot_);
    RefreshLayout(true);
}

void RectTransform::SetOffsetMax(Vector2 v) {
    const Vector2 offset = v - offsetMax();
    sizeDelta_ += offset;
    anchoredPosition_ += Vector2::Scale(offset, pivot_);
    RefreshLayout(true);
}

Rect RectTransform::rect() const {
    const Rect p = parentRect();
    // Anchors 0 and 1 in a parent 200 wide with sizeDelta -20 give a width of 180.
    const Vector2 size = Vector2::Scale(p.size(), anchorMax_ - anchorMin_) + sizeDelta_;
    return Rect(-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y);
}

void RectTransform::GetLocalCorners(Vector3 (&corners)[4]) const {
    const Rect r = rect();
    corners[0] = Vector3(r.xMin(), r.yMin(), 0);
    corners[1] = Vector3(r.xMin(), r.yMax(), 0);
    corners[2] = Vector3(r.xMax(), r.yMax(), 0);
    corners[3] = Vector3(r.xMax(), r.yMin(), 0);
}

void RectTransform::GetWorldCorners(Vector3 (&corners)[4]) const {
    GetLocalCorners(corners);
    for (Vector3& c : corners) c = TransformPoint(c);
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    AdoptLocalPosition();
    const int i = static_cast<int>(axis);
    const Rect p = parentRect();
    // For size 150 in a parent 200 wide with anchors 0 and 1, sizeDelta becomes -50.
    sizeDelta_[i] = size - p.size()[i] * (anchorMax_[i] - anchorMin_[i]);
    RefreshLayout(true);
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
    AdoptLocalPosition();
    const int i = (edge == Edge::Top || edge == Edge::Bottom) ? 1 : 0;
    const bool farEdge = edge == Edge::Top || edge == Edge::Right;
    const float anchor = farEdge ? 1.f : 0.f;
    anchorMin_[i] = anchor;
    anchorMax_[i] = anchor;
    sizeDelta_[i] = size;
    // A positive inset points inward from either edge. With inset 10, size 40 and pivot 0.5, the
    // right edge gives -30 and the left edge 30.
    anchoredPosition_[i] = farEdge ? -inset - size * (1 - pivot_[i]) : inset + size * pivot_[i];
    RefreshLayout(true);
}

}  // namespace engine
