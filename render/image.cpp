/*
 * Gives bounds-checked pixel reads and PNG output for tightly packed RGBA8 images.
 */
#include "render/image.h"
// Static so the implementation can never clash with another library's copy of stb.
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

namespace render {

Image::Pixel Image::At(int x, int y) const {
    if (empty() || x < 0 || y < 0 || x >= width || y >= height) return {0, 0, 0, 0};
    // Four bytes a pixel, rows without padding: in an image 4 wide, pixel (1, 2) starts at byte (2
    // * 4 + 1) * 4 = 36. Widening y first keeps the product from overflowing int.
    const uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

bool WritePng(const std::filesystem::path& path, const Image& image, std::string* error) {
    if (image.empty()) {
        if (error) *error = "there is no frame to write";
        return false;
    }
    const int ok = stbi_write_png(path.string().c_str(), image.width, image.height, 4, image.rgba.data(),
                                  image.width * 4);
    // stb returns 0 on failure without a reason, so the message can only name the path.
    if (!ok) {
        if (error) *error = "cannot write " + path.string();
        return false;
    }
    return true;
}

}  // namespace render
