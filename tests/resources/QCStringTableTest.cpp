/*
 * Checks how QCStringTable turns an XML spreadsheet parsed by pugixml into rows of key and text,
 * and what it answers when asked for a key. The fixture parses one embedded workbook and loads it
 * afresh for each of its tests; the other tests build their own tables, to swap the columns before
 * loading or to feed documents with prefixes or missing parts. Rows come from a load and stay
 * through a later one until the table is cleared. A key without a row is answered with the key
 * itself, so an empty table can be asked too.
 */
#include "engine/resources/QCStringTable.h"

#include <gtest/gtest.h>

namespace {
// Saved the way a spreadsheet program writes "XML Spreadsheet 2003".
constexpr const char* kWorkbook = R"(<?xml version="1.0" encoding="UTF-8"?>
<?mso-application progid="Excel.Sheet"?>
<Workbook xmlns="urn:schemas-microsoft-com:office:spreadsheet"
 xmlns:o="urn:schemas-microsoft-com:office:office"
 xmlns:x="urn:schemas-microsoft-com:office:excel"
 xmlns:ss="urn:schemas-microsoft-com:office:spreadsheet"
 xmlns:html="http://www.w3.org/TR/REC-html40">
 <DocumentProperties xmlns="urn:schemas-microsoft-com:office:office"><Author>someone</Author></DocumentProperties>
 <Styles><Style ss:ID="Default" ss:Name="Normal"><Alignment ss:Vertical="Bottom"/></Style></Styles>
 <Worksheet ss:Name="strings">
  <Table ss:ExpandedColumnCount="3" ss:ExpandedRowCount="8" x:FullColumns="1" x:FullRows="1">
   <Column ss:Width="120"/>
   <Column ss:Width="300"/>
   <Row><Cell><Data ss:Type="String">TITLE_PLAY</Data></Cell><Cell><Data ss:Type="String">Play</Data></Cell></Row>
   <Row ss:Index="3"><Cell><Data ss:Type="String">COINS</Data></Cell><Cell ss:StyleID="s21"><Data ss:Type="String">%d coins</Data></Cell></Row>
   <Row><Cell><Data ss:Type="String">TITLE_PLAY</Data></Cell><Cell><Data ss:Type="String">second</Data></Cell></Row>
   <Row><Cell><Data ss:Type="String">RU</Data></Cell><Cell><Data ss:Type="String">Играть €</Data></Cell></Row>
   <Row><Cell><Data ss:Type="String">LONELY</Data></Cell></Row>
   <Row><Cell/><Cell><Data ss:Type="String">for the empty key</Data></Cell></Row>
   <Row><Cell><Data ss:Type="String">GAP</Data></Cell><Cell ss:Index="3"><Data ss:Type="String">after a gap</Data></Cell></Row>
   <Row><Cell><Data ss:Type="Number">42</Data></Cell><Cell><Data ss:Type="String">number key</Data></Cell></Row>
  </Table>
  <WorksheetOptions xmlns="urn:schemas-microsoft-com:office:excel"><Selected/></WorksheetOptions>
 </Worksheet>
 <Worksheet ss:Name="other"><Table><Row><Cell><Data ss:Type="String">OTHER</Data></Cell></Row></Table></Worksheet>
</Workbook>)";

struct StringTable : ::testing::Test {
    QCStringTable table;
    // A fatal failure here keeps the test body from running, so the tests can read the rows
    // without checking the load again.
    void SetUp() override {
        pugi::xml_document doc;
        ASSERT_TRUE(doc.load_string(kWorkbook));
        ASSERT_TRUE(table.LoadDocument(doc));
    }
};

// The ss:Index of 3 on the COINS row leaves no hole: that row is number 2, right after the first
// TITLE_PLAY, and the total stays 8.
TEST_F(StringTable, EveryRowOfTheFirstWorksheetGetsItsKey) {
    // Rows after the table's column descriptions; "Row" elements are counted in file order.
    ASSERT_EQ(table.GetRowCount(), 8);
    // Both TITLE_PLAY rows are kept. A first cell without Data gives an empty key instead of
    // dropping its row, and the Number cell becomes the text "42".
    const char* keys[] = {"TITLE_PLAY", "COINS", "TITLE_PLAY", "RU", "LONELY", "", "GAP", "42"};
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(table.GetRows()[i].key, keys[i]);
        EXPECT_EQ(table.GetRows()[i].number, i + 1);
    }
}

