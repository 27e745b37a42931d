/*
 * Draws the rewarded video screen as plain coloured quads in a single screen batch, measured in
 * pixels from the bottom-left. The batch has no depth order of its own, so the dark sheet goes in
 * first and the digits, bar, play sign and close box follow over it. Sizes derive from the
 * screen's width and height, with minimums for the thin parts. CloseBox alone decides where the
 * box lies, so the drawn box and the clickable one agree.
 */
#include "render/frame/video_overlay.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace render {
namespace {

using engine::Color;
using engine::Vector2;
using engine::Vector3;

void AddRect(TriangleBatch& batch, float x0, float y0, float x1, float y1, const Color& color) {
    const Vector3 corners[4] = {{x0, y0, 0}, {x1, y0, 0}, {x1, y1, 0}, {x0, y1, 0}};
    const Vector2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    DrawList::AddQuad(batch, corners, uvs, color);
}

// A bar of length `length` and thickness `thickness` from `from` along a unit direction.
void AddBar(TriangleBatch& batch, Vector2 from, Vector2 direction, float length, float thickness,
            const Color& color) {
    // Half the thickness, at a right angle to the direction: direction (1, 0) with thickness 4
    // gives (0, 2). A direction that is not of unit length would stretch both length and
    // thickness.
    const Vector2 side(-direction.y * thickness * 0.5f, direction.x * thickness * 0.5f);
    const Vector2 to(from.x + direction.x * length, from.y + direction.y * length);
    const Vector3 corners[4] = {{from.x - side.x, from.y - side.y, 0},
                                {to.x - side.x, to.y - side.y, 0},
                                {to.x + side.x, to.y + side.y, 0},
                                {from.x + side.x, from.y + side.y, 0}};
    const Vector2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    DrawList::AddQuad(batch, corners, uvs, color);
}

// Seven-segment digits need no font, so the overlay draws even before any UI text exists.
constexpr unsigned char kSegments[10] = {
    0b0111111, 0b0000110, 0b1011011, 0b1001111, 0b1100110,
    0b1101101, 0b1111101, 0b0000111, 0b1111111, 0b1101111,
};  // bits a (top), b (upper right), c (lower right), d (bottom), e (lower left), f (upper left), g (middle)

// Draws one digit with its bottom-left corner at (x, y). Each set bit adds one rectangle; a 1 has
// only bits 1 and 2, the two right-hand uprights. The rectangles overlap at the corners, which
// would show with a translucent colour.
void AddDigit(TriangleBatch& batch, int digit, float x, float y, float height, const Color& color) {
    const float w = height * 0.55f, t = height * 0.12f, half = height * 0.5f;
    // The clamp keeps the lookup inside the ten-entry table.
    const unsigned char bits = kSegments[std::clamp(digit, 0, 9)];
    auto on = [&](int segment) { return (bits >> segment) & 1; };
    if (on(0)) AddRect(batch, x, y + height - t, x + w, y + height, color);
    if (on(1)) AddRect(batch, x + w - t, y + half, x + w, y + height, color);
    if (on(2)) AddRect(batch, x + w - t, y, x + w, y + half, color);
    if (on(3)) AddRect(batch, x, y, x + w, y + t, color);
    if (on(4)) AddRect(batch, x, y, x + t, y + half, color);
    if (on(5)) AddRect(batch, x, y + half, x + t, y + height, color);
    if (on(6)) AddRect(batch, x, y + half - t * 0.5f, x + w, y + half + t * 0.5f, color);
}

}  // namespace

// The side is 9% of the shorter screen edge but at least 24 pixels, and the gap to the screen's
// edges is 0.4 of the side. At 1920 x 1080 that is a side of 97.2 and a gap of 38.88, putting the
// corner at about (1783.9, 943.9).
engine::Rect VideoOverlay::CloseBox(int width, int height) {
    const float size = std::max(24.f, std::min(width, height) * 0.09f);
    const float margin = size * 0.4f;
    return engine::Rect(width - margin - size, height - margin - size, size, size);
}

