#pragma once
// Base of everything a canvas draws. A graphic turns its rectangle into triangles in its own local space;
// the renderer draws canvases only from PopulateMesh and mainTexture, so every layout and fill rule lives
// here.
#include <cstdint>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/math/math.h"
#include "engine/render_state/texture2d.h"

namespace engine {

class Canvas;
class RectTransform;

struct UIVertex {
    Vector3 position;  // element local space (canvas units, pivot at the origin)
    Vector2 uv;        // into mainTexture (0..1, v up); white when there is no texture
    Color color;
};

class Graphic : public Behaviour {
public:
    Color color = Color::white();
    // Takes part in pointer hit tests; false lets the pointer through to what lies below.
    bool raycastTarget = true;
    // Multiplies color; the colour tint of a Selectable drives it, so game code keeps owning `color`.
    Color transitionTint = Color::white();

    // The element's RectTransform, or null (logged once per object) when the object has a plain Transform.
    RectTransform* rectTransform() const;
    // The nearest canvas on this object or above it; null when there is none.
    Canvas* canvas() const;

    // Triangles (indices into vertices, three per triangle) in local space; appends to both vectors.
    virtual void PopulateMesh(std::vector<UIVertex>& vertices, std::vector<uint32_t>& indices) const;
    // The texture sampled by the mesh; null draws white.
    virtual TexturePtr mainTexture() const { return nullptr; }
    // Hit test of a point in local space; the default is the rectangle.
    virtual bool RaycastLocal(Vector2 localPoint) const;

    // Drawn when active, enabled and on a canvas (a Mask may hide its own graphic).
    bool IsDrawn() const;
    Color vertexColor() const { return color * transitionTint; }

    // Preferred size for layout groups and size fitters (0 when the graphic has no natural size).
    virtual float preferredWidth() const { return 0; }
    virtual float preferredHeight() const { return 0; }

protected:
    Graphic() = default;
    Graphic(const Graphic&) = default;
    // Appends a quad from lower-left (p0, uv0) to upper-right (p1, uv1).
    static void AddQuad(std::vector<UIVertex>& vertices, std::vector<uint32_t>& indices, Vector2 p0,
                        Vector2 p1, Vector2 uv0, Vector2 uv1, const Color& c);
};

}  // namespace engine
