#pragma once
// An RGBA8 picture read back from a frame, rows top to bottom (the order image files use).
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace render {

struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;

    bool empty() const {
        return width <= 0 || height <= 0 || rgba.size() < static_cast<size_t>(width) * height * 4;
    }
    // Pixel (x, y) with y counted from the top; out-of-range reads give transparent black.
    struct Pixel {
        uint8_t r, g, b, a;
    };
    Pixel At(int x, int y) const;
};

// Writes image as a PNG file; false with a reason in *error when it cannot.
bool WritePng(const std::filesystem::path& path, const Image& image, std::string* error);

}  // namespace render
