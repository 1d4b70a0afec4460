/*
 * Checks how a bitmap font turns text into quads, using a renderer that sits on a recording device
 * instead of a screen. SetUp passes the device to the renderer, loads the font from kFont with a
 * 100 x 50 texture and opens a frame; a test then draws, and Quads() flushes the renderer and
 * reads back what reached the device. Measuring calls need no flush, as they only return numbers.
 * The expected values follow from the glyph table in kFont, so changing a glyph there shifts
 * results in several tests.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/graphics/QCSimpleFont.h"
#include "engine/platform/QCRecordingDevice.h"
#include "engine/platform/QCRenderer.h"
#include "tests/support/QORDrawProbes.h"

namespace {
// The page says 512 x 512, but the simple font goes by the texture's 100 x 50 pixels.
const char* const kFont = R"(<font>
  <common lineHeight="20" scaleW="512" scaleH="512"/>
  <pages><page id="0" file="elsewhere.png"/></pages>
  <chars>
    <char id="65" x="0" y="0" width="10" height="10" xoffset="0" yoffset="0" xadvance="10"/>
    <char id="66" x="10" y="0" width="10" height="10" xoffset="0" yoffset="2" xadvance="10"/>
    <char id="63" x="20" y="10" width="6" height="10" xoffset="1" yoffset="0" xadvance="7"/>
    <char id="103" x="40" y="10" width="8" height="14" xoffset="1" yoffset="-3" xadvance="9"/>
    <char id="124" x="50" y="0" width="2" height="20" xoffset="0" yoffset="0" xadvance="0"/>
  </chars>
</font>)";

using QOR::Test::DrawnQuad;

class SimpleFonts : public testing::Test {
protected:
    void SetUp() override {
        auto owned = std::make_unique<QCRecordingDevice>();
        // The raw pointer must be taken before the move on the next line empties the unique_ptr.
        // The renderer owns the device from then on, so this pointer is only for looking at it.
        device = owned.get();
        ASSERT_EQ(renderer.InitDevice(0.1f, 0.0f, std::move(owned)), 1);
        texture = renderer.CreateTexture(100, 50);
        ASSERT_TRUE(document.load_string(kFont));
        ASSERT_EQ(font.LoadFromXml(document.child("font"), texture), 1);
        ASSERT_EQ(renderer.BeginFrame(), 1);
        // Drops whatever was recorded up to here, so a test's first Quads() holds only its own
        // drawing.
        device->batches.clear();
    }
    void TearDown() override { renderer.EndFrame(); }

    std::vector<DrawnQuad> Quads() {
        // Drawn quads may still wait in the renderer's batch, so without this flush the record
        // could lack the latest ones. Clearing the record afterwards makes each call return only
        // what was drawn since the one before.
        renderer.Flush();
        std::vector<DrawnQuad> quads = QOR::Test::RecordedQuads(*device);
        device->batches.clear();
        return quads;
    }

    QCRecordingDevice* device = nullptr;
    QCRenderer renderer;
    QS_TEXTURE* texture = nullptr;
    pugi::xml_document document;
    // Declared after the renderer and therefore destroyed before it, while the texture's owner
    // still exists.
    QCSimpleFont font;
};

TEST_F(SimpleFonts, ReadsTheGlyphsByTheTexturesSize) {
    EXPECT_EQ(font.GlyphCount(), 5u);
    EXPECT_EQ(font.lineHeight, 20);
    EXPECT_EQ(font.cellWidth, 20);
    EXPECT_EQ(font.alignment, 0);
    EXPECT_EQ(font.letterSpacing, 0);
    EXPECT_EQ(font.lineSpacing, 0);
    EXPECT_FLOAT_EQ(font.textureWidth, 100.0f);
    ASSERT_NE(font.quad, nullptr);
    EXPECT_EQ(font.quad->texture, texture);
    const QS_SIMPLE_GLYPH* g = font.FindGlyph(u'g');
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->id, 103);
    // Texture coordinates are pixels over the real texture size: 40 / 100 = 0.4 and 10 / 50 = 0.2,
    // then (40 + 8) / 100 and (10 + 14) / 50, both 0.48.
    EXPECT_FLOAT_EQ(g->u0, 0.4f);
    EXPECT_FLOAT_EQ(g->v0, 0.2f);
    EXPECT_FLOAT_EQ(g->u1, 0.48f);
    EXPECT_FLOAT_EQ(g->v1, 0.48f);
    EXPECT_EQ(font.GetGlyphAdvance(u'g'), 9);
    EXPECT_EQ(font.GetGlyphAdvance(u'Z'), 0);
}

TEST_F(SimpleFonts, NoGlyphOrNoTextureAnswersMinusOne) {
    pugi::xml_document empty;
    ASSERT_TRUE(empty.load_string(R"(<font><common lineHeight="20"/><chars/></font>)"));
    QCSimpleFont other;
    EXPECT_EQ(other.LoadFromXml(empty.child("font"), texture), -1);
    EXPECT_EQ(other.LoadFromXml(document.child("font"), nullptr), -1);
    pugi::xml_document broken;
    // The first id lies above 65535, the largest 16-bit character, and the second glyph has an
    // absurd width. Both are refused, which leaves no glyph and makes the load fail.
    ASSERT_TRUE(broken.load_string(R"(<font><chars><char id="70000"/><char id="65" width="99999"/></chars></font>)"));
    EXPECT_EQ(other.LoadFromXml(broken.child("font"), texture), -1);
    other.DrawText(0, 0, u"A");
    EXPECT_EQ(other.MeasureLine(u"A"), 0);
}

// An unknown character is drawn as '?' but measured as nothing.
TEST_F(SimpleFonts, UnknownCharactersDrawAsAQuestionMarkButMeasureZero) {
    EXPECT_EQ(font.MeasureLine(u"AZB"), 20);
    EXPECT_EQ(font.MeasureLine(u"A|B"), 20);
    font.DrawText(0, 0, u"AZB");
    const std::vector<DrawnQuad> quads = Quads();
    ASSERT_EQ(quads.size(), 3u);
    EXPECT_FLOAT_EQ(quads[1].left, 11);  // '?' with its offset
    EXPECT_FLOAT_EQ(quads[1].right - quads[1].left, 6);
    EXPECT_FLOAT_EQ(quads[2].left, 17);  // moved on by the advance of '?'
    EXPECT_FLOAT_EQ(quads[2].top, 2);

    pugi::xml_document plain;
    ASSERT_TRUE(plain.load_string(R"(<font><chars><char id="65" width="4" height="4" xadvance="5"/></chars></font>)"));
    QCSimpleFont noQuestionMark(plain.child("font"), texture);
    // With no '?' to fall back on, an unknown character draws nothing and advances by 0, so only
    // the 'A' below leaves a quad.
    EXPECT_EQ(noQuestionMark.DrawGlyph(u'Z', 0, 0), 0);
    EXPECT_EQ(noQuestionMark.DrawGlyph(u'A', 0, 0), 5);
    EXPECT_EQ(Quads().size(), 1u);
}

TEST_F(SimpleFonts, AlignmentInWholePixels) {
    struct Case {
        int32_t alignment;
        std::u16string text;
        int32_t offsetX, offsetY;
    };
    // Halves are cut toward zero: 'g' advances 9, so centring gives -4. The vertical offset counts
    // lines of 20: two lines centred give -20, as does one line aligned to the bottom. A line's
    // width ends at the newline, so "AB\nA" right-aligned gives -20, not -30.
    const Case cases[] = {
        {0, u"AB", 0, 0},     {1, u"AB", -10, 0},   {2, u"AB", -20, 0},  {4, u"g", -4, -10},
        {3, u"A\nA", 0, -20}, {5, u"AB\nA", -20, -20}, {8, u"AB", -20, -20},
    };
    for (const Case& c : cases) {
        font.alignment = c.alignment;
        EXPECT_EQ(font.GetLineOffsetX(c.text), c.offsetX) << c.alignment;
        EXPECT_EQ(font.GetOffsetY(c.text), c.offsetY) << c.alignment;
    }
    font.alignment = 4;
    // The position loses its fraction first: 100 - 10 = 90 across, and 50 - 20 = 30 down for two
    // centred lines.
    font.DrawText(100.7f, 50.2f, u"AB\ngA");
    const std::vector<DrawnQuad> quads = Quads();
    ASSERT_EQ(quads.size(), 4u);
    EXPECT_FLOAT_EQ(quads[0].left, 90);
    EXPECT_FLOAT_EQ(quads[0].top, 30);
    // The second line, 19 wide, starts at -9 and one line further down.
    EXPECT_FLOAT_EQ(quads[2].left, 92);
    // 30 + 20 for the second line, less 3 for the yoffset of 'g'.
    EXPECT_FLOAT_EQ(quads[2].top, 47);
    EXPECT_FLOAT_EQ(quads[3].left, 100);
    EXPECT_FLOAT_EQ(quads[3].top, 50);
}

TEST_F(SimpleFonts, SpacingAndTheQuadsScale) {
    font.letterSpacing = 3;
    font.lineSpacing = 5;
    // The spacing is added after the last character too: 2 * (10 + 3) = 26.
    EXPECT_EQ(font.MeasureLine(u"AB"), 26);
    font.DrawText(0, 0, u"AB\nA");
    std::vector<DrawnQuad> quads = Quads();
    ASSERT_EQ(quads.size(), 3u);
    EXPECT_FLOAT_EQ(quads[1].left, 13);
    EXPECT_FLOAT_EQ(quads[2].top, 25);

    font.letterSpacing = 0;
    // The scale of the font's own quad also stretches advances and measured widths, so the second
    // glyph begins at 2 * 10 = 20.
    font.quad->transform->scale = {2, 2, 1};
    EXPECT_EQ(font.MeasureLine(u"AB"), 40);
    font.DrawText(0, 0, u"AB");
    quads = Quads();
    ASSERT_EQ(quads.size(), 2u);
    EXPECT_FLOAT_EQ(quads[1].left, 20);
    EXPECT_FLOAT_EQ(quads[1].right, 40);
    EXPECT_FLOAT_EQ(quads[1].top, 4);  // the offset scaled too
}

TEST_F(SimpleFonts, ACutTextIsDrawnAsFarAsItWasWritten) {
    // 700 characters exceed what one formatted draw can hold; the first 599 are still drawn rather
    // than the whole text being dropped.
    font.DrawFormat(0, 0, u"%s", std::u16string(700, u'A'));
    EXPECT_EQ(Quads().size(), 599u);
    font.DrawFormat(0, 0, u"%d%s", u"x", 7);  // wrong kinds: the letters, never the arguments
    EXPECT_EQ(Quads().size(), 2u);
    font.DrawFormat(0, 0, u"");
    EXPECT_TRUE(Quads().empty());
}
}  // namespace
