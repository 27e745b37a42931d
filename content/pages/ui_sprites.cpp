/*
 * Draws the interface's icons in code instead of loading images. Each shape is a function giving
 * the distance from a point to its outline, negative inside, and shapes are combined by taking the
 * smaller or larger of such distances. Draw samples the function at every pixel and stores the
 * result as the alpha of a white texture, so the user of a sprite chooses its colour by tinting.
 * The public functions keep their sprites in local statics: the first call draws, later calls
 * return the same shared object, and a change made to it would show everywhere it is used.
 */
#include "content/pages/ui_sprites.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>

namespace content {
namespace {

using engine::Color;
using engine::SpritePtr;

// Coverage of a shape at a pixel centre from its signed distance (negative inside), one pixel of softness.
float Coverage(float distance) {
    // The outline itself gets 0.5. Half a pixel inside reaches 1 and half a pixel outside reaches
    // 0, which smooths the edge.
    return std::clamp(0.5f - distance, 0.f, 1.f);
}

// Draws a size x size white sprite whose alpha is the coverage of `distance` (pixel coordinates, y up).
SpritePtr Draw(const std::string& name, int size, const std::function<float(float, float)>& distance,
               float border = 0) {
    // Clear pixels are white too, so blending between neighbours does not bring in a dark fringe.
    // The distance function runs once per pixel, 16384 times for a size of 128.
    auto texture = std::make_shared<engine::Texture2D>(size, size, name);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            texture->SetPixel(x, y, Color(1, 1, 1, Coverage(distance(x + 0.5f, y + 0.5f))));
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->name = name;
    sprite->texture = texture;
    sprite->rect = engine::Rect(0, 0, static_cast<float>(size), static_cast<float>(size));
    // The same border on all four sides, in pixels, marks the corners that keep their size when
    // the sprite is sliced; 0 leaves it plain.
    sprite->border = engine::Vector4(border, border, border, border);
    return sprite;
}

float Circle(float x, float y, float cx, float cy, float r) {
    return std::hypot(x - cx, y - cy) - r;
}

// hw and hh are half sizes that already include the rounded corners. The box is shrunk by round
// and the distance then reduced by round, which puts the straight sides back: for a half width of
// 31 and round 20, a point 31 to the right of the centre gives 20 - 20 = 0. round should not
// exceed the smaller half size.
float Box(float x, float y, float cx, float cy, float hw, float hh, float round = 0) {
    const float dx = std::abs(x - cx) - hw + round, dy = std::abs(y - cy) - hh + round;
    const float outside = std::hypot(std::max(dx, 0.f), std::max(dy, 0.f));
    return outside + std::min(std::max(dx, dy), 0.f) - round;
}

float Union(float a, float b) {
    return std::min(a, b);
}
// Keeps what is inside a and outside b; negating b's distance turns it inside out.
float Cut(float a, float b) {
    return std::max(a, -b);
}

// A segment of width w from (ax, ay) to (bx, by).
float Segment(float x, float y, float ax, float ay, float bx, float by, float w) {
    const float px = x - ax, py = y - ay, ex = bx - ax, ey = by - ay;
    // t is the nearest point along the segment, held to its ends, which makes the ends round and
    // lets them reach w / 2 further. The two ends must differ, because the squared length is the
    // divisor.
    const float t = std::clamp((px * ex + py * ey) / (ex * ex + ey * ey), 0.f, 1.f);
    return std::hypot(px - ex * t, py - ey * t) - w / 2;
}

// A triangle pointing right inside the square, as the intersection of three half planes.
float PlayTriangle(float x, float y, float s) {
    // For s = 96 the left side stands at x = 28.8 and the slanted sides meet at about x = 84, y =
    // 48. Their factors 0.5 and 0.9 form a vector of length about 1.03, close enough to 1 for the
    // edge softness to match the other shapes.
    const float left = s * 0.3f - x;
    const float upper = (x - s * 0.3f) * 0.5f + (y - s * 0.82f) * 0.9f;
    const float lower = (x - s * 0.3f) * 0.5f - (y - s * 0.18f) * 0.9f;
    return std::max({left, upper, lower});
}

float Speaker(float x, float y, float s) {
    const float body = Box(x, y, s * 0.25f, s * 0.5f, s * 0.09f, s * 0.12f);
    // The cone widens from the body to the right.
    const float cx = x - s * 0.32f, spread = s * 0.12f + cx * 0.9f;
    // The cone runs from 0.32 s to 0.52 s, its half height growing from 0.12 s, the same as the
    // body's, to 0.3 s. The body reaches 0.34 s, so the two overlap without a seam.
    const float cone = std::max({-cx, cx - s * 0.2f, std::abs(y - s * 0.5f) - spread});
    return Union(body, cone);
}

}  // namespace

SpritePtr RoundedPanelSprite() {
    // The half size of 31 leaves one clear pixel all round for the soft edge. The corners end 21
    // pixels in, within the border of 24, so slicing stretches only the straight parts.
    static SpritePtr sprite = Draw(
        "RoundedPanel", 64, [](float x, float y) { return Box(x, y, 32, 32, 31, 31, 20); }, 24);
    return sprite;
}

SpritePtr DiscSprite() {
    static SpritePtr sprite = Draw("Disc", 128, [](float x, float y) { return Circle(x, y, 64, 64, 62); });
    return sprite;
}

SpritePtr RingSprite() {
    // The distance to a circle of radius 56, less 6, gives a band from 50 to 62, with the same
    // outer edge as the disc.
    static SpritePtr sprite =
        Draw("Ring", 128, [](float x, float y) { return std::abs(Circle(x, y, 64, 64, 56)) - 6; });
    return sprite;
}

SpritePtr PadlockIcon() {
    static SpritePtr sprite = Draw("Padlock", 96, [](float x, float y) {
        const float body = Box(x, y, 48, 34, 28, 22, 6);
        // The shackle: the upper half of a ring standing on the body.
        const float ring = std::abs(std::hypot(x - 48, y - 56) - 17) - 5;
        const float shackle = y < 50 ? std::max(ring, std::abs(x - 48) - 22) : ring;
        const float keyhole = Union(Circle(x, y, 48, 38, 6), Box(x, y, 48, 28, 2.5f, 8));
        // The keyhole is cut after the union, because the lower arc of the ring passes through it
        // at y 34 to 44 and would otherwise fill it in. The rest of that arc disappears inside the
        // body, which reaches up to y = 56.
        return Cut(Union(body, shackle), keyhole);
    });
    return sprite;
}

SpritePtr GearIcon() {
    static SpritePtr sprite = Draw("Gear", 96, [](float x, float y) {
        float d = Circle(x, y, 48, 48, 30);
        for (int i = 0; i < 8; ++i) {
            const float a = i * 3.14159265f / 4;
            // Eight teeth, 45 degrees apart, drawn as spokes from the centre. With their round
            // ends they reach 34 + 7 = 41, beyond the disc's 30. The hole has to be cut last,
            // since the spokes cross the middle.
            const float tx = 48 + std::cos(a) * 34, ty = 48 + std::sin(a) * 34;
            d = Union(d, Segment(x, y, 48, 48, tx, ty, 14));
        }
        return Cut(d, Circle(x, y, 48, 48, 12));
    });
    return sprite;
}

SpritePtr SoundOnIcon() {
    static SpritePtr sprite = Draw("SoundOn", 96, [](float x, float y) {
        float d = Speaker(x, y, 96);
        for (float r : {22.f, 34.f}) {
            const float arc = std::abs(Circle(x, y, 50, 48, r)) - 3.5f;
            // Keeps only the part of each ring right of x = 58, with the limit moving further
            // right away from the middle line, so the waves open like a wedge.
            d = Union(d, std::max(arc, 58 - x + std::abs(y - 48) * 0.2f));
        }
        return d;
    });
    return sprite;
}

SpritePtr SoundOffIcon() {
    static SpritePtr sprite = Draw("SoundOff", 96, [](float x, float y) {
        const float cross = Union(Segment(x, y, 62, 36, 84, 60, 7), Segment(x, y, 62, 60, 84, 36, 7));
        return Union(Speaker(x, y, 96), cross);
    });
    return sprite;
}

SpritePtr CartIcon() {
    static SpritePtr sprite = Draw("Cart", 96, [](float x, float y) {
        const float basket = Box(x, y, 50, 52, 26, 14, 3);
        // The handle and the post share the point (22, 70), where their round ends form the joint,
        // and the post ends inside the basket's left side.
        const float handle = Segment(x, y, 10, 76, 22, 70, 7);
        const float post = Segment(x, y, 22, 70, 26, 52, 7);
        const float wheels = Union(Circle(x, y, 34, 26, 7), Circle(x, y, 66, 26, 7));
        return Union(Union(basket, handle), Union(post, wheels));
    });
    return sprite;
}

SpritePtr PlayIcon() {
    static SpritePtr sprite = Draw("Play", 96, [](float x, float y) { return PlayTriangle(x, y, 96); });
    return sprite;
}

SpritePtr LikeIcon() {
    static SpritePtr sprite = Draw("Like", 96, [](float x, float y) {
        // A heart: two lobes over a point (y is up).
        const float lobes = Union(Circle(x, y, 34, 58, 18), Circle(x, y, 62, 58, 18));
        // A wedge with its tip at (48, 18), capped at y = 62. The factors 0.8 and 0.6 form a unit
        // vector, so its slanted sides give true distances.
        const float point =
            std::max({(x - 48) * 0.8f - (y - 18) * 0.6f, -(x - 48) * 0.8f - (y - 18) * 0.6f, y - 62});
        return Union(lobes, point);
    });
    return sprite;
}

SpritePtr MarkerArrowIcon() {
    static SpritePtr sprite = Draw("MarkerArrow", 96, [](float x, float y) {
        // Mirrored play triangle, so the tip is on the left, with a short shaft behind it.
        const float head = PlayTriangle(96 - x, y, 96);
        // The shaft starts at x = 62, left of the head's base at 67.2, so they join without a gap.
        return Union(head, Box(x, y, 74, 48, 12, 9, 3));
    });
    return sprite;
}

SpritePtr ArenaImage(bool isCircle) {
    static SpritePtr disc = Draw("ArenaDisc", 96, [](float x, float y) {
        // Adding 8 to a distance shrinks the shape by 8, so the hole has radius 10, not 18. The
        // rectangle's hole shrinks likewise, from 40 by 20 to 24 by 4.
        return Cut(Circle(x, y, 48, 48, 44), Circle(x, y, 48, 48, 18) + 8);
    });
    static SpritePtr rectangle = Draw("ArenaRectangle", 96, [](float x, float y) {
        return Cut(Box(x, y, 48, 48, 44, 32, 6), Box(x, y, 48, 48, 20, 10, 2) + 8);
    });
    return isCircle ? disc : rectangle;
}

SpritePtr PartPicture(game::Part::PartType type) {
    using Type = game::Part::PartType;
    // The first call draws all five pictures, whichever type is asked for.
    static SpritePtr torso = Draw("TorsoPicture", 96, [](float x, float y) {
        const float chest = Box(x, y, 48, 50, 24, 28, 8);
        return Union(chest, Union(Circle(x, y, 22, 70, 10), Circle(x, y, 74, 70, 10)));
    });
    static SpritePtr hands = Draw("HandsPicture", 96, [](float x, float y) {
        const float left = Union(Segment(x, y, 26, 78, 26, 34, 14), Circle(x, y, 26, 24, 11));
        const float right = Union(Segment(x, y, 70, 78, 70, 34, 14), Circle(x, y, 70, 24, 11));
        return Union(left, right);
    });
    static SpritePtr legs = Draw("LegsPicture", 96, [](float x, float y) {
        const float hips = Box(x, y, 48, 76, 26, 8, 4);
        const float left = Union(Segment(x, y, 34, 72, 34, 22, 14), Box(x, y, 30, 14, 12, 6, 3));
        const float right = Union(Segment(x, y, 62, 72, 62, 22, 14), Box(x, y, 66, 14, 12, 6, 3));
        return Union(hips, Union(left, right));
    });
    static SpritePtr helmet = Draw("HelmetPicture", 96, [](float x, float y) {
        const float dome = Union(Circle(x, y, 48, 52, 30), Box(x, y, 48, 34, 30, 12, 4));
        return Cut(dome, Box(x, y, 48, 48, 18, 6, 3));  // the visor
    });
    static SpritePtr weapon = Draw("WeaponPicture", 96, [](float x, float y) {
        const float barrel = Box(x, y, 56, 58, 30, 9, 3);
        const float grip = Segment(x, y, 36, 50, 28, 26, 14);
        return Union(Union(barrel, grip), Box(x, y, 30, 60, 12, 14, 4));
    });
    switch (type) {
        case Type::torso:
            return torso;
        case Type::hand:
            return hands;
        case Type::leg:
            return legs;
        case Type::helmet:
            return helmet;
        // Every type not listed above shows the weapon picture.
        default:
            return weapon;
    }
}

}  // namespace content