void VideoOverlay::Add(DrawList& frame, int width, int height, float remainingSeconds, float totalSeconds) {
    const float w = static_cast<float>(std::max(1, width)), h = static_cast<float>(std::max(1, height));
    TriangleBatch& batch = frame.BatchFor(BatchSpace::Screen, BlendMode::Alpha, nullptr);
    AddRect(batch, 0, 0, w, h, Color(0.02f, 0.02f, 0.05f, 0.94f));

    const Color ink(0.95f, 0.95f, 0.98f, 1);
    const Color dim(0.35f, 0.35f, 0.42f, 1);
    // Rounded up, so 0.2 seconds left still reads 1 and 0 appears only once the time is up. The
    // cap on the next line limits the number to three digits.
    const int seconds = std::max(0, static_cast<int>(std::ceil(remainingSeconds)));
    const std::string digits = std::to_string(std::min(seconds, 999));
    const float digitHeight = std::min(w, h) * 0.22f;
    const float advance = digitHeight * 0.75f;
    // The last digit takes only its own width, without the gap after it. Two digits of height 100
    // measure 2 * 75 - (75 - 55) = 130, which is 55 + 20 + 55, so the number is truly centred.
    const float textWidth = advance * static_cast<float>(digits.size()) - (advance - digitHeight * 0.55f);
    float x = (w - textWidth) * 0.5f;
    const float y = h * 0.5f;
    for (char c : digits) {
        AddDigit(batch, c - '0', x, y, digitHeight, ink);
        x += advance;
    }

    // The bar below the digits runs down with the video.
    const float barWidth = w * 0.6f, barHeight = std::max(4.f, h * 0.012f);
    const float barX = (w - barWidth) * 0.5f, barY = y - digitHeight * 0.45f;
    // 12 of 30 seconds left gives 0.4. The clamp keeps the bar within its background when the
    // remaining time exceeds the total or falls below zero.
    const float fraction = totalSeconds > 0 ? std::clamp(remainingSeconds / totalSeconds, 0.f, 1.f) : 1.f;
    // The full-width background must come first, or it would cover the bright part.
    AddRect(batch, barX, barY, barX + barWidth, barY + barHeight, dim);
    AddRect(batch, barX, barY, barX + barWidth * fraction, barY + barHeight, ink);

    // A play triangle above the digits says "this is a video".
    const float tri = digitHeight * 0.45f;
    // The two right-hand corners are the same point, so AddQuad's first triangle has no area and
    // its second, from corners 0, 2 and 3, is the whole shape.
    const Vector3 play[4] = {{w * 0.5f - tri * 0.4f, y + digitHeight * 1.3f, 0},
                             {w * 0.5f + tri * 0.6f, y + digitHeight * 1.3f + tri * 0.5f, 0},
                             {w * 0.5f + tri * 0.6f, y + digitHeight * 1.3f + tri * 0.5f, 0},
                             {w * 0.5f - tri * 0.4f, y + digitHeight * 1.3f + tri, 0}};
    const Vector2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    DrawList::AddQuad(batch, play, uvs, ink);

    // The close box: an outlined square with a cross.
    const engine::Rect box = CloseBox(width, height);
    const float line = std::max(2.f, box.width * 0.08f);
    AddRect(batch, box.x, box.y, box.x + box.width, box.y + line, ink);
    AddRect(batch, box.x, box.y + box.height - line, box.x + box.width, box.y + box.height, ink);
    AddRect(batch, box.x, box.y, box.x + line, box.y + box.height, ink);
    AddRect(batch, box.x + box.width - line, box.y, box.x + box.width, box.y + box.height, ink);
    // The cross keeps a quarter of the box free on each side; in a box 100 wide each stroke is 50
    // * 1.414, about 70.7 long.
    const float inset = box.width * 0.25f, diagonal = (box.width - 2 * inset) * std::sqrt(2.f);
    // Both components of a unit vector at 45 degrees, as AddBar requires.
    const float r = std::sqrt(0.5f);
    AddBar(batch, {box.x + inset, box.y + inset}, {r, r}, diagonal, line, ink);
    // The second stroke starts at the upper left and runs down to the right.
    AddBar(batch, {box.x + inset, box.y + box.height - inset}, {r, -r}, diagonal, line, ink);
}

}  // namespace render
