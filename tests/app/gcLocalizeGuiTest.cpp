/*
 * Checks that gcLocalizeGui swaps the key in a label's TEXT for its entry in the string table and
 * leaves a text that is no key as it was. The fixture fills the table from a workbook before a
 * test runs; the test then parses a small GUI with Load, passes the container's root to the
 * function and reads the labels back by id.
 */
#include "game/app/gcLocalizeGui.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <string>

#include "engine/core/QORString.h"
#include "engine/gui/QCGuiContainer.h"
#include "engine/gui/QC_GUI_WLABEL.h"
#include "engine/resources/QCStringTable.h"

namespace {
// A missing id and a widget of another type both give the marker text, so a failed lookup shows up
// as a plain mismatch.
std::string LabelText(QCGuiContainer& gui, int32_t id) {
    auto* label = dynamic_cast<QC_GUI_WLABEL*>(gui.root->FindById(id));
    return label ? QOR::Utf16ToUtf8(label->text) : "<no label>";
}

class gcLocalizeGuiTest : public ::testing::Test {
protected:
    QCStringTable strings;
    QCGuiContainer gui;

    void SetUp() override {
        pugi::xml_document workbook;
        const std::string path = std::string(QOR_FIXTURES_DIR) + "/gui/windows/strings.xml";
        ASSERT_TRUE(workbook.load_file(path.c_str()));
        ASSERT_TRUE(strings.LoadDocument(workbook));
    }
    void Load(const char* xml) {
        pugi::xml_document document;
        ASSERT_TRUE(document.load_string(xml));
        gui.LoadFromXml(document.document_element());
    }
};

TEST_F(gcLocalizeGuiTest, EveryLabelOfTheTreeTakesItsText) {
    Load(R"(<GUI>
        <WLABEL ID="1" FONT="f.xml" FONT_TEXTURE="f.png" TEXT="PACK_TITLE"><POSITION>0 0</POSITION></WLABEL>
        <IMAGE ID="2" TEXTURE="gui image.png"><POSITION>0 0</POSITION><CONTEXT>
            <WLABEL ID="3" FONT="f.xml" FONT_TEXTURE="f.png" TEXT="LEVEL_TITLE"><POSITION>0 0</POSITION></WLABEL>
            <WLABEL ID="4" FONT="f.xml" FONT_TEXTURE="f.png" TEXT="not a key"><POSITION>0 0</POSITION></WLABEL>
        </CONTEXT></IMAGE></GUI>)");
    gcLocalizeGui(gui.root.get(), strings);
    EXPECT_EQ(LabelText(gui, 1), "Pack");
    EXPECT_EQ(LabelText(gui, 3), "Level");  // nested under another widget
    EXPECT_EQ(LabelText(gui, 4), "not a key");
    // A null root is accepted and the call simply returns.
    gcLocalizeGui(nullptr, strings);
}

TEST_F(gcLocalizeGuiTest, ATreeWithoutLabelsStaysAsItIs) {
    Load(R"(<GUI><IMAGE ID="2" TEXTURE="gui image.png"><POSITION>5 6</POSITION></IMAGE></GUI>)");
    // Only images here: the child count and the id show that the walk neither drops nor replaces a
    // widget.
    gcLocalizeGui(gui.root.get(), strings);
    ASSERT_EQ(gui.root->children.size(), 1u);
    EXPECT_EQ(gui.root->children[0]->GetId(), 2);
}
}  // namespace
