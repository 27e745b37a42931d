/*
 * Checks how a text label is laid out and drawn: how many characters and lines are visible, where
 * the glyphs land for an alignment, which size best fit picks, and what mesh and atlas come out.
 * The tests change fields on one label and read the results at once, without stepping a frame, so
 * each read has to reflect the latest fields. Most numbers rest on the default font at size 20,
 * and the last test swaps that font's path for one that does not exist.
 */
#include "engine/ui/text.h"

#include <gtest/gtest.h>

#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_factory.h"
#include "tests/support/harness.h"

using namespace engine;

namespace {

Text* MakeText(Vector2 size, const std::string& s) {
    Canvas* canvas = UIFactory::CreateCanvas("canvas");
    Text* text = UIFactory::CreateText("label", canvas->transform(), s);
    static_cast<RectTransform*>(text->transform())->SetSizeDelta(size);
    text->fontSize = 20;
    return text;
}

// The bounds start inside out so that the first quad sets both corners. Without any quads the
// result stays inverted, so the text needs at least one visible glyph.
Rect QuadBounds(const TextGenerator& g) {
    Vector2 lo(1e9f, 1e9f), hi(-1e9f, -1e9f);
    for (const GlyphQuad& q : g.quads()) {
        lo = Vector2::Min(lo, q.min);
        hi = Vector2::Max(hi, q.max);
    }
    return Rect::MinMaxRect(lo.x, lo.y, hi.x, hi.y);
}

// The default font path is shared by all tests in the process, so it is put back when the scope
// ends.
struct DefaultFontGuard {
    std::string path = Font::DefaultPath();
    ~DefaultFontGuard() { Font::SetDefaultPath(path); }
};

}  // namespace

TEST(Text, CharacterCountCountsTheCharactersOfTheVisibleLines) {
    test::Harness h;
    h.LoadScene([] {});
    Text* text = MakeText({400, 100}, "");
    // Stops the test here, since none of the counts below mean anything without a font.
    ASSERT_NE(text->activeFont(), nullptr) << "the default font must be installed";
    struct Case {
        const char* text;
        Vector2 size;
        int characters;
        int lines;
    };
    // A line break is not counted, which makes "AB\nCD" four characters, and an empty text still
    // has one line. The 18 are 15 letters and 3 blanks. At a height of 30 only "one" and the blank
    // after it remain, which gives 4.
    const Case cases[] = {
        {"12345", {400, 100}, 5, 1},
        {"AB CD", {400, 100}, 5, 1},
        {"AB\nCD", {400, 100}, 4, 2},
        {"", {400, 100}, 0, 1},
        {"one two three four", {60, 400}, 18, 4},  // wrapped at the words; blanks count
        {"one two three four", {60, 30}, 4, 1},    // only the first line fits the height
        {"caf\xC3\xA9", {400, 100}, 4, 1},         // UTF-8: four characters
    };
    auto* rt = static_cast<RectTransform*>(text->transform());
    for (const Case& c : cases) {
        text->text = c.text;
        rt->SetSizeDelta(c.size);
        SCOPED_TRACE(c.text);
        EXPECT_EQ(text->characterCount(), c.characters);
        EXPECT_EQ(text->cachedTextGenerator().lineCount(), c.lines);
    }
    // Overflow settings lift the limits.
    text->text = "one two three four";
    // The label is still 60 x 30 from the table, so lifting the height limit brings back all the
    // wrapped lines. Lifting the width limit next removes the wrapping itself.
    text->verticalOverflow = VerticalWrapMode::Overflow;
    EXPECT_EQ(text->characterCount(), 18);
    text->horizontalOverflow = HorizontalWrapMode::Overflow;
    EXPECT_EQ(text->cachedTextGenerator().lineCount(), 1);
}

