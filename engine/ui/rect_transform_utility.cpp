/*
 * Turns screen points into element-local points by casting a ray at the element's plane, and
 * projects world points back to the screen through the canvas. Containment tests build on the
 * screen-to-local conversion, which builds on the ray intersection, so a failure at the bottom
 * travels up as false. Nothing is stored between calls, and a missing canvas means world x and y
 * serve as screen coordinates.
 */
#include "engine/ui/rect_transform_utility.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace engine {

bool RectTransformUtility::RayToLocalPoint(const Transform* element, const Vector3& origin,
                                           const Vector3& direction, Vector2& local, float* distance) {
    if (!element) return false;
    const Quaternion rot = element->rotation();
    const Vector3 scale = element->lossyScale();
    const Vector3 axisX = rot * Vector3(scale.x, 0, 0);  // world step of one local x unit
    const Vector3 axisY = rot * Vector3(0, scale.y, 0);
    // The length of this cross product is the world area of one local unit square. The z scale
    // never enters it.
    const Vector3 normal = Vector3::Cross(axisX, axisY);
    const float normalSq = normal.sqrMagnitude();
    if (normalSq < 1e-20f) return false;  // no area
    // This becomes the divisor of t, so it must not be near zero. The limit is multiplied by both
    // vector lengths, which keeps the angle test independent of scale and ray length.
    const float facing = Vector3::Dot(direction, normal);
    // Seen edge-on (within a hundredth of a degree) the element shows no area.
    if (std::abs(facing) < 1e-4f * std::sqrt(normalSq) * direction.magnitude()) return false;
    const Vector3 pos = element->position();
    // t counts multiples of direction's length, and it is negative when the plane lies behind the
    // origin.
    const float t = Vector3::Dot(pos - origin, normal) / facing;
    const Vector3 hit = origin + direction * t;
    const Vector3 r = hit - pos;
    // Solve r = u * axisX + v * axisY (least squares; exact for points on the plane).
    const float xx = Vector3::Dot(axisX, axisX), xy = Vector3::Dot(axisX, axisY),
                yy = Vector3::Dot(axisY, axisY);
    const float rx = Vector3::Dot(r, axisX), ry = Vector3::Dot(r, axisY);
    // With axes (2,0,0) and (0,3,0) and r = (4,3,0), rx is 8, ry is 9 and det is 36, giving local
    // (2, 1).
    const float det = xx * yy - xy * xy;
    if (std::abs(det) < 1e-20f) return false;
    local = Vector2((rx * yy - ry * xy) / det, (ry * xx - rx * xy) / det);
    if (distance) *distance = t;
    return true;
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform* rect, Vector2 screen,
                                                              Vector2& local) {
    if (!rect) return false;
    const Canvas* canvas = rect->GetComponentInParent<Canvas>();
    Vector3 origin, direction;
    if (canvas) {
        if (!canvas->ScreenPointToRay(screen, origin, direction)) return false;
    } else {
        origin = Vector3(screen.x, screen.y, -100000.f);
        direction = Vector3(0, 0, 1);
    }
    return RayToLocalPoint(rect, origin, direction, local);
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform* rect, Vector2 screen) {
    Vector2 local;
    if (!ScreenPointToLocalPointInRectangle(rect, screen, local)) return false;
    const Rect r = rect->rect();
    return local.x >= r.xMin() && local.x <= r.xMax() && local.y >= r.yMin() && local.y <= r.yMax();
}

Vector2 RectTransformUtility::WorldToScreenPoint(const Canvas* canvas, const Vector3& world) {
    Vector2 screen(world.x, world.y);
    if (canvas && !canvas->WorldToScreenPoint(world, screen)) return Vector2(0, 0);
    return screen;
}

bool RectTransformUtility::ScreenRect(const RectTransform* rect, Rect& out) {
    if (!rect) return false;
    const Canvas* canvas = rect->GetComponentInParent<Canvas>();
    Vector3 corners[4];
    rect->GetWorldCorners(corners);
    // The limits start inverted so that the first corner replaces both.
    Vector2 lo(1e30f, 1e30f), hi(-1e30f, -1e30f);
    for (const Vector3& c : corners) {
        Vector2 s(c.x, c.y);
        // One corner that cannot be projected fails the whole call and leaves out untouched.
        if (canvas && !canvas->WorldToScreenPoint(c, s)) return false;
        lo = Vector2::Min(lo, s);
        hi = Vector2::Max(hi, s);
    }
    out = Rect::MinMaxRect(lo.x, lo.y, hi.x, hi.y);
    return true;
}

}  // namespace engine
