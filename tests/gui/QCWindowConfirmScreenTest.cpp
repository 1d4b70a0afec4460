// The confirm dialog of the fixtures answered by clicks through SDL's queue, and labels that the
// manager and the paged grids localise from a real string table at creation.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/gui/QCPages.h"
#include "engine/gui/QCPagesItem.h"
#include "engine/gui/QCWindow_Confirm.h"
#include "engine/gui/QC_GUI_WLABEL.h"
#include "tests/gui/QCWindowScreen.h"

namespace {
void Note(void* log, int32_t value) {
    static_cast<std::vector<int32_t>*>(log)->push_back(value);
}

// The confirm dialog is modal on layer 10 at the middle of the screen: yes at (412, 484), no at
// (512, 484), cancel at (612, 484). "Back" lies behind it with its button at (512, 384).
class ConfirmOnScreen : public QCWindowScreen {
protected:
    void SetUp() override {
        QCWindowScreen::SetUp();
        LoadStrings("strings.xml");
        confirm = dynamic_cast<QCWindow_Confirm*>(manager->CreateWindowFromFile("confirm.xml"));
        ASSERT_NE(confirm, nullptr);
        back = static_cast<QCTestWindow*>(manager->CreateWindowFromFile("back.xml"));
        ASSERT_NE(back, nullptr);
        confirm->answer = {&answers, Note};
        manager->Open("Back", false);
        Step();
    }
    QC_GUI_WLABEL* Label(int32_t id) { return dynamic_cast<QC_GUI_WLABEL*>(confirm->gui->root->FindById(id)); }

    // The columns of bright ink on the rows around y.
    std::pair<int, int> InkColumns(int y) const {
        int first = -1, last = -1;
        for (int row = y - 10; row <= y + 10; ++row)
            for (int x = 0; x < frame.width; ++x) {
                if ((At(x, row) & 0xFF) < 0xA0 || (At(x, row) >> 16 & 0xFF) < 0xA0) continue;
                if (first < 0 || x < first) first = x;
                if (x > last) last = x;
            }
        return {first, last};
    }

    QCWindow_Confirm* confirm = nullptr;
    QCTestWindow* back = nullptr;
    std::vector<int32_t> answers;
    std::vector<int32_t> results;
};

TEST_F(ConfirmOnScreen, YesNoAndCloseAnswerThroughTheCallbacks) {
    struct Case {
        int x;
        int32_t answer;
        int32_t result;
        const char* what;
    };
    const Case cases[] = {{412, 1, 1, "yes"}, {512, 0, -1, "no"}, {612, 0, 0, "close"}};
    for (const Case& c : cases) {
        answers.clear();
        results.clear();
        ASSERT_EQ(manager->OpenConfirm("Confirm", {&results, Note}), confirm);
        Frame();
        EXPECT_TRUE(SameColour(At(c.x, 484), kRed)) << c.what;
        Click(512, 384);  // Back's button, behind the modal dialog
        EXPECT_TRUE(back->buttons.empty()) << c.what;
        EXPECT_TRUE(answers.empty()) << c.what;
        Click(c.x, 484);
        EXPECT_EQ(answers, std::vector<int32_t>{c.answer}) << c.what;
        EXPECT_EQ(results, std::vector<int32_t>{c.result}) << c.what;
        Frame();
        EXPECT_EQ(manager->FindOpen("Confirm"), nullptr) << c.what;
        EXPECT_TRUE(SameColour(At(c.x, 484), kBackground)) << c.what;  // the dialog closed itself
        MoveTo(1010, 10);
    }
    Click(512, 384);
    EXPECT_EQ(back->buttons, std::vector<int32_t>{5});  // Back takes input again
}

TEST_F(ConfirmOnScreen, TheQuestionIsTheLocalisedTemplateFilledIn) {
    ASSERT_NE(Label(2), nullptr);
    EXPECT_EQ(Label(2)->text, u"Delete %s?");  // localised when the manager created the window
    EXPECT_EQ(Label(6)->text, u"Delete Ann?");  // no key: kept as written
    confirm->FormatText(0, std::u16string(u"Ann"));
    EXPECT_EQ(Label(2)->text, u"Delete Ann?");
    manager->OpenConfirm("Confirm", {});
    Frame();
    // Drawn as long as the same text written out, one line below.
    const auto question = InkColumns(284);
    const auto written = InkColumns(324);
    EXPECT_GT(question.second - question.first, 50);
    EXPECT_EQ(question, written);
    confirm->FormatText(1, std::u16string(u"Bo"));
    Frame();
    EXPECT_LT(InkColumns(284).second, written.second);
}

TEST_F(QCWindowScreen, GridItemsAreLocalisedWhenTheGridIsGivenTheTable) {
    LoadStrings("strings.xml");
    pugi::xml_document d;
    ASSERT_TRUE(d.load_string(R"(<pages cols="2" rows="1">
        <i size="10 10"><GUI><WLABEL ID="1" FONT="fixture_font.xml" FONT_TEXTURE="fixture_font.png" TEXT="LEVEL_TITLE"/></GUI></i>
        <i size="10 10"><GUI><WLABEL ID="1" FONT="fixture_font.xml" FONT_TEXTURE="fixture_font.png" TEXT="PACK_TITLE"/>
          <WLABEL ID="2" FONT="fixture_font.xml" FONT_TEXTURE="fixture_font.png" TEXT="NO_SUCH_KEY"/></GUI></i>
      </pages>)"));
    QCPages localised;
    localised.LoadFromXml(d.document_element(), &strings);
    QCPages raw;
    raw.LoadFromXml(d.document_element(), nullptr);
    auto text = [](QCPages& grid, size_t item, int32_t id) {
        return dynamic_cast<QC_GUI_WLABEL*>(grid.items[item]->gui->root->FindById(id))->text;
    };
    EXPECT_EQ(text(localised, 0, 1), u"Level");
    EXPECT_EQ(text(localised, 1, 1), u"Pack");
    EXPECT_EQ(text(localised, 1, 2), u"NO_SUCH_KEY");
    EXPECT_EQ(text(raw, 0, 1), u"LEVEL_TITLE");
}
}  // namespace
