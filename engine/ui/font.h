#pragma once
// A TrueType font and its glyph atlas. Glyphs are rasterised on first use at integer pixel sizes into one
// RGBA texture (white, coverage in alpha) that grows when full; meshes built from it check atlasGeneration().
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render_state/texture2d.h"

namespace engine {

struct GlyphInfo {
    int width = 0, height = 0;   // bitmap size in pixels (0 for blanks such as spaces)
    int offsetX = 0;             // bitmap left edge from the pen, pixels
    int offsetY = 0;             // bitmap top edge above the baseline, pixels
    int atlasX = 0, atlasY = 0;  // lower-left corner of the bitmap in the atlas
};

class Font {
public:
    // Loads a .ttf file; null (with a logged error) when it is missing or not a font.
    static std::shared_ptr<Font> Load(const std::string& path);
    // The font at the default path, loaded once; null (error logged once per path) when it cannot be loaded.
    static std::shared_ptr<Font> Default();
    // Replaces the default font path (the next Default() loads it).
    static void SetDefaultPath(std::string path);
    static std::string DefaultPath();

    ~Font();
    const std::string& path() const { return path_; }

    // Metrics for an em of `size` units (the font size).
    float Ascent(float size) const;
    float Descent(float size) const;  // negative: below the baseline
    float LineGap(float size) const;
    float Advance(uint32_t codepoint, float size) const;
    float Kerning(uint32_t left, uint32_t right, float size) const;

    // The glyph at a pixel size (1..512), rasterised into the atlas on first use.
    GlyphInfo GetGlyph(uint32_t codepoint, int pixelSize);
    TexturePtr texture() const { return atlas_; }
    // Changes whenever atlas positions or the texture itself change.
    uint64_t atlasGeneration() const { return generation_; }

private:
    Font();
    bool Place(int w, int h, int& x, int& y);
    void Grow();
    void ResetAtlas(int width, int height);

    struct Impl;
    std::unique_ptr<Impl> impl_;
    std::string path_;
    std::unordered_map<uint64_t, GlyphInfo> glyphs_;
    TexturePtr atlas_;
    int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;
    uint64_t generation_ = 1;
};

using FontPtr = std::shared_ptr<Font>;

}  // namespace engine
