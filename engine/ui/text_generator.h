#pragma once
// Lays a string out in a rectangle: line breaks, word wrap, vertical truncation, best fit and alignment, and
// turns the visible characters into glyph quads of a font atlas. Headless and deterministic.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/math.h"
#include "engine/ui/font.h"

namespace engine {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

struct TextGenerationSettings {
    FontPtr font;
    float fontSize = 14;
    float lineSpacing = 1;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;              // break lines at the rectangle's width
    bool truncateVertical = true;  // drop lines that do not fit the rectangle's height
    bool bestFit = false;          // choose the largest size in [minSize, maxSize] that fits
    int minSize = 10;
    int maxSize = 40;
    Rect rect;                // the area, in local units
    float pixelsPerUnit = 1;  // screen pixels per local unit (glyphs are rasterised at that density)
};

struct GlyphQuad {
    Vector2 min, max;      // local units
    Vector2 uvMin, uvMax;  // into the font atlas
};

class TextGenerator {
public:
    // Lays text out; false (nothing generated) without a font.
    bool Populate(const std::string& text, const TextGenerationSettings& settings);

    const std::vector<GlyphQuad>& quads() const { return quads_; }
    // Characters placed in the visible lines (spaces included, line breaks not).
    int characterCount() const { return characterCount_; }
    int lineCount() const { return lineCount_; }
    // The size used (the chosen size under best fit).
    float fontSizeUsed() const { return fontSizeUsed_; }
    // Width of the widest visible line and height of the visible block, local units.
    Vector2 extents() const { return extents_; }
    uint64_t atlasGeneration() const { return atlasGeneration_; }

    // Size the text needs without wrapping (width) or wrapped at settings.rect's width (height).
    static float PreferredWidth(const std::string& text, const TextGenerationSettings& settings);
    static float PreferredHeight(const std::string& text, const TextGenerationSettings& settings);

private:
    std::vector<GlyphQuad> quads_;
    int characterCount_ = 0;
    int lineCount_ = 0;
    float fontSizeUsed_ = 0;
    Vector2 extents_;
    uint64_t atlasGeneration_ = 0;
};

// Decodes UTF-8; malformed bytes become U+FFFD.
std::vector<uint32_t> DecodeUtf8(const std::string& text);

}  // namespace engine
