#pragma once
// Conversions between screen points, pointer rays and element-local points. Hit tests use the element's
// 2D axes, not an inverted matrix, so an element scaled to zero depth (a zoom to (x, y, 0)) still hits.
#include "engine/math/math.h"

namespace engine {

class Canvas;
class RectTransform;
class Transform;

class RectTransformUtility {
public:
    // Where a world-space ray meets the element's plane, in the element's local xy. False when the element
    // has no area (zero x or y scale) or the ray runs along its plane. distance is along the ray.
    static bool RayToLocalPoint(const Transform* element, const Vector3& origin, const Vector3& direction,
                                Vector2& local, float* distance = nullptr);
    // The screen point in the element's local space, through the element's canvas.
    static bool ScreenPointToLocalPointInRectangle(const RectTransform* rect, Vector2 screen, Vector2& local);
    // The screen point lies inside the element's rectangle (edges included).
    static bool RectangleContainsScreenPoint(const RectTransform* rect, Vector2 screen);
    // A world position of an element on that canvas in screen pixels; (0, 0) when it cannot be projected.
    static Vector2 WorldToScreenPoint(const Canvas* canvas, const Vector3& world);
    // The element's rectangle in screen pixels (bounding box of its corners), for clipping.
    static bool ScreenRect(const RectTransform* rect, Rect& out);
};

}  // namespace engine
