/*
 * Lays out UTF-8 text in a rectangle and produces one textured quad for each glyph that has a
 * bitmap. The text is decoded to code points, broken into lines, cut or resized to fit, and then
 * placed line by line from the top. Layout works in canvas units, while glyphs are rasterised at a
 * whole pixel size and scaled back. Preferred sizes use the same line breaking and measuring but
 * never touch the atlas texture coordinates.
 */
#include "engine/ui/text_generator.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {
namespace {

struct Line {
    std::vector<uint32_t> chars;  // as placed, trailing blanks included
    float width = 0;              // without trailing blanks
};

bool IsBlank(uint32_t c) {
    return c == ' ' || c == '\t';
}

// Width of chars[0..n) with kerning, ignoring trailing blanks.
float MeasureLine(const Font& font, const std::vector<uint32_t>& chars, float size) {
    size_t n = chars.size();
    while (n > 0 && IsBlank(chars[n - 1])) --n;
    float w = 0;
    for (size_t i = 0; i < n; ++i) {
        w += font.Advance(chars[i], size);
        // Kerning counts only between characters that remain after trimming, so a trailing blank
        // cannot shift centred or right-aligned text.
        if (i + 1 < n) w += font.Kerning(chars[i], chars[i + 1], size);
    }
    return w;
}

// Greedy line breaking. With 10 units per character and maxWidth 50, "aaa bbb" overflows at the
// second b: the first b moves down, leaving a line of "aaa " with width 30 and then "bbb".
std::vector<Line> BreakLines(const Font& font, const std::vector<uint32_t>& text, float size,
                             float maxWidth) {
    std::vector<Line> lines;
    Line current;
    float pen = 0;
    size_t lastBreak = 0;  // index in current.chars just after the last blank, 0 = none
    auto finish = [&] {
        current.width = MeasureLine(font, current.chars, size);
        lines.push_back(std::move(current));
        current = Line{};
        pen = 0;
        lastBreak = 0;
    };
    for (size_t i = 0; i < text.size(); ++i) {
        const uint32_t c = text[i];
        // Skipped so that a CR LF pair breaks the line once.
        if (c == '\r') continue;
        if (c == '\n') {
            finish();
            continue;
        }
        const float advance = font.Advance(c, size);
        // Blanks may hang over the edge because they are not counted in the width. An empty line
        // accepts any character, so even a maxWidth of 0 makes progress with one character per
        // line.
        const bool overflows = !IsBlank(c) && !current.chars.empty() && pen + advance > maxWidth + 1e-3f;
        if (overflows) {
            if (lastBreak > 0) {
                // Move the word after the last blank to a new line.
                std::vector<uint32_t> word(current.chars.begin() + static_cast<long>(lastBreak),
                                           current.chars.end());
                current.chars.resize(lastBreak);
                finish();
                current.chars = word;
                // finish() reset pen, so the moved word has to be counted again.
                for (uint32_t w : word) pen += font.Advance(w, size);
            } else {
                finish();  // a word wider than the line breaks between characters
            }
        }
        current.chars.push_back(c);
        pen += advance;
        if (IsBlank(c)) lastBreak = current.chars.size();
    }
    // Also runs for empty text, which therefore has one empty line and the height of one line.
    finish();
    return lines;
}

struct Layout {
    std::vector<Line> lines;  // visible lines
    float size = 0;
    float ascent = 0, descent = 0, lineHeight = 0;
    bool fits = true;  // every line fitted (no truncation, no overflow of a best-fit rectangle)
};

Layout LayoutAt(const Font& font, const std::vector<uint32_t>& text, float size,
                const TextGenerationSettings& s) {
    Layout l;
    l.size = size;
    l.ascent = font.Ascent(size);
    l.descent = font.Descent(size);
    l.lineHeight = (l.ascent - l.descent + font.LineGap(size)) * s.lineSpacing;
    // With infinite width only line feeds break lines.
    const float maxWidth = s.wrap ? std::max(0.f, s.rect.width) : std::numeric_limits<float>::infinity();
    l.lines = BreakLines(font, text, size, maxWidth);
    if (!s.wrap && s.bestFit) {
        for (const Line& line : l.lines)
            if (line.width > s.rect.width + 1e-3f) l.fits = false;
    }
    if (s.truncateVertical || s.bestFit) {
        size_t fitting = 0;
        for (size_t i = 0; i < l.lines.size(); ++i) {
            // The first line needs only ascent minus descent; later ones add a full step each.
            // With ascent 8, descent -2, step 12 and height 35, the bottoms are 10, 22, 34 and 46,
            // so three lines fit.
            const float bottom = (l.ascent - l.descent) + static_cast<float>(i) * std::abs(l.lineHeight);
            if (bottom > s.rect.height + 0.01f) break;
            fitting = i + 1;
        }
        if (fitting < l.lines.size()) {
            l.fits = false;
            // Best fit alone only reports the excess; the lines are removed just when truncation
            // is asked for.
            if (s.truncateVertical) l.lines.resize(fitting);
        }
    }
    return l;
}

// Binary search over whole sizes, relying on larger text not fitting where smaller text fails.
// best always belongs to the size in lo.
Layout ChooseLayout(const Font& font, const std::vector<uint32_t>& text, const TextGenerationSettings& s) {
    if (!s.bestFit) return LayoutAt(font, text, std::max(0.f, s.fontSize), s);
    // Copes with swapped or non-positive limits: a minimum of 50 and maximum of 40 gives 40 for
    // both.
    int lo = std::max(1, std::min(s.minSize, s.maxSize));
    int hi = std::max(lo, s.maxSize);
    Layout best = LayoutAt(font, text, static_cast<float>(lo), s);
    // Even the smallest size is too big, so it is used as it is, possibly truncated.
    if (!best.fits) return best;
    while (lo < hi) {  // largest size that fits
        // Rounding up guarantees progress: for 10 and 11 it tries 11, while rounding down would
        // try 10 forever.
        const int mid = (lo + hi + 1) / 2;
        Layout candidate = LayoutAt(font, text, static_cast<float>(mid), s);
        if (candidate.fits) {
            lo = mid;
            best = std::move(candidate);
        } else {
            hi = mid - 1;
        }
    }
    return best;
}

// Anchors are numbered row by row, three to a row. Value 5 gives column 2 and row 1, which
// Populate places at the right edge, vertically centred.
int Column(TextAnchor a) {
    return static_cast<int>(a) % 3;
}
int Row(TextAnchor a) {
    return static_cast<int>(a) / 3;
}

}  // namespace