TEST(Text, AlignmentBestFitAndMeshFromTheAtlas) {
    test::Harness h;
    h.LoadScene([] {});
    Text* text = MakeText({300, 200}, "Hello");
    const Rect rect = static_cast<RectTransform*>(text->transform())->rect();

    text->alignment = TextAnchor::UpperLeft;
    Rect b = QuadBounds(text->cachedTextGenerator());
    EXPECT_NEAR(b.xMin(), rect.xMin(), 3);
    // Glyph quads do not fill the full line height, so the vertical tolerance is wider than the
    // horizontal one.
    EXPECT_NEAR(b.yMax(), rect.yMax(), 8);
    text->alignment = TextAnchor::MiddleCenter;
    b = QuadBounds(text->cachedTextGenerator());
    EXPECT_NEAR(b.center().x, rect.center().x, 2);
    EXPECT_NEAR(b.center().y, rect.center().y, 6);
    text->alignment = TextAnchor::LowerRight;
    b = QuadBounds(text->cachedTextGenerator());
    EXPECT_NEAR(b.xMax(), rect.xMax(), 3);
    EXPECT_LT(b.yMin(), rect.yMin() + 8);

    std::vector<UIVertex> vertices;
    std::vector<uint32_t> indices;
    text->PopulateMesh(vertices, indices);
    // Each of the five glyphs is a quad of four vertices and two triangles.
    EXPECT_EQ(vertices.size(), 5u * 4u);
    EXPECT_EQ(indices.size(), 5u * 6u);
    ASSERT_NE(text->mainTexture(), nullptr);
    // The uvs point at rasterised coverage.
    const Vector2 uv = (vertices[0].uv + vertices[2].uv) * 0.5f;
    // Vertices 0 and 2 are opposite corners, so their average is the middle of the first glyph.
    // Multiplying by the atlas size turns it into a pixel position.
    const TexturePtr atlas = text->mainTexture();
    EXPECT_GT(
        atlas->GetPixel(static_cast<int>(uv.x * atlas->width()), static_cast<int>(uv.y * atlas->height())).a,
        0.f);

    // Best fit shrinks a long text into the rectangle and grows a short one up to the maximum.
    text->resizeTextForBestFit = true;
    text->resizeTextMinSize = 8;
    text->resizeTextMaxSize = 60;
    text->text = "a long sentence that will not fit in one line at the largest size";
    const float shrunk = text->cachedTextGenerator().fontSizeUsed();
    EXPECT_GE(shrunk, 8);
    EXPECT_LT(shrunk, 60);
    // The blanks where lines wrap are counted too.
    EXPECT_EQ(text->characterCount(), 65);  // everything visible
    text->text = "Hi";
    EXPECT_EQ(text->cachedTextGenerator().fontSizeUsed(), 60);
}

TEST(Text, MissingFontLogsOnceAndDrawsNothing) {
    test::Harness h;
    DefaultFontGuard guard;
    h.LoadScene([] {});
    // The path is changed before the label exists, so no lookup for this label can find the real
    // font.
    Font::SetDefaultPath("/no/such/font.ttf");
    Text* text = MakeText({300, 200}, "Hello");
    std::vector<UIVertex> vertices;
    std::vector<uint32_t> indices;
    text->PopulateMesh(vertices, indices);
    // The second call is deliberate: it fails in the same way but must not log the error again.
    text->PopulateMesh(vertices, indices);
    EXPECT_TRUE(vertices.empty());
    EXPECT_EQ(text->characterCount(), 0);
    EXPECT_EQ(text->mainTexture(), nullptr);
    int errors = 0;
    for (const LogLine& line : Debug::Lines())
        if (line.text.find("/no/such/font.ttf") != std::string::npos) ++errors;
    EXPECT_EQ(errors, 1);
    // This file exists, so loading gets as far as its contents and fails there, not on a missing
    // path.
    EXPECT_EQ(Font::Load(ARENA_SOURCE_DIR "/CMakeLists.txt"), nullptr);  // not a font
    EXPECT_TRUE(h.LogContains("is not a TrueType font"));
}
