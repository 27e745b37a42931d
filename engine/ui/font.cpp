/*
 * Loads a TrueType file through stb_truetype, scales its metrics and rasterises glyphs on demand
 * into a shared atlas texture. GetGlyph looks in the cache first, then finds room with Place,
 * enlarges the atlas with Grow, or starts again with ResetAtlas. The last two raise the
 * generation, which tells holders of earlier glyph positions to rebuild. One process-wide state
 * keeps the default font.
 */
#include "engine/ui/font.h"

#include <stb/stb_truetype.h>

#include <algorithm>
#include <fstream>
#include <iterator>

#include "engine/core/debug.h"

namespace engine {
namespace {

// Doubling from start to maximum gives atlas sides of 512, 1024 and 2048.
constexpr int kStartAtlasSize = 512;
constexpr int kMaxAtlasSize = 2048;
// Empty pixels to the right of and above each glyph, so filtered sampling does not pick up its
// neighbour.
constexpr int kPadding = 1;

struct DefaultFontState {
    std::string path = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    FontPtr font;
    bool failed = false;  // loading `path` failed already (logged once)
};

DefaultFontState& DefaultState() {
    static DefaultFontState state;
    return state;
}

}  // namespace

struct Font::Impl {
    // The stbtt_fontinfo points into these bytes instead of copying them, so they must stay
    // unchanged for as long as the font lives.
    std::vector<unsigned char> data;
    stbtt_fontinfo info{};
    int ascent = 0, descent = 0, lineGap = 0;  // font units
};

Font::Font() : impl_(std::make_unique<Impl>()) {}
// Defined here because unique_ptr needs the complete Impl to destroy it.
Font::~Font() = default;

FontPtr Font::Load(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Debug::LogErrorf("Font: cannot open '{}'; texts using it draw nothing", path);
        return nullptr;
    }
    std::vector<unsigned char> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const int offset = data.empty() ? -1 : stbtt_GetFontOffsetForIndex(data.data(), 0);
    // The constructor is private, which rules out make_shared.
    FontPtr font(new Font());
    // Moved into place before stbtt_InitFont, so the pointer it stores refers to the buffer the
    // font keeps.
    font->impl_->data = std::move(data);
    if (offset < 0 || !stbtt_InitFont(&font->impl_->info, font->impl_->data.data(), offset)) {
        Debug::LogErrorf("Font: '{}' is not a TrueType font; texts using it draw nothing", path);
        return nullptr;
    }
    stbtt_GetFontVMetrics(&font->impl_->info, &font->impl_->ascent, &font->impl_->descent,
                          &font->impl_->lineGap);
    // Set before ResetAtlas, which puts the path into the texture's name.
    font->path_ = path;
    font->ResetAtlas(kStartAtlasSize, kStartAtlasSize);
    return font;
}

FontPtr Font::Default() {
    DefaultFontState& s = DefaultState();
    // A remembered failure returns null at once instead of opening the file on every call.
    if (s.font || s.failed) return s.font;
    s.font = Load(s.path);
    s.failed = !s.font;
    return s.font;
}

void Font::SetDefaultPath(std::string path) {
    DefaultFontState& s = DefaultState();
    // Setting the same path again keeps the loaded font, and also a recorded failure. After a real
    // change, holders of the old font keep it alive through their own pointers.
    if (path == s.path) return;
    s.path = std::move(path);
    s.font = nullptr;
    s.failed = false;
}

std::string Font::DefaultPath() {
    return DefaultState().path;
}

float Font::Ascent(float size) const {
    // Converts font units to the requested em: with 2048 units per em, an ascent of 1900 at size
    // 16 becomes about 14.8.
    return impl_->ascent * stbtt_ScaleForMappingEmToPixels(&impl_->info, size);
}
float Font::Descent(float size) const {
    return impl_->descent * stbtt_ScaleForMappingEmToPixels(&impl_->info, size);
}
float Font::LineGap(float size) const {
    return impl_->lineGap * stbtt_ScaleForMappingEmToPixels(&impl_->info, size);
}

float Font::Advance(uint32_t codepoint, float size) const {
    int advance = 0, bearing = 0;
    stbtt_GetCodepointHMetrics(&impl_->info, static_cast<int>(codepoint), &advance, &bearing);
    return advance * stbtt_ScaleForMappingEmToPixels(&impl_->info, size);
}

float Font::Kerning(uint32_t left, uint32_t right, float size) const {
    const int k =
        stbtt_GetCodepointKernAdvance(&impl_->info, static_cast<int>(left), static_cast<int>(right));
    return k * stbtt_ScaleForMappingEmToPixels(&impl_->info, size);
}

