/*
 * Supplies the default behaviour that drawable elements inherit: finding the RectTransform and
 * canvas, deciding whether to draw, emitting one quad for the whole rectangle, and hit testing
 * against it. PopulateMesh and RaycastLocal both read RectTransform::rect(), so what is drawn and
 * what is hit agree until a subclass overrides one of them. Subclasses can build their own meshes
 * with AddQuad, which keeps vertex order and winding in one place.
 */
#include "engine/ui/graphic.h"

#include "engine/core/component_cast.h"
#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_mask_2d.h"
#include "engine/ui/rect_transform.h"

namespace engine {

RectTransform* Graphic::rectTransform() const {
    auto* rt = ComponentCast<RectTransform>(transform());
    if (!rt && gameObject()) {
        // The counter is shared by all graphics, so logging stops after eight messages in total.
        static int logged = 0;
        if (logged++ < 8)
            Debug::LogErrorf(
                "{} on '{}' needs a RectTransform (create UI objects with UIFactory::CreateObject)",
                TypeName(), gameObject()->name);
    }
    return rt;
}

Canvas* Graphic::canvas() const {
    return GetComponentInParent<Canvas>();
}

bool Graphic::IsDrawn() const {
    // Casts directly instead of calling rectTransform(), so asking about an object with a plain
    // Transform logs nothing.
    if (!isActiveAndEnabled() || !canvas() || !ComponentCast<RectTransform>(transform())) return false;
    const Mask* mask = GetComponent<Mask>();
    return !(mask && mask->isActiveAndEnabled() && !mask->showMaskGraphic);
}

void Graphic::PopulateMesh(std::vector<UIVertex>& vertices, std::vector<uint32_t>& indices) const {
    const RectTransform* rt = rectTransform();
    if (!rt) return;
    const Rect r = rt->rect();
    AddQuad(vertices, indices, r.position(), r.position() + r.size(), {0, 0}, {1, 1}, vertexColor());
}

bool Graphic::RaycastLocal(Vector2 localPoint) const {
    const RectTransform* rt = ComponentCast<RectTransform>(transform());
    if (!rt) return false;
    const Rect r = rt->rect();
    // Closed on every edge so that a point on the border of two touching elements hits one of them.
    return localPoint.x >= r.xMin() && localPoint.x <= r.xMax() && localPoint.y >= r.yMin() &&
           localPoint.y <= r.yMax();
}

void Graphic::AddQuad(std::vector<UIVertex>& vertices, std::vector<uint32_t>& indices, Vector2 p0, Vector2 p1,
                      Vector2 uv0, Vector2 uv1, const Color& c) {
    // Indices are offset by the vertices already present, so quads can share one buffer: with 4
    // vertices in it, the next quad gets 4, 5, 6, 6, 7, 4.
    const auto base = static_cast<uint32_t>(vertices.size());
    vertices.push_back({Vector3(p0.x, p0.y, 0), {uv0.x, uv0.y}, c});
    vertices.push_back({Vector3(p0.x, p1.y, 0), {uv0.x, uv1.y}, c});
    vertices.push_back({Vector3(p1.x, p1.y, 0), {uv1.x, uv1.y}, c});
    vertices.push_back({Vector3(p1.x, p0.y, 0), {uv1.x, uv0.y}, c});
    for (uint32_t i : {0u, 1u, 2u, 2u, 3u, 0u}) indices.push_back(base + i);
}

}  // namespace engine
