#pragma once
// A string drawn in the element's rectangle with a TrueType font: size, alignment, line spacing, wrapping,
// vertical truncation and best fit. A missing font draws nothing (the font logs why).
#include <string>

#include "engine/ui/font.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text_generator.h"

namespace engine {

enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };

class Text : public Graphic {
    ENGINE_COMPONENT(Text)
public:
    Text() { color = Color(50 / 255.f, 50 / 255.f, 50 / 255.f, 1); }

    std::string text;
    FontPtr font;  // null: Font::Default()
    int fontSize = 14;
    float lineSpacing = 1;
    TextAnchor alignment = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    bool resizeTextForBestFit = false;
    int resizeTextMinSize = 10;
    int resizeTextMaxSize = 40;

    // The font in use (the default one when `font` is empty); null when none can be loaded.
    FontPtr activeFont() const;
    // The layout of the current text in the current rectangle (regenerated when anything changed).
    const TextGenerator& cachedTextGenerator() const;
    // Characters generated in the visible lines (spaces included, line breaks not).
    int characterCount() const { return cachedTextGenerator().characterCount(); }

    TexturePtr mainTexture() const override;
    void PopulateMesh(std::vector<UIVertex>& vertices, std::vector<uint32_t>& indices) const override;
    float preferredWidth() const override;
    float preferredHeight() const override;

private:
    TextGenerationSettings Settings() const;

    struct CacheKey {
        std::string text;
        const Font* font = nullptr;
        uint64_t generation = 0;
        float fontSize = 0, lineSpacing = 0, pixelsPerUnit = 0;
        TextAnchor alignment{};
        bool wrap = false, truncate = false, bestFit = false;
        int minSize = 0, maxSize = 0;
        Rect rect;
        bool operator==(const CacheKey&) const = default;
    };
    mutable TextGenerator generator_;
    mutable CacheKey cacheKey_;
    mutable bool cached_ = false;
};

}  // namespace engine