TEST_F(StringTable, LookupsFollowTheRows) {
    struct Case {
        const char* key;
        const char* text;
    };
    for (const Case& c : {Case{"TITLE_PLAY", "Play"},          // the first of two rows wins
                          Case{"COINS", "%d coins"},
                          Case{"LONELY", "Value not loaded"},  // a row with one cell
                          Case{"", "for the empty key"},
                          Case{"GAP", "after a gap"},          // Index does not move a cell
                          Case{"42", "number key"},
                          Case{"MISSING_KEY", "MISSING_KEY"},  // a missing key answers itself
                          Case{"title_play", "title_play"},    // exact bytes only
                          Case{"OTHER", "OTHER"}}) {           // only the first worksheet
        // Three outcomes are told apart: the text of the row, a fixed text when the row exists but
        // has no text cell, and the key itself when there is no row.
        EXPECT_EQ(table.Lookup(c.key), c.text) << c.key;
    }
}

TEST_F(StringTable, WideTextsAreUtf16) {
    EXPECT_EQ(table.GetText("RU"), u"Играть €");
    EXPECT_EQ(table.GetText("NOPE"), u"NOPE");
}

TEST(StringTableColumns, KeyAndTextColumnsAreChosenByPosition) {
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(kWorkbook));
    QCStringTable table;
    // Columns count from 1, and they are set before the load that picks the cells.
    table.keyColumn = 2;
    table.textColumn = 1;
    ASSERT_TRUE(table.LoadDocument(doc));
    EXPECT_EQ(table.Lookup("Play"), "TITLE_PLAY");
    EXPECT_EQ(table.Lookup("after a gap"), "GAP");  // its cell with Index 3 is still the second
}

TEST(StringTableDocuments, PrefixedElementsAndBadDocuments) {
    pugi::xml_document prefixed;
    ASSERT_TRUE(prefixed.load_string(
        R"(<ss:Workbook xmlns:ss="urn:schemas-microsoft-com:office:spreadsheet"><ss:Worksheet><ss:Table>)"
        R"(<ss:Row><ss:Cell><ss:Data>K</ss:Data></ss:Cell><ss:Cell><ss:Data>Ä€</ss:Data></ss:Cell></ss:Row>)"
        R"(</ss:Table></ss:Worksheet></ss:Workbook>)"));
    QCStringTable table;
    EXPECT_TRUE(table.LoadDocument(prefixed));
    // The UTF-8 bytes C3 84 and E2 82 AC become one UTF-16 unit each, 0x00C4 and 0x20AC.
    EXPECT_EQ(table.GetText("K"), (std::u16string{0x00C4, 0x20AC}));

    // In turn: no worksheet, a worksheet without a table, and a table under the wrong root
    // element.
    for (const char* bad : {"<Workbook/>", "<Workbook><Worksheet/></Workbook>", "<Other><Table/></Other>"}) {
        pugi::xml_document doc;
        ASSERT_TRUE(doc.load_string(bad));
        QCStringTable empty;
        EXPECT_FALSE(empty.LoadDocument(doc)) << bad;
        EXPECT_EQ(empty.GetRowCount(), 0);
        EXPECT_EQ(empty.Lookup("KEY"), "KEY");
    }
    pugi::xml_document noRows;
    ASSERT_TRUE(noRows.load_string("<Workbook><Worksheet><Table><Column/></Table></Worksheet></Workbook>"));
    EXPECT_TRUE(table.LoadDocument(noRows));  // appends nothing
    // The one row is K from the prefixed document, which shows that a later load does not empty
    // the table.
    EXPECT_EQ(table.GetRowCount(), 1);
    table.Clear();
    EXPECT_EQ(table.GetRowCount(), 0);
    EXPECT_EQ(table.Lookup("K"), "K");
}
}  // namespace
