/*
 * Draws the duel panel's two portraits in code. Each picture is a list of layers, a signed
 * distance shape with a colour, which Paint evaluates at every pixel and blends in list order, so
 * later layers cover earlier ones. The shapes measure in pixels, which is what lets Paint soften
 * their edges.
 */
#include "content/duel/duel_pictures.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "engine/render_state/texture2d.h"

namespace content::duel {
namespace {

using engine::Color;

// Shape coordinates below are plain pixels on this canvas, with 48 as the middle, so changing the
// size does not rescale the pictures.
constexpr int kSize = 96;

// A rounded box's signed distance (negative inside), pixel coordinates with y up.
float Box(float x, float y, float cx, float cy, float hw, float hh, float round) {
    // The half extents shrink by the rounding here and grow back at the end, so the outer size
    // stays hw by hh. For Box(80, 22, 48, 22, 30, 12, 4), dx is 6 and dy is -8, giving 6 - 4 = 2
    // pixels outside.
    const float dx = std::abs(x - cx) - hw + round, dy = std::abs(y - cy) - hh + round;
    return std::hypot(std::max(dx, 0.f), std::max(dy, 0.f)) + std::min(std::max(dx, dy), 0.f) - round;
}

float Circle(float x, float y, float cx, float cy, float r) {
    return std::hypot(x - cx, y - cy) - r;
}

// A horn: a triangle from (bx, by) (base centre, width w) up to (tx, ty).
float Horn(float x, float y, float bx, float by, float tx, float ty, float w) {
    // Needs ty above by. For the horn from (30, 66) to (20, 90) with width 12, y = 78 gives t =
    // 0.5, centre 25 and half width 3. The result is a sideways distance, and rows beyond either
    // end count as far outside.
    const float t = std::clamp((y - by) / (ty - by), 0.f, 1.f);
    const float cx = bx + (tx - bx) * t;
    const float half = w / 2 * (1 - t);
    return (y < by || y > ty) ? 1e3f : std::abs(x - cx) - half;
}

// Paints layers back to front: each layer is a shape (signed distance) and its colour.
struct Layer {
    std::function<float(float, float)> shape;
    Color colour;
};

engine::SpritePtr Paint(const std::string& name, const std::vector<Layer>& layers) {
    auto texture = std::make_shared<engine::Texture2D>(kSize, kSize, name);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            Color out(0, 0, 0, 0);
            for (const Layer& layer : layers) {
                // Coverage fades over one pixel at the edge: a distance of -0.5 is full, 0 is half
                // and 0.5 is none.
                const float a = std::clamp(0.5f - layer.shape(x + 0.5f, y + 0.5f), 0.f, 1.f) * layer.colour.a;
                out = Color(out.r + (layer.colour.r - out.r) * a, out.g + (layer.colour.g - out.g) * a,
                            out.b + (layer.colour.b - out.b) * a, out.a + (1 - out.a) * a);
            }
            texture->SetPixel(x, y, out);
        }
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->name = name;
    sprite->texture = texture;
    sprite->rect = engine::Rect(0, 0, kSize, kSize);
    return sprite;
}

}  // namespace

engine::SpritePtr BigPlayerPicture() {
    // Painted on the first call, then the same sprite is shared by later callers.
    static const engine::SpritePtr sprite =
        Paint("BigPlayerPicture",
              {
                  {[](float x, float y) { return Circle(x, y, 48, 48, 46); }, Color(0.16f, 0.2f, 0.3f)},
                  {[](float x, float y) { return Box(x, y, 48, 22, 30, 12, 4); }, Color(0.78f, 0.22f, 0.18f)},
                  {[](float x, float y) { return Box(x, y, 48, 52, 24, 22, 6); }, Color(0.9f, 0.9f, 0.92f)},
                  {[](float x, float y) { return Box(x, y, 48, 54, 17, 5, 2); }, Color(0.35f, 0.8f, 1.f)},
                  {[](float x, float y) { return Box(x, y, 62, 80, 1.5f, 8, 1); }, Color(0.9f, 0.9f, 0.92f)},
                  {[](float x, float y) { return Circle(x, y, 62, 88, 3); }, Color(0.82f, 0.55f, 0.18f)},
              });
    return sprite;
}

engine::SpritePtr BigBossPicture() {
    // The horns come before the head so that it covers their bases: they start at y 66 and the
    // head reaches up to 74.
    static const engine::SpritePtr sprite = Paint(
        "BigBossPicture",
        {
            {[](float x, float y) { return Circle(x, y, 48, 48, 46); }, Color(0.3f, 0.08f, 0.1f)},
            {[](float x, float y) { return Box(x, y, 48, 22, 32, 12, 4); }, Color(0.3f, 0.12f, 0.38f)},
            {[](float x, float y) { return Horn(x, y, 30, 66, 20, 90, 12); }, Color(1.f, 0.15f, 0.1f)},
            {[](float x, float y) { return Horn(x, y, 66, 66, 76, 90, 12); }, Color(1.f, 0.15f, 0.1f)},
            {[](float x, float y) { return Box(x, y, 48, 52, 25, 22, 5); }, Color(0.2f, 0.1f, 0.26f)},
            {[](float x, float y) { return Box(x, y, 48, 72, 27, 3, 1); }, Color(0.55f, 0.5f, 0.58f)},
            {[](float x, float y) { return Circle(x, y, 39, 54, 5); }, Color(1.f, 0.2f, 0.1f)},
            {[](float x, float y) { return Circle(x, y, 57, 54, 5); }, Color(1.f, 0.2f, 0.1f)},
            {[](float x, float y) { return Box(x, y, 48, 40, 12, 2.5f, 1); }, Color(0.55f, 0.5f, 0.58f)},
        });
    return sprite;
}

}  // namespace content::duel
