#pragma once
// RGBA8 pixels kept in memory; the renderer uploads them and re-uploads when the version changes.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/math.h"

namespace engine {

class Texture2D {
public:
    Texture2D(int width, int height, std::string name = {});

    int width() const { return width_; }
    int height() const { return height_; }
    const std::string& name() const { return name_; }
    // Bumped by every write; the renderer compares it to its uploaded copy.
    uint64_t version() const { return version_; }
    const std::vector<uint8_t>& pixels() const { return pixels_; }  // rows bottom to top, 4 bytes a pixel

    Color GetPixel(int x, int y) const;  // clamped to the edges
    void SetPixel(int x, int y, const Color& c);  // ignored outside
    void Fill(const Color& c);
    // Copies a block of RGBA8 rows (bottom to top) at (x, y); parts outside are clipped.
    void Blit(int x, int y, int w, int h, const uint8_t* rgba);
    void Touch() { ++version_; }
    // Bilinear filtering in the renderer (false = nearest, for pixel-exact sprites).
    bool filterLinear = true;

private:
    int width_, height_;
    std::string name_;
    std::vector<uint8_t> pixels_;
    uint64_t version_ = 1;
};

using TexturePtr = std::shared_ptr<Texture2D>;

}  // namespace engine