std::vector<uint32_t> DecodeUtf8(const std::string& text) {
    std::vector<uint32_t> out;
    out.reserve(text.size());
    const size_t n = text.size();
    for (size_t i = 0; i < n;) {
        const auto b = static_cast<unsigned char>(text[i]);
        int extra = 0;
        uint32_t cp = b;
        // The high bits of the first byte tell how many bytes follow, and its low bits start the
        // code point. Bytes C3 A9 give 3, then (3 << 6) | 0x29 = 0xE9.
        if (b >= 0x80) {
            if ((b & 0xE0) == 0xC0) {
                extra = 1;
                cp = b & 0x1F;
            } else if ((b & 0xF0) == 0xE0) {
                extra = 2;
                cp = b & 0x0F;
            } else if ((b & 0xF8) == 0xF0) {
                extra = 3;
                cp = b & 0x07;
            } else {
                extra = -1;
            }
        }
        // The length is checked first so that a sequence cut off by the end of the string is never
        // read past it.
        bool ok = extra >= 0 && i + static_cast<size_t>(extra) < n;
        for (int k = 1; ok && k <= extra; ++k) {
            const auto cont = static_cast<unsigned char>(text[i + k]);
            ok = (cont & 0xC0) == 0x80;
            cp = (cp << 6) | (cont & 0x3F);
        }
        // Only one byte is skipped after a bad sequence, so a valid character right behind it is
        // still decoded.
        if (!ok) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        out.push_back(cp);
        i += static_cast<size_t>(extra) + 1;
    }
    return out;
}