void Font::ResetAtlas(int width, int height) {
    // Makes a new texture instead of wiping the old one, so anyone still holding that keeps its
    // pixels.
    atlas_ = std::make_shared<Texture2D>(width, height, "font atlas " + path_);
    atlas_->Fill(Color(1, 1, 1, 0));
    glyphs_.clear();
    shelfX_ = shelfY_ = shelfHeight_ = 0;
    ++generation_;
}

void Font::Grow() {
    // Doubling keeps every glyph at its pixel position; only uvs change (the generation tells meshes).
    const TexturePtr old = atlas_;
    auto bigger = std::make_shared<Texture2D>(old->width() * 2, old->height() * 2, old->name());
    bigger->Fill(Color(1, 1, 1, 0));
    bigger->Blit(0, 0, old->width(), old->height(), old->pixels().data());
    atlas_ = bigger;
    ++generation_;
}

// Packs glyphs left to right on shelves stacked upward, each as tall as its tallest glyph. In a
// 512-wide atlas with shelfX_ at 500, a 20-pixel glyph needs 21, so it opens a new shelf. False
// means no room; the shelf position carries over to a retry after Grow.
bool Font::Place(int w, int h, int& x, int& y) {
    const int pw = w + kPadding, ph = h + kPadding;
    if (pw > atlas_->width() || ph > atlas_->height()) return false;
    if (shelfX_ + pw > atlas_->width()) {
        shelfY_ += shelfHeight_;
        shelfX_ = 0;
        shelfHeight_ = 0;
    }
    if (shelfY_ + ph > atlas_->height()) return false;
    x = shelfX_;
    y = shelfY_;
    shelfX_ += pw;
    shelfHeight_ = std::max(shelfHeight_, ph);
    return true;
}

GlyphInfo Font::GetGlyph(uint32_t codepoint, int pixelSize) {
    pixelSize = std::clamp(pixelSize, 1, 512);
    // Size in the upper 32 bits and codepoint in the lower, so each pair has its own key.
    const uint64_t key = (static_cast<uint64_t>(pixelSize) << 32) | codepoint;
    if (auto it = glyphs_.find(key); it != glyphs_.end()) return it->second;

    const float scale = stbtt_ScaleForMappingEmToPixels(&impl_->info, static_cast<float>(pixelSize));
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    stbtt_GetCodepointBitmapBox(&impl_->info, static_cast<int>(codepoint), scale, scale, &x0, &y0, &x1, &y1);
    GlyphInfo g;
    g.width = std::max(0, x1 - x0);
    g.height = std::max(0, y1 - y0);
    g.offsetX = x0;
    // stb_truetype measures y downward from the baseline: a top edge at -12 becomes 12 above it.
    g.offsetY = -y0;
    if (g.width > 0 && g.height > 0) {
        int ax = 0, ay = 0;
        bool placed = Place(g.width, g.height, ax, ay);
        while (!placed && atlas_->width() < kMaxAtlasSize) {
            Grow();
            placed = Place(g.width, g.height, ax, ay);
        }
        if (!placed) {
            Debug::LogWarningf("Font '{}': glyph atlas full at {}x{}; starting a new one", path_,
                               atlas_->width(), atlas_->height());
            // Empties the glyph cache too, so it has to happen before this glyph is stored.
            // Positions handed out earlier no longer apply.
            ResetAtlas(kStartAtlasSize, kStartAtlasSize);
            placed = Place(g.width, g.height, ax, ay);
        }
        if (!placed) g.width = g.height = 0;  // larger than any atlas: drawn blank
        if (g.width > 0) {
            std::vector<unsigned char> coverage(static_cast<size_t>(g.width) * g.height);
            stbtt_MakeCodepointBitmap(&impl_->info, coverage.data(), g.width, g.height, g.width, scale, scale,
                                      static_cast<int>(codepoint));
            // The atlas stores rows bottom to top; the rasteriser writes them top to bottom.
            std::vector<uint8_t> rgba(coverage.size() * 4);
            for (int row = 0; row < g.height; ++row) {
                // For a height of 3, atlas rows 0, 1, 2 read coverage rows 2, 1, 0.
                const unsigned char* src = &coverage[static_cast<size_t>(g.height - 1 - row) * g.width];
                uint8_t* dst = &rgba[static_cast<size_t>(row) * g.width * 4];
                for (int col = 0; col < g.width; ++col) {
                    dst[col * 4 + 0] = 255;
                    dst[col * 4 + 1] = 255;
                    dst[col * 4 + 2] = 255;
                    dst[col * 4 + 3] = src[col];
                }
            }
            atlas_->Blit(ax, ay, g.width, g.height, rgba.data());
            g.atlasX = ax;
            g.atlasY = ay;
        }
    }
    // Blank glyphs are cached as well, so a space is measured only once per size until a reset.
    glyphs_.emplace(key, g);
    return g;
}

}  // namespace engine
