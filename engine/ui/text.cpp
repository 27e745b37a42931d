/*
 * Gathers the component's properties, rectangle and canvas scale into layout settings, and turns
 * the resulting glyph quads into mesh vertices. The layout is kept and redone only when a key
 * built from those inputs differs, so reading it repeatedly is cheap. Preferred sizes bypass that
 * cache and are measured anew on each call.
 */
#include "engine/ui/text.h"

#include "engine/core/component_cast.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace engine {

FontPtr Text::activeFont() const {
    return font ? font : Font::Default();
}

TextGenerationSettings Text::Settings() const {
    TextGenerationSettings s;
    s.font = activeFont();
    s.fontSize = static_cast<float>(fontSize);
    s.lineSpacing = lineSpacing;
    s.alignment = alignment;
    s.wrap = horizontalOverflow == HorizontalWrapMode::Wrap;
    s.truncateVertical = verticalOverflow == VerticalWrapMode::Truncate;
    s.bestFit = resizeTextForBestFit;
    s.minSize = resizeTextMinSize;
    s.maxSize = resizeTextMaxSize;
    if (auto* rt = ComponentCast<const RectTransform>(transform())) s.rect = rt->rect();
    // The root canvas scale lets glyphs be rasterised at screen resolution while the layout stays
    // in canvas units.
    if (const Canvas* c = canvas()) s.pixelsPerUnit = c->rootCanvas()->scaleFactor();
    return s;
}

const TextGenerator& Text::cachedTextGenerator() const {
    const TextGenerationSettings s = Settings();
    // Any input that affects the layout must be part of this key, or changing it would leave old
    // quads in use. The atlas generation belongs here because a changed atlas makes stored texture
    // coordinates invalid.
    CacheKey key{text,        s.font.get(),  s.font ? s.font->atlasGeneration() : 0,
                 s.fontSize,  s.lineSpacing, s.pixelsPerUnit,
                 s.alignment, s.wrap,        s.truncateVertical,
                 s.bestFit,   s.minSize,     s.maxSize,
                 s.rect};
    if (!cached_ || !(key == cacheKey_)) {
        generator_.Populate(text, s);
        // Rasterising may have moved the atlas on; key on the generation the quads were made for.
        key.generation = generator_.atlasGeneration();
        cacheKey_ = key;
        cached_ = true;
    }
    return generator_;
}

TexturePtr Text::mainTexture() const {
    const FontPtr f = activeFont();
    return f ? f->texture() : nullptr;
}

void Text::PopulateMesh(std::vector<UIVertex>& vertices, std::vector<uint32_t>& indices) const {
    if (!activeFont()) return;
    const TextGenerator& g = cachedTextGenerator();
    const Color c = vertexColor();
    for (const GlyphQuad& q : g.quads()) AddQuad(vertices, indices, q.min, q.max, q.uvMin, q.uvMax, c);
}

float Text::preferredWidth() const {
    return TextGenerator::PreferredWidth(text, Settings());
}

float Text::preferredHeight() const {
    return TextGenerator::PreferredHeight(text, Settings());
}

}  // namespace engine
