/*
 * Stores pixels as one byte array, four bytes each, row after row, and converts to and from float
 * colours at its edge. Writes bump the version after the bytes change.
 */
#include "engine/render_state/texture2d.h"

#include <algorithm>

namespace engine {
namespace {
// Adding 0.5 rounds to nearest instead of truncating: 0.5 becomes 127.5, then 128.
uint8_t ToByte(float v) { return static_cast<uint8_t>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); }
}  // namespace

// Sizes below 1 become 1, so the clamps in GetPixel have a valid range. pixels_ is sized from the
// already clamped members, which are declared before it.
Texture2D::Texture2D(int width, int height, std::string name)
    : width_(std::max(1, width)), height_(std::max(1, height)), name_(std::move(name)),
      pixels_(static_cast<size_t>(width_) * height_ * 4, 0) {}

Color Texture2D::GetPixel(int x, int y) const {
    x = std::clamp(x, 0, width_ - 1);
    y = std::clamp(y, 0, height_ - 1);
    const uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
    return Color(p[0] / 255.f, p[1] / 255.f, p[2] / 255.f, p[3] / 255.f);
}

void Texture2D::SetPixel(int x, int y, const Color& c) {
    // Returning here leaves the version alone, so an ignored write causes no upload.
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
    p[0] = ToByte(c.r);
    p[1] = ToByte(c.g);
    p[2] = ToByte(c.b);
    p[3] = ToByte(c.a);
    ++version_;
}

void Texture2D::Fill(const Color& c) {
    const uint8_t px[4] = {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
    for (size_t i = 0; i < pixels_.size(); i += 4) std::copy(px, px + 4, &pixels_[i]);
    ++version_;
}

void Texture2D::Blit(int x, int y, int w, int h, const uint8_t* rgba) {
    for (int row = 0; row < h; ++row) {
        int ty = y + row;
        if (ty < 0 || ty >= height_) continue;
        for (int col = 0; col < w; ++col) {
            int tx = x + col;
            if (tx < 0 || tx >= width_) continue;
            // The source offset uses the full width w even when columns are clipped: with x = -2,
            // columns 0 and 1 are skipped and column 2 lands at 0.
            std::copy(rgba + (static_cast<size_t>(row) * w + col) * 4, rgba + (static_cast<size_t>(row) * w + col) * 4 + 4,
                      &pixels_[(static_cast<size_t>(ty) * width_ + tx) * 4]);
        }
    }
    ++version_;
}

}  // namespace engine
