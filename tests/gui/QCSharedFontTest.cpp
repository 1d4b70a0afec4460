// Labels of one font description draw from one copy of its glyph tables, each with its own
// colour, place and line height, and the copy goes once the last of them has gone.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/graphics/QCGlyphTable.h"
#include "engine/gui/QC_GUI_WLABEL.h"
#include "tests/support/QCAllocationProbe.h"
#include "tests/support/QORGuiTestFixture.h"

namespace {
constexpr const char* kDescription = "gui fixture_font.xml";
constexpr uint32_t kRed = 0xffff0000, kGreen = 0xff00ff00;

// Labels 1 to `count` in one column of 30 pixels, the first red, the others green.
std::string Labels(int count) {
    std::string gui = "<GUI>";
    for (int id = 1; id <= count; ++id) {
        gui += "<WLABEL ID=\"" + std::to_string(id) + "\" FONT=\"" + kDescription +
               "\" FONT_TEXTURE=\"gui fixture_font.png\" TEXT=\"HHHH\" HOT_SPOT=\"0\" FONT_COLOR=\"" +
               (id == 1 ? "FFFF0000" : "FF00FF00") + "\"><POSITION>100 " + std::to_string(30 * id) +
               "</POSITION></WLABEL>";
    }
    return gui + "</GUI>";
}

class SharedFont : public GuiScreen {
protected:
    void LoadLabels(int count) {
        pugi::xml_document document;
        ASSERT_TRUE(document.load_string(Labels(count).c_str()));
        container->LoadFromXml(document.document_element());
    }
    QC_GUI_WLABEL& Label(int32_t id) { return *Find<QC_GUI_WLABEL>(id); }
    // Whether the repository's entry of the description still leads to its tables.
    static bool TablesLive() {
        auto guard = QOR::gResources->Lock();
        const QS_RESOURCE* entry = QOR::gResources->Find(kDescription);
        return entry && !entry->shared.expired();
    }
    int CountNear(int top, uint32_t colour) {
        int count = 0;
        for (int y = top; y < top + 20; ++y)
            for (int x = 95; x < 180; ++x) count += SameColour(frame.PixelARGB(x, y), colour, 60);
        return count;
    }
};

TEST_F(SharedFont, ManyLabelsOfOneDescriptionShareOneCopyOfItsGlyphs) {
    constexpr int kLabels = 20;
    LoadLabels(kLabels);
    size_t firstAllocations = 0, laterAllocations = 0;
    for (int id = 1; id <= kLabels; ++id) {
        QCAllocationProbe probe;
        Label(id).AcquireResources();
        (id == 1 ? firstAllocations : laterAllocations) += probe.Count();
    }
    const QCGlyphTable* tables = Label(1).font.Tables();
    ASSERT_NE(tables, nullptr);
    EXPECT_GT(tables->glyphs.size(), 90u);
    for (int id = 2; id <= kLabels; ++id) EXPECT_EQ(Label(id).font.Tables(), tables) << id;
    // The first label reads the description (a glyph and more each); the others only size their
    // own buffers.
    EXPECT_GT(firstAllocations, tables->glyphs.size());
    EXPECT_LT(laterAllocations / (kLabels - 1), 10u);
}

TEST_F(SharedFont, EachLabelKeepsItsOwnColourPlaceAndLineHeight) {
    LoadLabels(2);
    Label(2).lineHeight = 40;
    container->AcquireResources();
    EXPECT_EQ(Label(1).font.Tables(), Label(2).font.Tables());
    EXPECT_EQ(Label(1).font.lineHeight, 19u) << "the description's";
    EXPECT_EQ(Label(2).font.lineHeight, 40u) << "the label's own, the shared tables untouched";
    EXPECT_EQ(Label(1).font.Tables()->lineHeight, 19u);
    Frame();
    EXPECT_GT(CountNear(30, kRed), 20);
    EXPECT_EQ(CountNear(30, kGreen), 0);
    EXPECT_GT(CountNear(60, kGreen), 20);
    EXPECT_EQ(CountNear(60, kRed), 0);
}

TEST_F(SharedFont, TheTablesGoWithTheLastLabelAndAreReadAgainForTheNext) {
    LoadLabels(3);
    for (int cycle = 0; cycle < 20; ++cycle) {
        container->AcquireResources();
        container->ReleaseResources();
        QOR::PurgeResources();
    }
    EXPECT_TRUE(TablesLive()) << "the labels keep their glyphs between their pictures' releases";
    container->AcquireResources();
    Frame();
    EXPECT_GT(CountNear(30, kRed), 20);
    container->ReleaseResources();
    container.reset();
    QOR::PurgeResources();
    EXPECT_FALSE(TablesLive()) << "nobody holds them";

    container = std::make_unique<QCGuiContainer>();
    LoadLabels(1);
    container->AcquireResources();
    EXPECT_TRUE(TablesLive());
    Frame();
    EXPECT_GT(CountNear(30, kRed), 20) << "read again and drawn";
}
}  // namespace
