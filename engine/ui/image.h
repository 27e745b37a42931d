#pragma once
// A sprite drawn in the element's rectangle: stretched (Simple), nine-sliced by the sprite border (Sliced),
// or partly filled (Filled) horizontally, vertically or radially from a chosen origin.
#include "engine/render_state/sprite.h"
#include "engine/ui/graphic.h"

namespace engine {

class Image : public Graphic {
    ENGINE_COMPONENT(Image)
public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };
    // fillOrigin values per method.
    enum class OriginHorizontal { Left = 0, Right = 1 };
    enum class OriginVertical { Bottom = 0, Top = 1 };
    enum class Origin90 { BottomLeft = 0, TopLeft = 1, TopRight = 2, BottomRight = 3 };
    enum class Origin180 { Bottom = 0, Left = 1, Top = 2, Right = 3 };
    enum class Origin360 { Bottom = 0, Right = 1, Top = 2, Left = 3 };

    SpritePtr sprite;  // null draws a plain rectangle in `color`
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    int fillOrigin = 0;                 // one of the origin enums above, as an int
    bool fillClockwise = true;          // radial fills
    bool fillCenter = true;             // sliced: draw the middle cell
    bool preserveAspect = false;        // simple and filled: keep the sprite's aspect inside the rectangle
    float pixelsPerUnitMultiplier = 1;  // sliced: larger values make the borders thinner

    // Portion shown by a filled image, 0..1 (values outside are clamped).
    float fillAmount() const { return fillAmount_; }
    void SetFillAmount(float amount);

    // Sizes the rectangle to the sprite's pixel size (anchors collapsed to anchorMin).
    void SetNativeSize();

    TexturePtr mainTexture() const override;
    void PopulateMesh(std::vector<UIVertex>& vertices, std::vector<uint32_t>& indices) const override;
    float preferredWidth() const override;
    float preferredHeight() const override;

private:
    // Canvas units per sprite pixel.
    float UnitsPerSpritePixel() const;
    // The rectangle drawn: the element's, narrowed to the sprite's aspect when preserveAspect.
    Rect DrawRect() const;
    void PopulateSliced(const Rect& r, std::vector<UIVertex>& vertices, std::vector<uint32_t>& indices) const;
    void PopulateFilled(const Rect& r, std::vector<UIVertex>& vertices, std::vector<uint32_t>& indices) const;

    float fillAmount_ = 1;
};

}  // namespace engine
