/*
 * Keeps a local pose as the source of truth and derives the world pose from the parent chain when
 * it is read. Local writes stamp the node and mark its subtree dirty; world reads refresh stale
 * ancestors first, and world setters convert to local values through the parent. LinkParent and
 * UnlinkFromParent keep the parent pointer and the child list in step, while SetParent adds the
 * cycle check, pose keeping and activation callbacks on top.
 */
#include "engine/core/transform.h"

#include <algorithm>

#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"

namespace engine {
namespace {

// Divides per axis and yields 0 where the divisor is almost zero, so a flattened axis gives no
// infinities: (4, 6, 5) by (2, 3, 0) is (2, 2, 0).
Vector3 SafeDivide(const Vector3& a, const Vector3& b) {
    auto div = [](float x, float y) { return std::abs(y) < 1e-12f ? 0.f : x / y; };
    return {div(a.x, b.x), div(a.y, b.y), div(a.z, b.z)};
}

}  // namespace

Transform::Transform(const Transform& other)
    : Component(other),
      localPosition_(other.localPosition_),
      localRotation_(other.localRotation_),
      localScale_(other.localScale_) {}

Transform::~Transform() {
    // The engine unlinks before destroying; this guards the rare direct delete of a subtree.
    for (Transform* child : children_) child->parent_ = nullptr;
    if (parent_) UnlinkFromParent();
}

void Transform::MarkDirty() {
    static uint64_t stamps = 0;
    // Stamped even when the node is already dirty, because MarkSubtreeDirty then returns early and
    // worldVersion would miss a second write.
    poseStamp_ = ++stamps;
    MarkSubtreeDirty();
}

void Transform::MarkSubtreeDirty() {
    // A dirty node's descendants are dirty already: a clean node is only made by recomputing its parents.
    if (dirty_) return;
    dirty_ = true;
    for (Transform* c : children_) c->MarkSubtreeDirty();
}

uint64_t Transform::worldVersion() const {
    // With own stamp 5, parent 9 and grandparent 7 the version is 9, so moving an ancestor shows
    // here without touching this node.
    uint64_t version = poseStamp_;
    for (const Transform* t = parent_; t; t = t->parent_) version = std::max(version, t->poseStamp_);
    return version;
}

void Transform::RecomputeWorld() const {
    if (!dirty_) return;
    if (parent_) {
        // The parent's cache must be current before it is used; the recursion stops at the first
        // clean ancestor.
        parent_->RecomputeWorld();
        worldRotation_ = (parent_->worldRotation_ * localRotation_).normalized();
        worldScale_ = Vector3::Scale(parent_->worldScale_, localScale_);
        // A parent at x = 10 with scale 2 and no rotation puts local x = 3 at world x = 16.
        worldPosition_ = parent_->worldPosition_ +
                         parent_->worldRotation_ * Vector3::Scale(parent_->worldScale_, localPosition_);
    } else {
        worldRotation_ = localRotation_;
        worldScale_ = localScale_;
        worldPosition_ = localPosition_;
    }
    dirty_ = false;
}

void Transform::SetLocalPosition(const Vector3& p) {
    localPosition_ = p;
    MarkDirty();
}
void Transform::SetLocalRotation(const Quaternion& q) {
    // Normalized on entry, so repeated Rotate calls do not let rounding errors build up in the
    // length.
    localRotation_ = q.normalized();
    MarkDirty();
}
void Transform::SetLocalScale(const Vector3& s) {
    localScale_ = s;
    MarkDirty();
}

Vector3 Transform::position() const {
    RecomputeWorld();
    return worldPosition_;
}
Quaternion Transform::rotation() const {
    RecomputeWorld();
    return worldRotation_;
}
Vector3 Transform::lossyScale() const {
    RecomputeWorld();
    return worldScale_;
}

void Transform::SetPosition(const Vector3& p) {
    // On an axis where the parent's world scale is zero, the local coordinate becomes 0 whatever
    // position was asked for.
    SetLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p);
}
void Transform::SetRotation(const Quaternion& q) {
    SetLocalRotation(parent_ ? Quaternion::Inverse(parent_->rotation()) * q : q);
}
void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
    SetPosition(p);
    SetRotation(q);
}

Matrix4x4 Transform::localToWorldMatrix() const {
    RecomputeWorld();
    return Matrix4x4::TRS(worldPosition_, worldRotation_, worldScale_);
}

void Transform::SetForward(const Vector3& dir) {
    if (dir.sqrMagnitude() < 1e-10f) return;
    SetRotation(Quaternion::LookRotation(dir, Vector3::up()));
}

void Transform::LookAt(const Vector3& worldPoint, const Vector3& worldUp) {
    Vector3 dir = worldPoint - position();
    if (dir.sqrMagnitude() < 1e-10f) return;
    SetRotation(Quaternion::LookRotation(dir, worldUp));
}

