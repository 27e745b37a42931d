#pragma once
// A view into the world: lens, clip planes, viewport rectangle, and conversions between world, viewport
// (0..1, origin bottom-left) and screen (pixels, origin bottom-left) coordinates. View space looks down +z;
// the z of a viewport or screen point is its distance in front of the camera along its forward axis.
#include <vector>

#include "engine/camera/ray.h"
#include "engine/core/behaviour.h"
#include "engine/math/math.h"

namespace engine {

class Camera : public Behaviour {
    ENGINE_COMPONENT(Camera)
public:
    float fieldOfView = 60.f;  // vertical, degrees; used when not orthographic
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.f;
    bool orthographic = false;
    float orthographicSize = 5.f;                     // half the view height in world units
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1.f};  // what the view is cleared to
    float depth = 0.f;                                // draw order: lower first
    int cullingMask = ~0;                             // layers drawn
    Rect rect{0.f, 0.f, 1.f, 1.f};                    // part of the screen, in viewport units

    // The first live camera on an object tagged "MainCamera", else the first live camera; null if none.
    static Camera* main();
    // Live cameras sorted by depth (enable order among equal depths).
    static std::vector<Camera*> allCameras();

    // Size of the camera's part of the screen in pixels (from Screen::width/height and rect).
    Rect pixelRect() const;
    float pixelWidth() const { return pixelRect().width; }
    float pixelHeight() const { return pixelRect().height; }
    // Width over height of the pixel rect; 1 when the rect is empty.
    float aspect() const;

    // View space to GL clip space (depth -1 at near, +1 at far).
    Matrix4x4 projectionMatrix() const;
    // World to view space (scale of the camera's transform ignored).
    Matrix4x4 worldToCameraMatrix() const;
    Matrix4x4 cameraToWorldMatrix() const { return worldToCameraMatrix().inverse(); }

    // World point to viewport (x, y in 0..1 on screen) with z = distance along forward; points behind the
    // camera get a negative z and mirrored x, y.
    Vector3 WorldToViewportPoint(const Vector3& world) const;
    // World point to pixels (origin bottom-left), z as above.
    Vector3 WorldToScreenPoint(const Vector3& world) const;
    // Viewport point with z = distance in front of the camera to world.
    Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
    // Screen point (pixels) with z = distance in front of the camera to world.
    Vector3 ScreenToWorldPoint(const Vector3& screen) const;
    Vector3 ScreenToViewportPoint(const Vector3& screen) const;
    Vector3 ViewportToScreenPoint(const Vector3& viewport) const;
    // Ray from the near plane through a viewport point (z ignored), away from the camera.
    Ray ViewportPointToRay(const Vector3& viewport) const;
    Ray ScreenPointToRay(const Vector3& screen) const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    // tan of half the vertical field of view, with a logged fallback for an unusable lens.
    float TanHalfFov() const;
    // Half extents of the view at distance 1 (perspective) or absolute (orthographic).
    Vector2 ViewHalfExtents(float distance) const;

    mutable bool reportedBadLens_ = false;
};

}  // namespace engine
