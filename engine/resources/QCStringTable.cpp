/*
 * Reads key and text pairs from a spreadsheet workbook into a list of rows and answers lookups by
 * walking that list. keyColumn and textColumn must be set before loading, because just those cells
 * are kept.
 */
#include "engine/resources/QCStringTable.h"

#include <cstring>

#include "engine/core/QORString.h"

namespace {
// Spreadsheet programs may write the elements with their namespace prefix ("ss:Row").
bool NameIs(const pugi::xml_node& node, const char* name) {
    const char* full = node.name();
    const char* colon = std::strrchr(full, ':');
    return std::strcmp(colon != nullptr ? colon + 1 : full, name) == 0;
}

pugi::xml_node FirstChildNamed(const pugi::xml_node& parent, const char* name) {
    for (pugi::xml_node child = parent.first_child(); child; child = child.next_sibling()) {
        if (child.type() == pugi::node_element && NameIs(child, name)) return child;
    }
    return {};
}

pugi::xml_node NextElement(pugi::xml_node node) {
    do {
        node = node.next_sibling();
    } while (node && node.type() != pugi::node_element);
    return node;
}
}  // namespace

bool QCStringTable::LoadDocument(const pugi::xml_document& document) {
    const pugi::xml_node workbook = FirstChildNamed(document, "Workbook");
    // No step needs its own check: pugixml gives an empty node for a child of an empty node, so
    // one test at the end covers them all.
    const pugi::xml_node table = FirstChildNamed(FirstChildNamed(workbook, "Worksheet"), "Table");
    if (!table) return false;
    const pugi::xml_node firstRow = FirstChildNamed(table, "Row");
    if (firstRow) LoadRows(firstRow);
    return true;
}

void QCStringTable::LoadRows(const pugi::xml_node& firstRow) {
    for (pugi::xml_node element = firstRow; element; element = NextElement(element)) {
        Row row;
        // Numbering continues over several documents: with 5 rows loaded, the next one is number
        // 6.
        row.number = static_cast<int32_t>(rows.size()) + 1;
        // Cells count by position: a cell's "Index" attribute does not move it.
        int32_t column = 0;
        for (pugi::xml_node cell = element.first_child(); cell; cell = NextElement(cell)) {
            // The first child may be a comment or text; later ones come from NextElement and are
            // elements already.
            if (cell.type() != pugi::node_element) continue;
            ++column;
            if (column != keyColumn && column != textColumn) continue;
            // The text of the cell's first element, its "Data".
            pugi::xml_node data = cell.first_child();
            while (data && data.type() != pugi::node_element) data = data.next_sibling();
            // An empty cell stores empty text, while a row too short to have the column keeps the
            // default "Value not loaded".
            const char* value = data ? data.child_value() : "";
            if (column == keyColumn) row.key = value;
            if (column == textColumn) row.text = value;
        }
        rows.push_back(std::move(row));
    }
    rowCount = static_cast<int32_t>(rows.size());
}

std::string_view QCStringTable::Lookup(std::string_view key) const {
    for (const Row& row : rows) {
        // The view points into the rows, or on a miss into the caller's own key, so it lasts no
        // longer than that storage.
        if (row.key == key) return row.text;
    }
    return key;
}

std::u16string QCStringTable::GetText(std::string_view key) const { return QOR::Utf8ToUtf16(Lookup(key)); }

void QCStringTable::Clear() {
    rows.clear();
    rowCount = 0;
}
