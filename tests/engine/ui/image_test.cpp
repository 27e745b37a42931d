/*
 * Checks the geometry an image produces without drawing it: PopulateMesh fills plain vertex and
 * index lists, and the tests measure the triangles' total area and bounding box. That keeps them
 * independent of how a shape is split into triangles, apart from a few vertex and index counts for
 * the simple and sliced types. The tests also cover the clamping of the fill amount and the size
 * taken from a sprite.
 */
#include "engine/ui/image.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_factory.h"
#include "tests/support/harness.h"

using namespace engine;

namespace {

struct Mesh2D {
    std::vector<UIVertex> vertices;
    std::vector<uint32_t> indices;
};

Mesh2D Build(const Graphic& g) {
    Mesh2D m;
    g.PopulateMesh(m.vertices, m.indices);
    return m;
}

// Total triangle area, and the area's bounding box.
float Area(const Mesh2D& m, Rect* bounds = nullptr) {
    // Each triangle adds half the absolute cross product of two edges, so winding does not matter.
    // Overlapping triangles would be counted twice, so a matching area also rules out overlap.
    float area = 0;
    // The limits start inverted so that the first vertex replaces them. Without triangles they
    // stay that way and the bounds mean nothing.
    Vector2 lo(1e9f, 1e9f), hi(-1e9f, -1e9f);
    // Written as i + 2 < size because size - 2 would wrap round to a huge unsigned number for an
    // empty mesh.
    for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
        const Vector3 a = m.vertices[m.indices[i]].position, b = m.vertices[m.indices[i + 1]].position,
                      c = m.vertices[m.indices[i + 2]].position;
        area += std::abs((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x)) * 0.5f;
        for (const Vector3& p : {a, b, c}) {
            lo = Vector2::Min(lo, p.xy());
            hi = Vector2::Max(hi, p.xy());
        }
    }
    if (bounds) *bounds = Rect::MinMaxRect(lo.x, lo.y, hi.x, hi.y);
    return area;
}

Image* MakeImage(Vector2 size) {
    Canvas* canvas = UIFactory::CreateCanvas("canvas");
    Image* image = UIFactory::CreateImage("image", canvas->transform());
    static_cast<RectTransform*>(image->transform())->SetSizeDelta(size);
    return image;
}

}  // namespace

