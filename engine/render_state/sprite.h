#pragma once
// A rectangle of a texture (often a shared atlas), with a pivot, a pixels-per-unit scale and a 9-slice border.
#include <memory>
#include <string>

#include "engine/math/math.h"
#include "engine/render_state/texture2d.h"

namespace engine {

struct Sprite {
    std::string name;
    TexturePtr texture;             // null draws as a plain white quad tinted by the colour
    Rect rect{0, 0, 1, 1};           // in texture pixels
    Vector2 pivot{0.5f, 0.5f};       // normalised within rect
    float pixelsPerUnit = 100;
    Vector4 border{0, 0, 0, 0};      // left, bottom, right, top in pixels (sliced images)

    // UV rectangle (0..1) of rect within the texture.
    Rect uvRect() const {
        if (!texture) return Rect(0, 0, 1, 1);
        return Rect(rect.x / texture->width(), rect.y / texture->height(), rect.width / texture->width(),
                    rect.height / texture->height());
    }
};

using SpritePtr = std::shared_ptr<Sprite>;

}  // namespace engine
