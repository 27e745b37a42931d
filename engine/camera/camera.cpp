/*
 * Converts points between world, viewport and screen space and builds the matching matrices. The
 * conversions meet in viewport space: world and screen points are turned into it or out of it, and
 * the combined methods chain two steps. Lens size comes from one helper for both projections, so
 * points, rays and the projection matrix agree, including when the field of view is unusable.
 * Enabled cameras register in a shared list that also answers which one is the main camera.
 */
#include "engine/camera/camera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/core/screen.h"
#include "engine/core/transform.h"

namespace engine {
namespace {

// Live cameras in enable order; each removes itself when disabled or destroyed.
std::vector<Camera*>& LiveCameras() {
    static std::vector<Camera*> cameras;
    return cameras;
}

constexpr float kMinDepth = 1e-6f;  // keeps the perspective divide finite for points on the camera plane

}  // namespace

void Camera::OnEnable() {
    LiveCameras().push_back(this);
}

void Camera::OnDisable() {
    auto& cams = LiveCameras();
    // Keeps the order of the remaining cameras, which main() and the tie order of allCameras()
    // depend on.
    cams.erase(std::remove(cams.begin(), cams.end(), this), cams.end());
}

void Camera::OnDestroy() {
    OnDisable();  // already out when it was disabled first; this covers any other way of going away
}

// The tag is looked up on each call, so retagging an object takes effect at once.
Camera* Camera::main() {
    const auto& cams = LiveCameras();
    for (Camera* c : cams)
        if (c->gameObject() && c->gameObject()->CompareTag("MainCamera")) return c;
    return cams.empty() ? nullptr : cams.front();
}

std::vector<Camera*> Camera::allCameras() {
    // Sorts a copy, because sorting the shared list would lose the enable order.
    std::vector<Camera*> out = LiveCameras();
    std::stable_sort(out.begin(), out.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    return out;
}

Rect Camera::pixelRect() const {
    const float w = static_cast<float>(Screen::width);
    const float h = static_cast<float>(Screen::height);
    return {rect.x * w, rect.y * h, rect.width * w, rect.height * h};
}

// For a 1920x1080 screen and a rect of width 0.5 and height 1, this is 960 / 1080, about 0.89. The
// negated tests also send NaN sizes to the fallback.
float Camera::aspect() const {
    const Rect r = pixelRect();
    if (!(r.width > 0.f) || !(r.height > 0.f)) return 1.f;
    return r.width / r.height;
}

// The valid range is open at both ends: 0 would give a view of no height, and the tangent has no
// usable value at half of 180.
float Camera::TanHalfFov() const {
    if (fieldOfView > 0.f && fieldOfView < 180.f) return std::tan(fieldOfView * Mathf::Deg2Rad * 0.5f);
    if (!reportedBadLens_) {
        // Set once and not cleared, so a bad lens logs one error per camera instead of one per
        // call.
        reportedBadLens_ = true;
        Debug::LogErrorf("Camera '{}': field of view {} is outside (0, 180) degrees; 60 is used",
                         gameObject() ? gameObject()->name : name, fieldOfView);
    }
    return std::tan(30.f * Mathf::Deg2Rad);
}

// The orthographic size ignores distance. In perspective the extents grow linearly: at 90 degrees
// the half height is 1 at distance 1 and 2 at distance 2.
Vector2 Camera::ViewHalfExtents(float distance) const {
    if (orthographic) return {orthographicSize * aspect(), orthographicSize};
    const float halfHeight = TanHalfFov() * distance;
    return {halfHeight * aspect(), halfHeight};
}

Matrix4x4 Camera::projectionMatrix() const {
    const float nearPlane = nearClipPlane;
    // A far plane at or before the near one is moved to near + 1, so the depth range cannot
    // collapse to zero or flip.
    const float farPlane = farClipPlane > nearPlane ? farClipPlane : nearPlane + 1.f;
    if (orthographic) {
        const Vector2 half = ViewHalfExtents(1.f);
        return Matrix4x4::Ortho(-half.x, half.x, -half.y, half.y, nearPlane, farPlane);
    }
    // Turns the tangent back into degrees instead of passing fieldOfView, so the 60 degree
    // fallback reaches the matrix too.
    return Matrix4x4::Perspective(2.f * std::atan(TanHalfFov()) * Mathf::Rad2Deg, aspect(), nearPlane,
                                  farPlane);
}

Matrix4x4 Camera::worldToCameraMatrix() const {
    const Transform* t = transform();
    return Matrix4x4::LookAtView(t->position(), t->rotation());
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
    const Transform* t = transform();
    // Subtracting the position and undoing the rotation leaves out the transform's scale, as the
    // view matrix does.
    const Vector3 view = Quaternion::Inverse(t->rotation()) * (world - t->position());
    float divide = 1.f;
    if (!orthographic) {
        divide = view.z;
        // Keeps the sign while limiting the size, so a point just behind the camera stays behind
        // it.
        if (std::abs(divide) < kMinDepth) divide = divide < 0.f ? -kMinDepth : kMinDepth;
    }
    // Extents at distance 1 suffice because the divide supplies the depth. At 90 degrees and
    // aspect 1, view point (1, 0, 2) gives ndcX 0.5 and viewport x 0.75.
    const Vector2 half = ViewHalfExtents(1.f);
    const float ndcX = view.x / (divide * half.x);
    const float ndcY = view.y / (divide * half.y);
    return {(ndcX + 1.f) * 0.5f, (ndcY + 1.f) * 0.5f, view.z};
}

// Reverses WorldToViewportPoint: with the same lens, viewport x 0.75 at z 2 gives (0.75 * 2 - 1) *
// 2 = 1 in view space. In perspective, z = 0 collapses to the camera position, whatever x and y
// are.
Vector3 Camera::ViewportToWorldPoint(const Vector3& viewport) const {
    const Transform* t = transform();
    const Vector2 half = ViewHalfExtents(orthographic ? 1.f : viewport.z);
    const Vector3 view((viewport.x * 2.f - 1.f) * half.x, (viewport.y * 2.f - 1.f) * half.y, viewport.z);
    return t->position() + t->rotation() * view;
}

Vector3 Camera::ScreenToViewportPoint(const Vector3& screen) const {
    const Rect r = pixelRect();
    // An empty rect divides by 1 instead of 0, so the result stays finite.
    const float w = r.width > 0.f ? r.width : 1.f;
    const float h = r.height > 0.f ? r.height : 1.f;
    return {(screen.x - r.x) / w, (screen.y - r.y) / h, screen.z};
}

Vector3 Camera::ViewportToScreenPoint(const Vector3& viewport) const {
    const Rect r = pixelRect();
    return {r.x + viewport.x * r.width, r.y + viewport.y * r.height, viewport.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

// Orthographic rays are all parallel to forward and differ only in origin; perspective rays spread
// out from the camera position.
Ray Camera::ViewportPointToRay(const Vector3& viewport) const {
    const Vector3 onNear = ViewportToWorldPoint({viewport.x, viewport.y, nearClipPlane});
    // Through the point at distance 1, so a near plane of 0 still gives a direction.
    const Vector3 direction =
        orthographic ? transform()->forward()
                     : ViewportToWorldPoint({viewport.x, viewport.y, 1.f}) - transform()->position();
    return Ray(onNear, direction);
}

Ray Camera::ScreenPointToRay(const Vector3& screen) const {
    return ViewportPointToRay(ScreenToViewportPoint(screen));
}

}  // namespace engine