TEST(Image, FilledGeometryCoversTheFilledShareOfTheRectangle) {
    test::Harness h;
    h.LoadScene([] {});
    Image* image = MakeImage({200, 100});
    image->type = Image::Type::Filled;
    const float full = 200 * 100;
    struct Case {
        Image::FillMethod method;
        int origin;
        bool clockwise;
        float amount;
        float share;  // of the rectangle's area
        Rect bounds;  // of the drawn triangles, local space (rect is -100..100 x -50..50)
    };
    // Horizontal from origin 1 at 0.25 fills the right 200 * 0.25 = 50 units, from x = 50.
    // Radial90 at 0.5 stops at the rectangle's diagonal, which halves the area; a true 45 degree
    // line from a corner would cut off only 100 * 100 / 2 = 5000 of 20000.
    const Case cases[] = {
        {Image::FillMethod::Horizontal, 0, true, 0.5f, 0.5f, {-100, -50, 100, 100}},
        {Image::FillMethod::Horizontal, 1, true, 0.25f, 0.25f, {50, -50, 50, 100}},
        {Image::FillMethod::Vertical, 1, true, 0.5f, 0.5f, {-100, 0, 200, 50}},
        {Image::FillMethod::Radial360, 0, true, 0.25f, 0.25f, {-100, -50, 100, 50}},  // bottom towards left
        {Image::FillMethod::Radial360, 2, false, 0.25f, 0.25f, {-100, 0, 100, 50}},   // top towards left
        {Image::FillMethod::Radial360, 1, true, 0.75f, 0.75f, {-100, -50, 200, 100}},
        {Image::FillMethod::Radial180, 0, true, 0.5f, 0.5f, {-100, -50, 100, 100}},  // left half of the arch
        {Image::FillMethod::Radial90, 0, true, 0.5f, 0.5f, {-100, -50, 200, 100}},   // corner diagonal
        {Image::FillMethod::Radial360, 0, true, 1.f, 1.f, {-100, -50, 200, 100}},
        {Image::FillMethod::Radial360, 0, true, 0.f, 0.f, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        image->fillMethod = c.method;
        image->fillOrigin = c.origin;
        image->fillClockwise = c.clockwise;
        image->SetFillAmount(c.amount);
        Rect bounds;
        const Mesh2D mesh = Build(*image);
        const float area = Area(mesh, &bounds);
        SCOPED_TRACE(testing::Message() << "method " << static_cast<int>(c.method) << " origin " << c.origin
                                        << " amount " << c.amount);
        EXPECT_NEAR(area / full, c.share, 1e-3f);
        // An amount of 0 draws no triangles, so there are no bounds to compare.
        if (c.share > 0) {
            EXPECT_NEAR(bounds.xMin(), c.bounds.xMin(), 1e-2f);
            EXPECT_NEAR(bounds.yMin(), c.bounds.yMin(), 1e-2f);
            EXPECT_NEAR(bounds.xMax(), c.bounds.xMax(), 1e-2f);
            EXPECT_NEAR(bounds.yMax(), c.bounds.yMax(), 1e-2f);
        }
    }
    image->SetFillAmount(1.7f);
    EXPECT_FLOAT_EQ(image->fillAmount(), 1);
    image->SetFillAmount(-2);
    EXPECT_FLOAT_EQ(image->fillAmount(), 0);
    // NaN fails ordinary comparisons, so a simple range check could let it through. It has to end
    // up as 0.
    image->SetFillAmount(std::nanf(""));
    EXPECT_FLOAT_EQ(image->fillAmount(), 0);
}

TEST(Image, SimpleSlicedNativeSizeAndAspect) {
    test::Harness h;
    h.LoadScene([] {});
    Image* image = MakeImage({300, 100});
    auto sprite = std::make_shared<Sprite>();
    sprite->texture = std::make_shared<Texture2D>(64, 64);
    sprite->rect = Rect(0, 0, 32, 64);  // the left half of the texture
    sprite->border = Vector4(8, 8, 8, 8);
    image->sprite = sprite;
    image->color = Color(1, 0, 0, 0.5f);

    Mesh2D simple = Build(*image);
    ASSERT_EQ(simple.vertices.size(), 4u);
    EXPECT_NEAR(Area(simple), 300 * 100, 1e-2f);
    // The sprite spans 32 of the texture's 64 pixels across, so its right edge is at u = 32 / 64 =
    // 0.5.
    EXPECT_NEAR(simple.vertices[2].uv.x, 0.5f, 1e-5f);  // upper-right uv is the sprite's, not the texture's
    EXPECT_EQ(simple.vertices[0].color, Color(1, 0, 0, 0.5f));
    EXPECT_EQ(image->mainTexture(), sprite->texture);

    image->preserveAspect = true;  // 1:2 sprite in a 3:1 rectangle: 50 x 100, centred
    Rect bounds;
    Area(Build(*image), &bounds);
    EXPECT_NEAR(bounds.width, 50, 1e-3f);
    EXPECT_NEAR(bounds.center().x, 0, 1e-3f);
    // Switched off again so that the sliced mesh below fills the whole 300 x 100 rectangle.
    image->preserveAspect = false;

    image->type = Image::Type::Sliced;
    Mesh2D sliced = Build(*image);
    // Nine patches of two triangles, with three indices each: 54.
    EXPECT_EQ(sliced.indices.size(), 9u * 6u);
    EXPECT_NEAR(Area(sliced), 300 * 100, 1e-2f);
    image->fillCenter = false;
    // The 8-unit borders leave a centre of 284 x 84 = 23856. Without it the frame covers 30000 -
    // 23856 = 6144.
    EXPECT_NEAR(Area(Build(*image)), 300 * 100 - (300 - 16) * (100 - 16), 1e-2f);

    image->SetNativeSize();
    const auto* rt = static_cast<RectTransform*>(image->transform());
    EXPECT_EQ(rt->rect().size(), Vector2(32, 64));
    sprite->pixelsPerUnit = 200;  // twice as dense: half the canvas size
    image->SetNativeSize();
    EXPECT_EQ(rt->rect().size(), Vector2(16, 32));

    // No sprite: a white-textured rectangle in the colour.
    image->sprite = nullptr;
    image->type = Image::Type::Simple;
    EXPECT_EQ(image->mainTexture(), nullptr);
    EXPECT_EQ(Build(*image).vertices.size(), 4u);
}
