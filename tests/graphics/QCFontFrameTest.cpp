#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/core/QORString.h"
#include "engine/graphics/QCFont.h"
#include "engine/platform/QCAppWindow.h"
#include "engine/platform/QCRenderer.h"

namespace {
constexpr uint32_t kBackground = 0xff444444;

struct Box {
    int left = 1 << 20, top = 1 << 20, right = -(1 << 20), bottom = -(1 << 20);
    bool Empty() const { return right < left; }
    void Add(int x, int y) {
        left = std::min(left, x);
        top = std::min(top, y);
        right = std::max(right, x);
        bottom = std::max(bottom, y);
    }
};

std::vector<char> ReadFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Clearly lighter than the background: white glyph ink, not the faint rim of a glyph's edge.
bool Inked(const QS_IMAGE& frame, int x, int y) {
    const uint32_t pixel = frame.PixelARGB(x, y);
    return static_cast<int>(pixel >> 8 & 0xFF) > 0x44 + 60;
}

Box InkIn(const QS_IMAGE& frame, int left, int top, int right, int bottom) {
    Box ink;
    for (int y = std::max(top, 0); y <= std::min(bottom, frame.height - 1); ++y) {
        for (int x = std::max(left, 0); x <= std::min(right, frame.width - 1); ++x) {
            if (Inked(frame, x, y)) ink.Add(x, y);
        }
    }
    return ink;
}

// Where each glyph of a one-line text should land, worked out from the description's metrics
// and MeasureLine alone: the pen starts at the hot spot's share of the measured width and
// moves by the advances; a kerning pair shifts its second glyph only.
std::vector<Box> ExpectedGlyphs(const QCFont& font, std::u16string_view text, float x, float y) {
    const float width = static_cast<float>(font.MeasureLine(text));
    const float height = static_cast<float>(font.lineHeight);
    const float shareX[3] = {0.0f, 0.5f, 1.0f};
    float pen = x - width * shareX[font.alignment % 3];
    const float top = y - height * shareX[font.alignment / 3];
    std::vector<Box> boxes;
    char16_t previous = 0;
    for (const char16_t c : text) {
        const QS_GLYPH* glyph = font.FindGlyph(c);
        auto pair = glyph->kerning.find(previous);
        const float kerned = pen + (pair != glyph->kerning.end() ? static_cast<float>(pair->second) : 0.0f);
        if (glyph->width > 0) {
            Box box;
            box.Add(static_cast<int>(std::floor(kerned + static_cast<float>(glyph->xoffset))),
                    static_cast<int>(std::floor(top + static_cast<float>(glyph->yoffset))));
            box.Add(static_cast<int>(std::ceil(kerned + static_cast<float>(glyph->xoffset + glyph->width))) - 1,
                    static_cast<int>(std::ceil(top + static_cast<float>(glyph->yoffset + glyph->height))) - 1);
            boxes.push_back(box);
        }
        pen += static_cast<float>(glyph->xadvance);
        previous = c;
    }
    return boxes;
}

class FontFrame : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(window.Create("font test"), 1);
        ASSERT_EQ(renderer.InitDevice(0.1f, 0.0f, &window), 1);
    }

    // A font from a description and its page on disk.
    void LoadFont(QCFont& font, const std::string& stem) {
        const std::vector<char> page = ReadFile(stem + ".png");
        QS_TEXTURE* texture = renderer.LoadTextureFromMemory(page.data(), page.size());
        ASSERT_NE(texture, renderer.defaultTexture) << stem;
        ASSERT_TRUE(document.load_file((stem + ".xml").c_str())) << stem;
        ASSERT_TRUE(font.LoadFromXml(&document, texture, 600, stem));
    }

    QS_IMAGE Capture() {
        QS_IMAGE frame;
        EXPECT_TRUE(renderer.ReadBackBuffer(frame));
        renderer.EndFrame();
        return frame;
    }

    QCAppWindow window;
    QCRenderer renderer;
    pugi::xml_document document;
};

