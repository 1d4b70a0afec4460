#pragma once
#include <pugixml.hpp>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The texts the player reads, by key, from strings.xml: an "XML Spreadsheet 2003" workbook
// whose rows pair a key cell with a text cell. A key without a row answers itself, so an
// untranslated text shows its key.
class QCStringTable {
public:
    struct Row {
        int32_t number = 0;  // from 1, in file order
        std::string key = "Value not loaded";
        std::string text = "Value not loaded";
    };

    // The first worksheet's table of the workbook; false when the document has none. Rows are
    // appended to those already loaded.
    bool LoadDocument(const pugi::xml_document& document);
    // The given element and every element after it are rows; their cells count by position.
    void LoadRows(const pugi::xml_node& firstRow);

    // The text of the first row whose key is exactly the key; else the key itself.
    std::string_view Lookup(std::string_view key) const;
    std::u16string GetText(std::string_view key) const;
    void Clear();

    int32_t GetRowCount() const { return rowCount; }
    const std::vector<Row>& GetRows() const { return rows; }

    int32_t keyColumn = 1;   // 1-based cell positions
    int32_t textColumn = 2;

private:
    std::vector<Row> rows;
    int32_t rowCount = 0;
};
