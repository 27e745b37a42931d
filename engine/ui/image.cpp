/*
 * Builds the mesh of a sprite element and derives its natural size from the sprite's pixels.
 * PopulateMesh fixes the drawn rectangle first, then takes one path: up to nine cells for a
 * bordered sprite, a partial quad or triangle fan for a fill, or a single quad. Fills are worked
 * out on a unit square, and UnitMapper carries the same points to positions and texture
 * coordinates, so the picture is cut off rather than squeezed.
 */
#include "engine/ui/image.h"

#include <algorithm>
#include <cmath>

#include "engine/core/component_cast.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace engine {
namespace {

constexpr float kTiny = 1e-6f;

// Where a ray from c (inside or on the unit square) at angle deg leaves the square.
Vector2 ExitPoint(Vector2 c, float deg) {
    const float rad = deg * Mathf::Deg2Rad;
    const Vector2 d(std::cos(rad), std::sin(rad));
    // Each axis the ray moves along gives the distance to the side it heads for, and the smallest
    // is the side reached first. From (0.5, 0.5) at 0 degrees only x counts: t = 0.5 and the exit
    // is (1, 0.5).
    float t = Mathf::Infinity;
    if (d.x > kTiny) t = std::min(t, (1 - c.x) / d.x);
    if (d.x < -kTiny) t = std::min(t, -c.x / d.x);
    if (d.y > kTiny) t = std::min(t, (1 - c.y) / d.y);
    if (d.y < -kTiny) t = std::min(t, -c.y / d.y);
    if (t == Mathf::Infinity) t = 0;
    return c + d * t;
}

// The filled part of a radial fill, in unit-square coordinates: a fan around `centre` from angle `start`
// sweeping `sweep` degrees (negative = clockwise). Returns the boundary points in sweep order.
std::vector<Vector2> RadialBoundary(Vector2 centre, float start, float sweep) {
    const float span = std::abs(sweep);
    // The sign lets clockwise and counter-clockwise sweeps both measure progress as a positive
    // distance from the start.
    const float dir = sweep < 0 ? -1.f : 1.f;
    std::vector<std::pair<float, Vector2>> points;  // (distance along the sweep, point)
    points.push_back({0, ExitPoint(centre, start)});
    const Vector2 corners[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    for (const Vector2& corner : corners) {
        const Vector2 v = corner - centre;
        // A corner at the centre has no direction; this occurs with the Radial90 centres.
        if (v.sqrMagnitude() < kTiny) continue;
        const float angle = std::atan2(v.y, v.x) * Mathf::Rad2Deg;
        // How far into the sweep the corner lies. Clockwise from -90 about the middle, corner (0,
        // 0) has angle -135, so along = -1 * (-135 + 90) = 45.
        const float along = Mathf::Repeat(dir * (angle - start), 360.f);
        // Corners on the first or last ray are left out, because the exit points already stand
        // there.
        if (along > 1e-3f && along < span - 1e-3f) points.push_back({along, corner});
    }
    points.push_back({span, ExitPoint(centre, start + sweep)});
    // Corners were added in table order; the fan joins neighbouring points, so they must be put in
    // sweep order.
    std::sort(points.begin(), points.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<Vector2> out;
    for (auto& p : points) out.push_back(p.second);
    return out;
}

// Clockwise start angle, total sweep and centre of each radial method and origin.
void RadialSetup(Image::FillMethod method, int origin, Vector2& centre, float& start, float& total) {
    // Keeps the table lookups in range whatever int fillOrigin holds; 7 is treated as 3.
    origin = std::clamp(origin, 0, 3);
    switch (method) {
        // The centre is a corner of the square. BottomLeft starts at 90, straight up, and a
        // clockwise quarter turn ends at 0, to the right.
        case Image::FillMethod::Radial90: {
            static const Vector2 centres[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
            static const float starts[4] = {90, 0, -90, 180};
            centre = centres[origin];
            start = starts[origin];
            total = 90;
            return;
        }
        // The centre is the middle of a side. Bottom starts at 180, to the left, and turns
        // clockwise over the top to 0.
        case Image::FillMethod::Radial180: {
            static const Vector2 centres[4] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};
            static const float starts[4] = {180, 90, 0, -90};
            centre = centres[origin];
            start = starts[origin];
            total = 180;
            return;
        }
        // Radial360 turns about the middle, starting towards the side given by the origin: Bottom
        // is -90.
        default: {
            static const float starts[4] = {-90, 0, 90, 180};
            centre = {0.5f, 0.5f};
            start = starts[origin];
            total = 360;
            return;
        }
    }
}

struct UnitMapper {
    Rect area;  // drawn rectangle
    Rect uv;    // sprite uv rectangle
    Vector2 Position(Vector2 n) const { return area.position() + Vector2::Scale(area.size(), n); }
    Vector2 Uv(Vector2 n) const { return uv.position() + Vector2::Scale(uv.size(), n); }
};

void AddVertex(std::vector<UIVertex>& vertices, const UnitMapper& m, Vector2 n, const Color& c) {
    const Vector2 p = m.Position(n);
    vertices.push_back({Vector3(p.x, p.y, 0), m.Uv(n), c});
}

}  // namespace

void Image::SetFillAmount(float amount) {
    // NaN would pass through clamp and the amount <= 0 test in PopulateFilled and end up in vertex
    // positions, so non-finite amounts become 0.
    fillAmount_ = std::isfinite(amount) ? std::clamp(amount, 0.f, 1.f) : 0.f;
}

TexturePtr Image::mainTexture() const {
    return sprite ? sprite->texture : nullptr;
}

float Image::UnitsPerSpritePixel() const {
    const Canvas* c = canvas();
    // A missing canvas or a non-positive setting falls back to 100, which also keeps the division
    // valid. A reference of 100 and a sprite at 200 give 0.5 units per pixel.
    const float reference = c && c->referencePixelsPerUnit > 0 ? c->referencePixelsPerUnit : 100.f;
    const float ppu = sprite && sprite->pixelsPerUnit > 0 ? sprite->pixelsPerUnit : 100.f;
    return reference / ppu;
}

float Image::preferredWidth() const {
    return sprite ? sprite->rect.width * UnitsPerSpritePixel() : 0.f;
}

float Image::preferredHeight() const {
    return sprite ? sprite->rect.height * UnitsPerSpritePixel() : 0.f;
}

void Image::SetNativeSize() {
    RectTransform* rt = rectTransform();
    if (!rt || !sprite) return;
    // The anchors have to coincide for sizeDelta to be the full size; spread anchors would add a
    // share of the parent's size.
    rt->SetAnchorMax(rt->anchorMin());
    rt->SetSizeDelta(Vector2(preferredWidth(), preferredHeight()));
}

Rect Image::DrawRect() const {
    const RectTransform* rt = ComponentCast<const RectTransform>(transform());
    Rect r = rt ? rt->rect() : Rect();
    if (!preserveAspect || !sprite || sprite->rect.width <= 0 || sprite->rect.height <= 0 || r.width <= 0 ||
        r.height <= 0)
        return r;
    const Vector2 pivot = rt->pivot();
    const float spriteRatio = sprite->rect.width / sprite->rect.height;
    // The relatively wider sprite keeps the full width and gives up height, otherwise the reverse.
    // A 2:1 sprite in a 100 x 100 rectangle gets h = 50, and the pivot splits the spare 50: pivot
    // y 0.5 moves it up by 25, pivot 0 leaves it at the bottom.
    if (spriteRatio > r.width / r.height) {
        const float h = r.width / spriteRatio;
        r.y += (r.height - h) * pivot.y;
        r.height = h;
    } else {
        const float w = r.height * spriteRatio;
        r.x += (r.width - w) * pivot.x;
        r.width = w;
    }
    return r;
}

void Image::PopulateMesh(std::vector<UIVertex>& vertices, std::vector<uint32_t>& indices) const {
    if (!ComponentCast<const RectTransform>(transform())) return;
    const Rect r = DrawRect();
    // Without a border the image falls through to the single quad, which draws the middle whatever
    // fillCenter says.
    if (type == Type::Sliced && sprite && sprite->border.sqrMagnitude() > 0) {
        PopulateSliced(r, vertices, indices);
        return;
    }
    if (type == Type::Filled) {
        PopulateFilled(r, vertices, indices);
        return;
    }
    const Rect uv = sprite ? sprite->uvRect() : Rect(0, 0, 1, 1);
    AddQuad(vertices, indices, r.position(), r.position() + r.size(), uv.position(),
            uv.position() + uv.size(), vertexColor());
}

void Image::PopulateSliced(const Rect& r, std::vector<UIVertex>& vertices,
                           std::vector<uint32_t>& indices) const {
    const float units = UnitsPerSpritePixel() / (pixelsPerUnitMultiplier > 0 ? pixelsPerUnitMultiplier : 1.f);
    const Vector4 b = sprite->border;  // left, bottom, right, top in sprite pixels
    float left = b.x * units, bottom = b.y * units, right = b.z * units, top = b.w * units;
    // Borders too wide for the rectangle shrink in proportion, so they meet instead of crossing:
    // 30 + 10 in a width of 20 gives f = 0.5, hence 15 and 5.
    if (left + right > r.width && left + right > 0) {
        const float f = r.width / (left + right);
        left *= f;
        right *= f;
    }
    if (bottom + top > r.height && bottom + top > 0) {
        const float f = r.height / (bottom + top);
        bottom *= f;
        top *= f;
    }
    const float xs[4] = {r.xMin(), r.xMin() + left, r.xMax() - right, r.xMax()};
    const float ys[4] = {r.yMin(), r.yMin() + bottom, r.yMax() - top, r.yMax()};
    // Inner uv lines from the border in pixels, relative to the sprite's rectangle in the texture.
    const Rect outer = sprite->uvRect();
    const Rect& px = sprite->rect;
    auto uAt = [&](float pixelsFromLeft) {
        return px.width > 0 ? outer.x + outer.width * (pixelsFromLeft / px.width) : outer.x;
    };
    auto vAt = [&](float pixelsFromBottom) {
        return px.height > 0 ? outer.y + outer.height * (pixelsFromBottom / px.height) : outer.y;
    };
    // Uses the border in sprite pixels, not the shrunken sizes, so small rectangles still show
    // whole corners. A sprite 100 pixels wide with side borders of 20 is cut at 0, 20, 80 and 100
    // percent of its uv width.
    const float us[4] = {outer.xMin(), uAt(b.x), uAt(px.width - b.z), outer.xMax()};
    const float vs[4] = {outer.yMin(), vAt(b.y), vAt(px.height - b.w), outer.yMax()};
    const Color c = vertexColor();
    for (int iy = 0; iy < 3; ++iy) {
        for (int ix = 0; ix < 3; ++ix) {
            if (ix == 1 && iy == 1 && !fillCenter) continue;
            // Cells without area are skipped, such as the left column when the left border is 0.
            if (xs[ix + 1] - xs[ix] <= 0 || ys[iy + 1] - ys[iy] <= 0) continue;
            AddQuad(vertices, indices, {xs[ix], ys[iy]}, {xs[ix + 1], ys[iy + 1]}, {us[ix], vs[iy]},
                    {us[ix + 1], vs[iy + 1]}, c);
        }
    }
}

void Image::PopulateFilled(const Rect& r, std::vector<UIVertex>& vertices,
                           std::vector<uint32_t>& indices) const {
    const float amount = fillAmount_;
    if (amount <= 0) return;
    const UnitMapper m{r, sprite ? sprite->uvRect() : Rect(0, 0, 1, 1)};
    const Color c = vertexColor();
    if (fillMethod == FillMethod::Horizontal || fillMethod == FillMethod::Vertical) {
        Vector2 lo(0, 0), hi(1, 1);
        const bool fromFar = fillOrigin == 1;  // Right or Top
        const int axis = fillMethod == FillMethod::Horizontal ? 0 : 1;
        // Filling 0.25 from the near side leaves hi at 0.25; from the far side lo becomes 0.75.
        if (fromFar)
            lo[axis] = 1 - amount;
        else
            hi[axis] = amount;
        AddQuad(vertices, indices, m.Position(lo), m.Position(hi), m.Uv(lo), m.Uv(hi), c);
        return;
    }
    Vector2 centre;
    float start = 0, total = 360;
    RadialSetup(fillMethod, fillOrigin, centre, start, total);
    const float sweep = total * amount;
    // RadialSetup gives the clockwise start, so a counter-clockwise fill begins at the other end
    // of the arc. Radial90 at BottomLeft then runs from 90 - 90 = 0 up to 90 instead of down from
    // 90.
    const std::vector<Vector2> boundary =
        fillClockwise ? RadialBoundary(centre, start, -sweep) : RadialBoundary(centre, start - total, sweep);
    // The centre becomes vertex base, and boundary point i becomes base + 1 + i.
    const auto base = static_cast<uint32_t>(vertices.size());
    AddVertex(vertices, m, centre, c);
    for (const Vector2& p : boundary) AddVertex(vertices, m, p, c);
    // A full Radial360 fill from Bottom has two end points and four corners, so it makes five
    // triangles.
    for (size_t i = 0; i + 1 < boundary.size(); ++i) {
        const Vector2 a = boundary[i] - centre, b = boundary[i + 1] - centre;
        // Negative when b lies clockwise of a. Counter-clockwise fills give a positive value, and
        // their last two indices are swapped below to keep the winding.
        const float cross = a.x * b.y - a.y * b.x;
        if (std::abs(cross) < 1e-9f) continue;  // degenerate sliver
        const uint32_t i0 = base, i1 = base + 1 + static_cast<uint32_t>(i), i2 = i1 + 1;
        // Clockwise seen from the front (like every other UI triangle).
        if (cross < 0) {
            indices.insert(indices.end(), {i0, i1, i2});
        } else {
            indices.insert(indices.end(), {i0, i2, i1});
        }
    }
}

}  // namespace engine
