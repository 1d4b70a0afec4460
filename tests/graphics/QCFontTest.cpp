/*
 * Loads small hand-written font descriptions into QCFont and checks what it reads, measures and
 * draws. The fixture gives each test a renderer over a recording device, a 100 x 50 texture and a
 * font loaded from kFont, inside an open frame. Text goes from DrawFormat into the renderer,
 * reaches the device as batches on a flush, and is read back there as quads or raw vertices.
 * Batches pile up in the device until a test clears them, so tests that draw in a loop clear them
 * before each text.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/graphics/QCFont.h"
#include "engine/platform/QCRecordingDevice.h"
#include "engine/platform/QCRenderer.h"
#include "tests/support/QORDrawProbes.h"

namespace {
// Letters of 10 x 10 pixels with an advance of 10 on a 100 x 50 page, lines 20 high; 'V' is
// pulled 2 to the left after 'A', and a pair for the glyph-less '#' is listed too.
const char* const kFont = R"(<font>
  <info face="Test Sans"/>
  <common lineHeight="20" base="16" scaleW="100" scaleH="50"/>
  <chars count="6">
    <char id="65" x="0" y="0" width="10" height="10" xoffset="0" yoffset="0" xadvance="10"/>
    <char id="66" x="10" y="0" width="10" height="10" xoffset="0" yoffset="0" xadvance="10"/>
    <char id="86" x="20" y="0" width="10" height="10" xoffset="0" yoffset="0" xadvance="10"/>
    <char id="87" x="30" y="0" width="10" height="10" xoffset="0" yoffset="0" xadvance="10"/>
    <char id="103" x="40" y="10" width="8" height="14" xoffset="1" yoffset="-3" xadvance="9"/>
    <char id="32" x="0" y="0" width="0" height="0" xoffset="0" yoffset="0" xadvance="5"/>
    <char id="65" x="90" y="40" width="5" height="5" xoffset="0" yoffset="0" xadvance="99"/>
  </chars>
  <kernings count="3">
    <kerning first="65" second="86" amount="-2"/>
    <kerning first="65" second="35" amount="-7"/>
    <kerning first="35" second="66" amount="-7"/>
  </kernings>
</font>)";

using QOR::Test::DrawnQuad;

// The renderer takes over the device, while the fixture keeps a bare pointer to it that is good
// only as long as renderer lives. The font is declared after renderer and document and so is
// destroyed before both.
class Fonts : public testing::Test {
protected:
    void SetUp() override {
        auto owned = std::make_unique<QCRecordingDevice>();
        device = owned.get();
        // A failed ASSERT here makes gtest skip the test body, so the tests use texture and font
        // without checking them again.
        ASSERT_EQ(renderer.InitDevice(0.1f, 0.0f, std::move(owned)), 1);
        texture = renderer.CreateTexture(100, 50);
        ASSERT_TRUE(Load(font, kFont));
        ASSERT_EQ(renderer.BeginFrame(), 1);
        // Drops whatever set-up has sent, so that a test's first batch is batches[0].
        device->batches.clear();
    }
    void TearDown() override { renderer.EndFrame(); }

    // Parses into the one shared document, which afterwards holds the last description parsed. The
    // tests of long texts rely on the default capacity of 600.
    bool Load(QCFont& target, const char* xml, uint32_t capacity = 600) {
        document.reset();
        EXPECT_TRUE(document.load_string(xml));
        return target.LoadFromXml(&document, texture, capacity, "test font");
    }

    // The quads of every batch sent so far.
    std::vector<DrawnQuad> Quads() {
        // Hands over what still waits in the renderer; without it the latest texts would be
        // missing from the device's batches.
        renderer.Flush();
        return QOR::Test::RecordedQuads(*device);
    }

    QCRecordingDevice* device = nullptr;
    QCRenderer renderer;
    QS_TEXTURE* texture = nullptr;
    pugi::xml_document document;
    QCFont font;
};

TEST_F(Fonts, ReadsTheDescription) {
    EXPECT_TRUE(font.loaded);
    EXPECT_EQ(font.face, "Test Sans");
    EXPECT_EQ(font.lineHeight, 20u);
    EXPECT_EQ(font.base, 16u);
    EXPECT_EQ(font.scaleW, 100u);
    EXPECT_EQ(font.scaleH, 50u);
    EXPECT_EQ(font.texture, texture);
    // There are seven char elements but six glyphs: character 65 is described twice and counts
    // once.
    EXPECT_EQ(font.GlyphCount(), 6u);
    EXPECT_EQ(font.colour, 0xFFFFFFFFu);
    EXPECT_EQ(font.alignment, 4);
    EXPECT_EQ(font.state, 0x2432u);

    const QS_GLYPH* g = font.FindGlyph(u'g');
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g, font.Tables()->Find(u'g')) << "the glyph is the font's tables' own";
    EXPECT_EQ(g->width, 8u);
    EXPECT_EQ(g->xoffset, 1);
    EXPECT_EQ(g->yoffset, -3);
    EXPECT_EQ(g->xadvance, 9u);
    // Coordinates are pixels over the page size: 40 / 100 and (40 + 8) / 100 across, 10 / 50 and
    // (10 + 14) / 50 down.
    EXPECT_FLOAT_EQ(g->u0, 0.4f);
    EXPECT_FLOAT_EQ(g->v0, 0.2f);
    EXPECT_FLOAT_EQ(g->u1, 0.48f);
    EXPECT_FLOAT_EQ(g->v1, 0.48f);
    // The first description of 'A' stays.
    EXPECT_EQ(font.FindGlyph(u'A')->xadvance, 10u);
    // "-2" is read as the 32-bit pattern and acts as -2; the pair of the glyph-less '#' adds nothing.
    EXPECT_EQ(font.FindGlyph(u'V')->kerning.at(u'A'), -2);
    EXPECT_EQ(font.FindGlyph(u'#'), nullptr);
    // A pair is kept with its second glyph, under the first character. So 35 before 66 is stored
    // with 'B' although '#' has no glyph, while 65 before 35 has no glyph to be kept with.
    EXPECT_EQ(font.FindGlyph(u'B')->kerning.at(u'#'), -7);
}

// Absent numbers become 0 and an absent face an empty string, and neither fails the load.
TEST_F(Fonts, MissingAttributesReadAsZero) {
    QCFont sparse;
    ASSERT_TRUE(Load(sparse, R"(<font><common lineHeight="12" scaleW="64" scaleH="64"/><chars>
        <char id="65" width="4"/><char/></chars></font>)"));
    EXPECT_EQ(sparse.face, "");
    EXPECT_EQ(sparse.base, 0u);
    const QS_GLYPH* a = sparse.FindGlyph(u'A');
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->height, 0u);
    EXPECT_EQ(a->xadvance, 0u);
    EXPECT_FLOAT_EQ(a->u1, 4.0f / 64.0f);
    // A char without id describes character 0.
    EXPECT_NE(sparse.FindGlyph(u'\0'), nullptr);
}

// Broken descriptions load what makes sense and say what they skipped; none crashes.
TEST_F(Fonts, MalformedDescriptions) {
    // loaded is the expected result of the load, glyphs the number that survives. An absurd page
    // or line height refuses the whole font; a bad char or kerning pair costs only itself.
    struct Case {
        const char* name;
        const char* xml;
        bool loaded;
        size_t glyphs;
    };
    // Several numbers probe a limit. 70000 does not fit in 16 bits, and 55296 is 0xD800, the first
    // surrogate. A y of 4294967295 plus a height of 2 wraps to 1 in 32 bits, which would seem to
    // lie on the page.
    const Case cases[] = {
        {"no elements at all", "<font/>", true, 0},
        {"an absurd page", R"(<font><common lineHeight="20" scaleW="4000000000" scaleH="64"/></font>)", false, 0},
        {"an absurd line height", R"(<font><common lineHeight="-20" scaleW="64" scaleH="64"/></font>)", false, 0},
        {"ids beyond UTF-16 and surrogates",
         R"(<font><common scaleW="64" scaleH="64"/><chars><char id="70000" width="1"/><char id="55296"/>
            <char id="-1"/><char id="66" width="2" height="2" xadvance="3"/></chars></font>)",
         true, 1},
        {"glyphs outside the page",
         R"(<font><common scaleW="64" scaleH="64"/><chars><char id="65" x="60" width="10" height="2"/>
            <char id="66" y="4294967295" width="2" height="2"/><char id="67" width="2" height="2"/></chars></font>)",
         true, 1},
        {"absurd metrics",
         R"(<font><common scaleW="64" scaleH="64"/><chars><char id="65" width="2" xadvance="-5"/>
            <char id="66" xoffset="99999"/><char id="67" yoffset="-2147483648"/><char id="68"/></chars></font>)",
         true, 1},
        {"kerning pairs out of range",
         R"(<font><common scaleW="64" scaleH="64"/><chars><char id="65"/></chars><kernings>
            <kerning first="70000" second="65" amount="-1"/><kerning first="65" second="65" amount="99999"/>
            </kernings></font>)",
         true, 1},
    };
    for (const Case& c : cases) {
        QCFont broken;
        EXPECT_EQ(Load(broken, c.xml), c.loaded) << c.name;
        EXPECT_EQ(broken.GlyphCount(), c.glyphs) << c.name;
        if (broken.loaded) {
            broken.DrawFormat(10, 10, u"ABCD\x4E00");
            // The 3 is the advance of 'B' in the row with the bad ids; the glyphs that survive in
            // the other rows have no advance.
            EXPECT_LE(broken.MeasureLine(u"ABCD"), 3u) << c.name;
        }
    }
    QCFont kerned;
    // Index 6 is the kerning row, so new rows belong after it. Both its pairs have 65 as second
    // character, which has a glyph: they are dropped for the first id and for the amount.
    ASSERT_TRUE(Load(kerned, cases[6].xml));
    EXPECT_TRUE(kerned.FindGlyph(u'A')->kerning.empty());
}

// Here the 100 x 50 texture stands in for the page: 50 / 100 and 25 / 50 give 0.5, 60 / 100 and 30
// / 50 give 0.6.
TEST_F(Fonts, WithoutAPageSizeTheTextureSizeGivesTheCoordinates) {
    QCFont unsized;
    ASSERT_TRUE(Load(unsized, R"(<font><common lineHeight="20"/><chars>
        <char id="65" x="50" y="25" width="10" height="5"/></chars></font>)"));
    const QS_GLYPH* a = unsized.FindGlyph(u'A');
    EXPECT_FLOAT_EQ(a->u0, 0.5f);
    EXPECT_FLOAT_EQ(a->v0, 0.5f);
    EXPECT_FLOAT_EQ(a->u1, 0.6f);
    EXPECT_FLOAT_EQ(a->v1, 0.6f);
}

// Calls LoadFromXml directly, because Load passes both a document and a texture. A font that never
// loaded can still be measured and drawn, with no result.
TEST_F(Fonts, NoDocumentOrNoTextureLoadsNothing) {
    QCFont other;
    EXPECT_FALSE(other.LoadFromXml(nullptr, texture, 10));
    EXPECT_FALSE(other.LoadFromXml(&document, nullptr, 10));
    EXPECT_FALSE(other.loaded);
    EXPECT_EQ(other.MeasureLine(u"AB"), 0u);
    EXPECT_EQ(other.GetOffsetY(u"AB"), 0.0f);
    other.DrawFormat(0, 0, u"AB");
    EXPECT_TRUE(Quads().empty());
}

// A width is the sum of the advances up to the first line break: "AB g" is 10 + 10 + 5 + 9 = 34.
// "AV" stays 20 although drawing pulls the 'V' 2 to the left. Characters without a glyph add 0.
TEST_F(Fonts, MeasuresTheFirstLineWithoutKerning) {
    struct Case {
        std::u16string text;
        uint32_t width;
    };
    const Case cases[] = {
        {u"", 0},        {u"A", 10},         {u"AV", 20},   {u"AB g", 34},
        {u"A#B", 20},    {u"AB\nABAB", 20},  {u"\nAB", 0},  {u"\x0416\x0416", 0},
    };
    for (const Case& c : cases) EXPECT_EQ(font.MeasureLine(c.text), c.width);
}

// The hot spot names the point of the text block that lands on (x, y).
TEST_F(Fonts, AlignmentPlacesTheBlockByItsHotSpot) {
    struct Case {
        int32_t alignment;
        float left, top;
    };
    const Case cases[] = {
        {0, 100, 100}, {1, 90, 100}, {2, 80, 100}, {3, 100, 90}, {4, 90, 90},
        {5, 80, 90},   {6, 100, 80}, {7, 90, 80},  {8, 80, 80},
    };
    // "AB" makes a block of 20 x 20. alignment % 3 is the column and alignment / 3 the row, each
    // step shifting the block by half its size: 5 is column 2, row 1, so left is 100 - 20 and top
    // 100 - 10.
    for (const Case& c : cases) {
        device->batches.clear();
        font.alignment = c.alignment;
        font.DrawFormat(100, 100, u"AB");
        const std::vector<DrawnQuad> quads = Quads();
        ASSERT_EQ(quads.size(), 2u);
        EXPECT_FLOAT_EQ(quads[0].left, c.left) << "alignment " << c.alignment;
        EXPECT_FLOAT_EQ(quads[0].top, c.top) << "alignment " << c.alignment;
        EXPECT_FLOAT_EQ(quads[1].right, c.left + 20) << "alignment " << c.alignment;
    }
}

TEST_F(Fonts, EachLineIsAlignedByItsOwnWidth) {
    font.alignment = 8;
    font.DrawFormat(200, 100, u"ABAB\nAB");
    const std::vector<DrawnQuad> quads = Quads();
    ASSERT_EQ(quads.size(), 6u);
    // Two lines of 20: the block spans y 60 to 100, each line ends at x = 200.
    EXPECT_FLOAT_EQ(quads[0].left, 160);
    EXPECT_FLOAT_EQ(quads[0].top, 60);
    EXPECT_FLOAT_EQ(quads[3].right, 200);
    EXPECT_FLOAT_EQ(quads[4].left, 180);
    EXPECT_FLOAT_EQ(quads[4].top, 80);
    EXPECT_FLOAT_EQ(quads[5].right, 200);
    // Glyphs are 10 high in lines of 20, so the last one ends at 80 + 10, not at the block's lower
    // edge of 100.
    EXPECT_FLOAT_EQ(quads[5].bottom, 90);
}

// The amount shifts the glyph but not the pen: in "AVW" the 'V' lands at 10 - 2 = 8 and the 'W'
// still at 20.
TEST_F(Fonts, KerningMovesOnlyTheSecondGlyph) {
    struct Case {
        std::u16string text;
        std::vector<float> lefts;
    };
    // "#B" starts at 0 although 'B' holds a pair of -7 for '#': a character without a glyph does
    // not become the previous one. That is also why "A#V" still pairs 'V' with 'A'.
    const Case cases[] = {
        {u"AVW", {0, 8, 20}},
        {u"VAW", {0, 10, 20}},
        // '#' has no glyph: skipped, it neither moves the pen nor takes part in a pair.
        {u"A#V", {0, 8}},
        {u"#B", {0}},
        // The previous character survives a line break.
        {u"A\nV", {0, -2}},
        // Offsets come on top of the pen.
        {u"Ag", {0, 11}},
    };
    font.alignment = 0;
    for (const Case& c : cases) {
        device->batches.clear();
        font.DrawFormat(0, 0, u"%s", c.text);
        const std::vector<DrawnQuad> quads = Quads();
        ASSERT_EQ(quads.size(), c.lefts.size());
        for (size_t i = 0; i < quads.size(); ++i) EXPECT_FLOAT_EQ(quads[i].left, c.lefts[i]) << i;
    }
}

TEST_F(Fonts, OneDrawCallPerTextWithTheFontsColourAndCoordinates) {
    font.alignment = 0;
    font.colour = 0x80FF2010;
    const int32_t calls = renderer.drawCalls;
    font.DrawFormat(10, 20, u"%s %d", u"AB", 42);  // "AB 42": 'A', 'B' and the space have glyphs
    EXPECT_EQ(renderer.drawCalls, calls + 1);
    renderer.Flush();
    ASSERT_EQ(device->batches.size(), 1u);
    const auto& batch = device->batches[0];
    // Three glyphs of 4 vertices and 6 indices each: the space takes a quad of no size, the digits
    // have no glyph and take none.
    EXPECT_EQ(batch.vertexCount, 12);
    EXPECT_EQ(batch.indexCount, 18);
    EXPECT_TRUE(std::all_of(batch.vertices.begin(), batch.vertices.end(),
                            [](const QS_VERTEX& v) { return v.colour == 0x80FF2010; }));
    const std::vector<uint16_t> pattern = {0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7};
    EXPECT_TRUE(std::equal(pattern.begin(), pattern.end(), batch.indices.begin()));
    // 'B' shows the page's second cell.
    EXPECT_FLOAT_EQ(batch.vertices[4].u, 0.1f);
    EXPECT_FLOAT_EQ(batch.vertices[6].u, 0.2f);
    EXPECT_FLOAT_EQ(batch.vertices[6].v, 0.2f);
    EXPECT_FLOAT_EQ(batch.vertices[4].x, 20.0f);
    EXPECT_FLOAT_EQ(batch.vertices[4].y, 20.0f);
}

// Positions add up along the chain, 300 + 10 and 200 + 5. The parent is held by address, so window
// has to live through the draw.
TEST_F(Fonts, TheTransformsParentMovesTheText) {
    QS_TRANSFORM3 window;
    window.position = {300, 200, 0};
    font.transform.parent = &window;
    font.alignment = 0;
    font.DrawFormat(10, 5, u"A");
    const std::vector<DrawnQuad> quads = Quads();
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_FLOAT_EQ(quads[0].left, 310);
    EXPECT_FLOAT_EQ(quads[0].top, 205);
}

TEST_F(Fonts, TextsThatDrawNothing) {
    const int32_t calls = renderer.drawCalls;
    font.DrawFormat(0, 0, u"");
    font.DrawFormat(0, 0, u"###\n#");
    font.DrawFormat(0, 0, nullptr);
    EXPECT_EQ(renderer.drawCalls, calls);
}

// The limit is inclusive, and a longer text is dropped whole rather than cut: 600 characters give
// 600 * 4 = 2400 vertices, 601 give none.
TEST_F(Fonts, ATextLongerThanTheCapacityIsNotDrawn) {
    const int32_t calls = renderer.drawCalls;
    font.DrawFormat(0, 0, u"%s", std::u16string(601, u'A'));
    EXPECT_EQ(renderer.drawCalls, calls);
    font.DrawFormat(0, 0, u"%s", std::u16string(600, u'A'));
    EXPECT_EQ(renderer.drawCalls, calls + 1);
    renderer.Flush();
    EXPECT_EQ(device->batches.back().vertexCount, 2400);
}

TEST_F(Fonts, AWrongConversionNeverReadsItsArgument) {
    font.alignment = 0;
    // The text where a number was expected: the conversion writes its letter, and 'd' is drawn.
    font.DrawFormat(0, 0, u"A%dB", u"text");
    font.DrawFormat(0, 0, u"%s%sV", 5);  // "ssV"
    // 'A' and 'B' make two quads and the 'V' the third; 'd' and 's' have no glyph in kFont. The
    // second %s has no argument at all.
    EXPECT_EQ(Quads().size(), 3u);
}

TEST_F(Fonts, ReserveWritesTheIndexPatternOnceAndCapsTheCapacity) {
    QCFont small;
    ASSERT_TRUE(Load(small, kFont, 3));
    EXPECT_EQ(small.GetCapacity(), 3u);
    small.DrawFormat(0, 0, u"ABAB");
    EXPECT_TRUE(Quads().empty());
    small.Reserve(5);
    small.DrawFormat(0, 0, u"ABABA");
    renderer.Flush();
    ASSERT_EQ(device->batches.size(), 1u);
    // Indices 24 to 29 belong to the fifth quad, whose vertices are 16 to 19: the pattern must
    // also cover the room that Reserve added.
    EXPECT_EQ(device->batches[0].indices[24], 16);
    EXPECT_EQ(device->batches[0].indices[29], 19);
    small.Reserve(100000);
    EXPECT_EQ(small.GetCapacity(), QCFont::kMaxCapacity);
}

// Fonts of one description lay their texts out in one place: each draw still shows its own text
// in its own colour and place, and each font keeps its own capacity however large the shared
// room has grown.
TEST_F(Fonts, FontsOfOneDescriptionShareTheirRoomButNotTheirTexts) {
    auto tables = QCGlyphTable::Read(document, texture, "test font");
    ASSERT_NE(tables, nullptr);
    QCFont wide, narrow;
    ASSERT_TRUE(wide.Use(tables, texture, 600));
    ASSERT_TRUE(narrow.Use(tables, texture, 2));
    wide.alignment = narrow.alignment = 0;
    wide.colour = 0xFF102030;
    narrow.colour = 0xFF405060;
    wide.DrawFormat(0, 0, u"%s", std::u16string(600, u'A'));
    narrow.DrawFormat(0, 100, u"BV");
    narrow.DrawFormat(0, 200, u"BVB");  // three characters: more than this font takes
    wide.DrawFormat(0, 300, u"W");
    // Flushed only after all the draws, so a text overwritten by a later one in the shared room
    // would show up below.
    renderer.Flush();
    std::vector<QS_VERTEX> drawn;  // four per glyph, in drawing order
    for (const auto& batch : device->batches) drawn.insert(drawn.end(), batch.vertices.begin(), batch.vertices.end());
    // These are 600 + 2 + 1 glyphs, the refused text adding none. They are gathered over all
    // batches, so the check holds however the draws are split.
    ASSERT_EQ(drawn.size(), 4u * 603u);
    const auto glyph = [&drawn](size_t i) { return drawn[4 * i]; };
    EXPECT_EQ(glyph(0).colour, 0xFF102030u);
    EXPECT_FLOAT_EQ(glyph(599).x, 5990.0f);
    EXPECT_EQ(glyph(600).colour, 0xFF405060u);
    EXPECT_FLOAT_EQ(glyph(600).y, 100.0f);
    EXPECT_FLOAT_EQ(glyph(600).u, 0.1f);  // 'B'
    EXPECT_FLOAT_EQ(glyph(601).u, 0.2f);  // 'V'
    EXPECT_FLOAT_EQ(glyph(602).y, 300.0f);
    EXPECT_FLOAT_EQ(glyph(602).u, 0.3f);  // 'W'
    EXPECT_EQ(glyph(602).colour, 0xFF102030u);
}

// Clear drops the glyphs and resets colour and alignment, and loading over a loaded font resets
// them too. What is set on an unloaded font survives its load.
TEST_F(Fonts, ClearingAndReloadingPutsTheDefaultsBack) {
    font.colour = 0xFF00FF00;
    font.alignment = 2;
    font.Clear();
    EXPECT_FALSE(font.loaded);
    EXPECT_EQ(font.GlyphCount(), 0u);
    EXPECT_EQ(font.colour, 0xFFFFFFFFu);
    EXPECT_EQ(font.alignment, 4);
    font.alignment = 2;
    ASSERT_TRUE(Load(font, kFont));
    EXPECT_EQ(font.alignment, 2);  // an unloaded font has nothing to clear
    font.alignment = 7;
    ASSERT_TRUE(Load(font, R"(<font><common lineHeight="5"/></font>)"));
    EXPECT_EQ(font.alignment, 4);
    EXPECT_EQ(font.GlyphCount(), 0u);
}
}  // namespace
