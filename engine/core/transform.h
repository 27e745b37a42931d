#pragma once
// Position, rotation and scale in a parent chain. World values are cached and recomputed on demand.
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/math/math.h"

namespace engine {

enum class Space { Self, World };

class Transform : public Component {
    ENGINE_COMPONENT(Transform)
public:
    Transform() = default;
    // A copy has no parent and no children; Instantiate rebuilds the hierarchy.
    Transform(const Transform& other);
    ~Transform() override;

    // --- local ---
    const Vector3& localPosition() const { return localPosition_; }
    const Quaternion& localRotation() const { return localRotation_; }
    const Vector3& localScale() const { return localScale_; }
    Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void SetLocalPosition(const Vector3& p);
    void SetLocalRotation(const Quaternion& q);
    void SetLocalScale(const Vector3& s);
    void SetLocalEulerAngles(const Vector3& e) { SetLocalRotation(Quaternion::Euler(e)); }

    // --- world ---
    Vector3 position() const;
    Quaternion rotation() const;
    Vector3 lossyScale() const;
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void SetPosition(const Vector3& p);
    void SetRotation(const Quaternion& q);
    void SetEulerAngles(const Vector3& e) { SetRotation(Quaternion::Euler(e)); }
    void SetPositionAndRotation(const Vector3& p, const Quaternion& q);
    Matrix4x4 localToWorldMatrix() const;
    Matrix4x4 worldToLocalMatrix() const { return localToWorldMatrix().inverse(); }

    Vector3 forward() const { return rotation() * Vector3::forward(); }
    Vector3 right() const { return rotation() * Vector3::right(); }
    Vector3 up() const { return rotation() * Vector3::up(); }
    // Turns so that forward points along dir; a zero direction leaves the rotation unchanged.
    void SetForward(const Vector3& dir);

    void LookAt(const Vector3& worldPoint, const Vector3& worldUp = Vector3::up());
    void LookAt(const Transform& target, const Vector3& worldUp = Vector3::up()) {
        LookAt(target.position(), worldUp);
    }
    void Rotate(const Vector3& eulers, Space space = Space::Self);
    void Rotate(const Vector3& axis, float angle, Space space = Space::Self);
    void RotateAround(const Vector3& point, const Vector3& axis, float angle);
    void Translate(const Vector3& delta, Space space = Space::Self);

    Vector3 TransformPoint(const Vector3& p) const;
    Vector3 InverseTransformPoint(const Vector3& p) const;
    Vector3 TransformDirection(const Vector3& d) const { return rotation() * d; }
    Vector3 InverseTransformDirection(const Vector3& d) const { return Quaternion::Inverse(rotation()) * d; }
    Vector3 TransformVector(const Vector3& v) const { return rotation() * Vector3::Scale(lossyScale(), v); }

    // --- hierarchy ---
    Transform* parent() const { return parent_; }
    // Keeps the world pose when worldPositionStays, else keeps the local values. Runs activation callbacks.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform* root() const;
    int childCount() const { return static_cast<int>(children_.size()); }
    // Null (with a logged error) when the index is out of range.
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& children() const { return children_; }
    // Finds a direct child by name, or a path "a/b/c".
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform* ancestor) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    void DetachChildren();

    // Moves whenever this transform's world pose changes; physics compares it to follow moved objects.
    uint64_t worldVersion() const;

protected:
    void MarkDirty();
    // Called by SetParent after re-linking, before activation callbacks (RectTransform re-lays out here).
    virtual void OnParentChanged() {}

private:
    friend class GameObject;
    friend class World;
    friend class Instantiator;
    void RecomputeWorld() const;
    void MarkSubtreeDirty();
    // Re-links without callbacks or pose changes (used while building copies).
    void LinkParent(Transform* parent);
    void UnlinkFromParent();

    Vector3 localPosition_{0, 0, 0};
    Quaternion localRotation_ = Quaternion::identity();
    Vector3 localScale_{1, 1, 1};

    Transform* parent_ = nullptr;       // owned by the engine; valid while this transform lives
    std::vector<Transform*> children_;  // in sibling order

    mutable bool dirty_ = true;  // world cache stale (then every descendant is too)
    mutable Vector3 worldPosition_{0, 0, 0};
    mutable Quaternion worldRotation_ = Quaternion::identity();
    mutable Vector3 worldScale_{1, 1, 1};
    // When this transform's own pose or parent last changed, from one counter shared by all transforms:
    // the newest stamp along the parent chain is the world version, so a write stays O(1) in the subtree.
    uint64_t poseStamp_ = 0;
};

}  // namespace engine