bool TextGenerator::Populate(const std::string& text, const TextGenerationSettings& s) {
    // Cleared before the font check, so a failed call leaves no quads of an earlier text.
    quads_.clear();
    characterCount_ = 0;
    lineCount_ = 0;
    fontSizeUsed_ = 0;
    extents_ = Vector2(0, 0);
    if (!s.font) return false;
    Font& font = *s.font;
    const std::vector<uint32_t> chars = DecodeUtf8(text);
    const Layout layout = ChooseLayout(font, chars, s);
    fontSizeUsed_ = layout.size;
    lineCount_ = static_cast<int>(layout.lines.size());
    if (layout.lines.empty() || layout.size <= 0) return true;

    float widest = 0;
    for (const Line& line : layout.lines) {
        widest = std::max(widest, line.width);
        characterCount_ += static_cast<int>(line.chars.size());
    }
    const float blockHeight = (layout.ascent - layout.descent) + (lineCount_ - 1) * layout.lineHeight;
    extents_ = Vector2(widest, blockHeight);
    // y grows upwards, so top is the upper edge of the block and lines go down from it. Row 0
    // keeps this value.
    float top = s.rect.yMax();
    if (Row(s.alignment) == 1) top = s.rect.center().y + blockHeight * 0.5f;
    if (Row(s.alignment) == 2) top = s.rect.yMin() + blockHeight;

    const float density = std::max(1e-3f, s.pixelsPerUnit);
    // A size of 14 at density 1.5 is rasterised at 21 pixels, and each pixel then covers 14 / 21
    // of a unit. At the 256 limit the bitmaps are stretched, but the layout keeps its size.
    const int pixelSize = std::clamp(static_cast<int>(std::lround(layout.size * density)), 1, 256);
    const float unitsPerPixel = layout.size / static_cast<float>(pixelSize);
    // Rasterising may grow or restart the atlas; positions are only valid for the final generation, so lay
    // the quads out again if it changed underneath.
    for (int attempt = 0; attempt < 2; ++attempt) {
        quads_.clear();
        const uint64_t generationBefore = font.atlasGeneration();
        for (int li = 0; li < lineCount_; ++li) {
            const Line& line = layout.lines[li];
            float pen = s.rect.xMin();
            if (Column(s.alignment) == 1) pen = s.rect.center().x - line.width * 0.5f;
            if (Column(s.alignment) == 2) pen = s.rect.xMax() - line.width;
            const float baseline = top - layout.ascent - static_cast<float>(li) * layout.lineHeight;
            for (size_t i = 0; i < line.chars.size(); ++i) {
                const uint32_t c = line.chars[i];
                const GlyphInfo g = font.GetGlyph(c, pixelSize);
                // Glyphs without a bitmap get no quad but still move the pen.
                if (g.width > 0 && g.height > 0) {
                    GlyphQuad q;
                    // offsetY is the height of the bitmap's top above the baseline, so its bottom
                    // lies g.height pixels lower.
                    q.min = Vector2(pen + g.offsetX * unitsPerPixel,
                                    baseline + (g.offsetY - g.height) * unitsPerPixel);
                    q.max = Vector2(q.min.x + g.width * unitsPerPixel, baseline + g.offsetY * unitsPerPixel);
                    quads_.push_back(q);
                    // Kept in texels for now, since a later glyph may still change the atlas size.
                    quads_.back().uvMin = Vector2(static_cast<float>(g.atlasX), static_cast<float>(g.atlasY));
                    quads_.back().uvMax = Vector2(static_cast<float>(g.atlasX + g.width),
                                                  static_cast<float>(g.atlasY + g.height));
                }
                pen += font.Advance(c, layout.size);
                if (i + 1 < line.chars.size()) pen += font.Kerning(c, line.chars[i + 1], layout.size);
            }
        }
        if (font.atlasGeneration() == generationBefore || attempt == 1) break;
    }
    // Fetched after the last glyph so that the division uses the final dimensions.
    const TexturePtr atlas = font.texture();
    const float w = static_cast<float>(atlas->width()), h = static_cast<float>(atlas->height());
    for (GlyphQuad& q : quads_) {
        q.uvMin = Vector2(q.uvMin.x / w, q.uvMin.y / h);
        q.uvMax = Vector2(q.uvMax.x / w, q.uvMax.y / h);
    }
    atlasGeneration_ = font.atlasGeneration();
    return true;
}

float TextGenerator::PreferredWidth(const std::string& text, const TextGenerationSettings& settings) {
    if (!settings.font) return 0;
    TextGenerationSettings s = settings;
    // With wrapping, truncation and best fit off, the rectangle no longer influences the result.
    s.wrap = false;
    s.truncateVertical = false;
    s.bestFit = false;
    const Layout l = LayoutAt(*s.font, DecodeUtf8(text), std::max(0.f, s.fontSize), s);
    float widest = 0;
    for (const Line& line : l.lines) widest = std::max(widest, line.width);
    return widest;
}

float TextGenerator::PreferredHeight(const std::string& text, const TextGenerationSettings& settings) {
    if (!settings.font) return 0;
    TextGenerationSettings s = settings;
    // Wrapping stays as set, so the height depends on the current rectangle's width.
    s.truncateVertical = false;
    s.bestFit = false;
    const Layout l = LayoutAt(*s.font, DecodeUtf8(text), std::max(0.f, s.fontSize), s);
    if (l.lines.empty()) return 0;
    // n lines are n - 1 steps apart, plus the height of one line.
    return (l.ascent - l.descent) + (static_cast<float>(l.lines.size()) - 1) * l.lineHeight;
}

}  // namespace engine