// A line in each of the nine alignments, read back from the frame: the ink of each block lies
// where the metrics and MeasureLine put its glyphs, and nowhere else.
TEST_F(FontFrame, EachAlignmentPutsTheGlyphsWhereTheMetricsSay) {
    QCFont font;
    LoadFont(font, std::string(QOR_FIXTURES_DIR) + "/graphics/fixture_font");
    const std::u16string text = u"AVocado 42";
    ASSERT_NE(font.FindGlyph(u'V')->kerning.count(u'A'), 0u);  // the line holds a kerning pair
    const float xs[3] = {200, 512, 824};
    const float ys[3] = {150, 384, 618};

    ASSERT_EQ(renderer.BeginFrame(), 1);
    for (int alignment = 0; alignment < 9; ++alignment) {
        font.alignment = alignment;
        font.DrawFormat(xs[alignment % 3], ys[alignment / 3], u"%s", text);
    }
    const QS_IMAGE frame = Capture();

    for (int alignment = 0; alignment < 9; ++alignment) {
        SCOPED_TRACE("alignment " + std::to_string(alignment));
        font.alignment = alignment;
        const float x = xs[alignment % 3];
        const float y = ys[alignment / 3];
        const std::vector<Box> glyphs = ExpectedGlyphs(font, text, x, y);
        ASSERT_EQ(glyphs.size(), 9u);  // every character but the space
        Box expected;
        for (const Box& glyph : glyphs) {
            // Each glyph shows ink inside its own quad.
            EXPECT_FALSE(InkIn(frame, glyph.left, glyph.top, glyph.right, glyph.bottom).Empty());
            expected.Add(glyph.left, glyph.top);
            expected.Add(glyph.right, glyph.bottom);
        }
        // The whole block: ink up to the quads' edges (glyphs are cropped to their ink), none
        // beyond them within the block's neighbourhood.
        const Box ink = InkIn(frame, static_cast<int>(x) - 150, static_cast<int>(y) - 60, static_cast<int>(x) + 150,
                              static_cast<int>(y) + 60);
        ASSERT_FALSE(ink.Empty());
        EXPECT_GE(ink.left, expected.left - 1);
        EXPECT_LE(ink.left, expected.left + 2);
        EXPECT_LE(ink.right, expected.right + 1);
        EXPECT_GE(ink.right, expected.right - 2);
        EXPECT_GE(ink.top, expected.top - 1);
        EXPECT_LE(ink.bottom, expected.bottom + 1);
        // The space between the words stays background.
        const Box gap = InkIn(frame, glyphs[6].right + 2, glyphs[6].top, glyphs[7].left - 2, glyphs[6].bottom);
        EXPECT_TRUE(gap.Empty());
    }
    EXPECT_EQ(frame.PixelARGB(0, 0), kBackground);
    EXPECT_EQ(frame.PixelARGB(512, 500), kBackground);
}

// The game's own font writes the Russian of the fatal load message.
TEST_F(FontFrame, TheGameFontWritesCyrillic) {
    QCFont font;
    LoadFont(font, std::string(QOR_RESOURCES_DIR) + "/data/share/font/med");
    const std::u16string text = QOR::Utf8ToUtf16("Ошибка загрузки");
    for (const char16_t c : text) ASSERT_NE(font.FindGlyph(c), nullptr) << int(c);
    font.alignment = 0;
    ASSERT_EQ(renderer.BeginFrame(), 1);
    font.DrawFormat(100, 100, u"%s", text);
    const QS_IMAGE frame = Capture();
    const std::vector<Box> glyphs = ExpectedGlyphs(font, text, 100, 100);
    ASSERT_EQ(glyphs.size(), 14u);
    for (const Box& glyph : glyphs) EXPECT_FALSE(InkIn(frame, glyph.left, glyph.top, glyph.right, glyph.bottom).Empty());
    const Box ink = InkIn(frame, 0, 0, 1023, 767);
    EXPECT_GE(ink.left, 99);
    EXPECT_LE(ink.right, 100 + static_cast<int>(font.MeasureLine(text)));
    EXPECT_GE(ink.top, 100);
    EXPECT_LE(ink.bottom, 100 + static_cast<int>(font.lineHeight));
}
}  // namespace