void Transform::Rotate(const Vector3& eulers, Space space) {
    Quaternion q = Quaternion::Euler(eulers);
    // Multiplying on the right turns about the transform's own axes; multiplying the world
    // rotation on the left turns about the world axes.
    if (space == Space::Self)
        SetLocalRotation(localRotation_ * q);
    else
        SetRotation(q * rotation());
}

void Transform::Rotate(const Vector3& axis, float angle, Space space) {
    if (space == Space::Self)
        SetLocalRotation(localRotation_ * Quaternion::AngleAxis(angle, axis));
    else
        SetRotation(Quaternion::AngleAxis(angle, axis) * rotation());
}

void Transform::RotateAround(const Vector3& point, const Vector3& axis, float angle) {
    Quaternion q = Quaternion::AngleAxis(angle, axis);
    // Turns the offset from the pivot, then the orientation by the same amount: x = 3 turned 180
    // degrees around x = 1 about the y axis lands at x = -1.
    SetPosition(point + q * (position() - point));
    SetRotation(q * rotation());
}

void Transform::Translate(const Vector3& delta, Space space) {
    SetPosition(position() + (space == Space::Self ? TransformDirection(delta) : delta));
}

Vector3 Transform::TransformPoint(const Vector3& p) const {
    RecomputeWorld();
    return worldPosition_ + worldRotation_ * Vector3::Scale(worldScale_, p);
}

Vector3 Transform::InverseTransformPoint(const Vector3& p) const {
    RecomputeWorld();
    // Undoes TransformPoint in reverse order: translation, rotation, then scale.
    return SafeDivide(Quaternion::Inverse(worldRotation_) * (p - worldPosition_), worldScale_);
}

void Transform::LinkParent(Transform* parent) {
    // Leaves the old parent first, so no child list keeps a second entry for this transform.
    UnlinkFromParent();
    parent_ = parent;
    if (parent_) {
        parent_->children_.push_back(this);
        World::Get().OnRootsChanged();
    }
    MarkDirty();
}

void Transform::UnlinkFromParent() {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    parent_ = nullptr;
    World::Get().OnRootsChanged();
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    // The walk starts at the new parent itself, so it also rejects parenting a transform to
    // itself. A cycle would make the parent-chain loops endless.
    for (const Transform* p = parent; p; p = p->parent_) {
        if (p == this) {
            Debug::LogError("Transform::SetParent: a transform cannot become its own descendant; ignored");
            return;
        }
    }
    // Read before re-linking, since afterwards these getters would answer relative to the new
    // parent.
    const Vector3 worldPos = position();
    const Quaternion worldRot = rotation();
    const Vector3 worldScale = lossyScale();
    const bool wasActive = gameObject() && gameObject()->activeInHierarchy();

    LinkParent(parent);
    if (worldPositionStays) {
        if (parent) {
            localPosition_ = parent->InverseTransformPoint(worldPos);
            localRotation_ = (Quaternion::Inverse(parent->rotation()) * worldRot).normalized();
            localScale_ = SafeDivide(worldScale, parent->lossyScale());
        } else {
            localPosition_ = worldPos;
            localRotation_ = worldRot;
            localScale_ = worldScale;
        }
        MarkDirty();
    }
    OnParentChanged();
    if (gameObject()) World::Get().OnHierarchyChanged(gameObject(), wasActive);
}

Transform* Transform::root() const {
    const Transform* t = this;
    while (t->parent_) t = t->parent_;
    return const_cast<Transform*>(t);
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) {
        Debug::LogErrorf("Transform::GetChild: index {} out of range ({} children) on '{}'", index,
                         childCount(), gameObject() ? gameObject()->name : std::string("?"));
        return nullptr;
    }
    return children_[index];
}

// Takes the first matching child at each level and does not backtrack: with two children named
// "a", "a/b" fails if only the second holds "b". An empty path gives null.
Transform* Transform::Find(std::string_view path) const {
    const Transform* node = this;
    while (!path.empty() && node) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* c : node->children_) {
            if (c->gameObject() && c->gameObject()->name == part) {
                next = c;
                break;
            }
        }
        node = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(node == this ? nullptr : node);
}

// A transform counts as a child of itself; a null ancestor gives false.
bool Transform::IsChildOf(const Transform* ancestor) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == ancestor) return true;
    return false;
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return World::Get().RootSiblingIndex(gameObject());
    auto& s = parent_->children_;
    return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& s = parent_->children_;
    // Removed before clamping, so the index refers to the list without this transform: moving A to
    // 2 in A, B, C gives B, C, A.
    s.erase(std::remove(s.begin(), s.end(), this), s.end());
    index = std::clamp(index, 0, static_cast<int>(s.size()));
    s.insert(s.begin() + index, this);
}

void Transform::SetAsLastSibling() {
    if (parent_) SetSiblingIndex(static_cast<int>(parent_->children_.size()));
}

void Transform::DetachChildren() {
    // Iterates over a copy because SetParent erases each child from children_.
    auto copy = children_;
    for (Transform* c : copy) c->SetParent(nullptr, true);
}

}  // namespace engine
