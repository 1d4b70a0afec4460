/*
 * Drives the confirm, edit box and simple dialogs from short inline XML descriptions. The fixture
 * loads a description into a window and puts the window straight into the manager's loaded list,
 * so that tests can open it by name and step it with Update. Presses are simulated by calling
 * OnButton or OnMouseUp on the window itself. What a dialog reports comes back through delegates,
 * pairs of object and function, which append to the fixture's vectors.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/QS_APP_HOOKS.h"
#include "engine/gui/QCWindowManager.h"
#include "engine/gui/QCWindow_Confirm.h"
#include "engine/gui/QCWindow_Editbox.h"
#include "engine/gui/QCWindow_Simple.h"
#include "engine/gui/QC_GUI_BUTTON5.h"
#include "engine/gui/QC_GUI_LINEBOX.h"
#include "engine/gui/QC_GUI_WLABEL.h"
#include "engine/gui/QORWindowTypes.h"
#include "tests/gui/QCTestWindow.h"

namespace {
// The object of the delegate must be a vector of int32_t. A null object is passed only where the
// dialog is refused and the callback is not expected to run.
void Note(void* log, int32_t value) {
    static_cast<std::vector<int32_t>*>(log)->push_back(value);
}

class QCWindowDialogsTest : public ::testing::Test {
protected:
    QCWindowManager manager{nullptr};
    // Holds one description at a time: parsing the next one discards the earlier nodes.
    pugi::xml_document document;
    std::vector<int32_t> answers;
    // Filled by the delegate given to OpenConfirm, while answers is filled by the dialog's own
    // delegate; the two report different values for button 4.
    std::vector<int32_t> results;

    void SetUp() override { QOR::gHooks.frameTime = 0.1f; }
    void TearDown() override { QOR::gHooks.frameTime = 0.0f; }

    template <typename Window>
    Window* Add(Window* window, const char* xml) {
        // The attributes have to be read before ComputePositions can use them. The back pointer
        // and the list entry are set by hand because the window does not come from the manager's
        // own file loading.
        document.load_string(xml);
        window->LoadFromXml(document.document_element());
        window->ComputePositions();
        window->manager = &manager;
        manager.loaded.push_back(window);
        return window;
    }
    // The text is pasted unescaped into a quoted XML attribute, so it must hold no double quote,
    // ampersand or less-than sign.
    QCWindow_Confirm* Confirm(const char* text = "Delete %s?") {
        const std::string xml = std::string(R"(<w _type="G_WINDOW_CONFIRM" _name="Ask" _typeOpen="SH_MOMENTAL"
            _typeClose="SH_MOMENTAL"><GUI><WLABEL ID="2" FONT="none.xml" FONT_TEXTURE="none.png" TEXT=")") +
                                text + R"("/></GUI></w>)";
        auto* confirm = static_cast<QCWindow_Confirm*>(QOR::CreateWindowByType("G_WINDOW_CONFIRM"));
        return Add(confirm, xml.c_str());
    }
};

TEST_F(QCWindowDialogsTest, TheConfirmTypeIsRegisteredFromTheStart) {
    QCWindow* w = QOR::CreateWindowByType(QCWindow_Confirm::kTypeName);
    ASSERT_NE(dynamic_cast<QCWindow_Confirm*>(w), nullptr);
    // This window never entered a manager, so the test deletes it.
    delete w;
    EXPECT_EQ(QOR::CreateWindowByType("G_WINDOW_NOBODY"), nullptr);
}

TEST_F(QCWindowDialogsTest, ConfirmAnswersYesNoAndCancelAndClosesItself) {
    QCWindow_Confirm* confirm = Confirm();
    ASSERT_NE(confirm->label, nullptr);
    confirm->answer = {&answers, Note};
    struct Case {
        int32_t button;
        int32_t answer;
        int32_t result;
    };
    // Buttons 4 and 5 both answer 0; only the result, -1 against 0, tells them apart.
    for (const Case c : {Case{3, 1, 1}, Case{4, 0, -1}, Case{5, 0, 0}}) {
        answers.clear();
        results.clear();
        ASSERT_EQ(manager.OpenConfirm("Ask", {&results, Note}), confirm);
        manager.Update();
        confirm->OnButton(c.button);
        EXPECT_EQ(answers, std::vector<int32_t>{c.answer}) << c.button;
        EXPECT_EQ(results, std::vector<int32_t>{c.result}) << c.button;
        // The button only starts the close; this update ends it, so the next case can open the
        // same dialog afresh.
        manager.Update();
        EXPECT_EQ(manager.FindOpen("Ask"), nullptr) << c.button;
    }
    answers.clear();
    confirm->OnButton(6);
    EXPECT_TRUE(answers.empty());
}

TEST_F(QCWindowDialogsTest, OpenConfirmRefusesWindowsThatAreNoConfirmDialogs) {
    Add(MakeInstantWindow("Plain"), "<w/>");
    EXPECT_EQ(manager.OpenConfirm("Plain", {nullptr, Note}), nullptr);
    EXPECT_EQ(manager.OpenConfirm("Nobody", {nullptr, Note}), nullptr);
    EXPECT_TRUE(manager.open.empty());
}

TEST_F(QCWindowDialogsTest, TheTemplateIsTakenOnceAndLongTextsAreCut) {
    QCWindow_Confirm* confirm = Confirm();
    confirm->FormatText(0, std::u16string(u"Ann"));
    EXPECT_EQ(confirm->label->text, u"Delete Ann?");
    // The second name appears only if the template with its placeholder was kept: the label by now
    // reads "Delete Ann?".
    confirm->FormatText(1, std::u16string(u"Bob"));
    EXPECT_EQ(confirm->label->text, u"Delete Bob?");
    confirm->FormatText(0, 5);  // a number for a text conversion is never read as a text
    EXPECT_EQ(confirm->label->text, u"Delete s?");
    // Uncut, the text would have 7 + 600 + 1 = 608 characters.
    confirm->FormatText(0, std::u16string(600, u'x'));
    EXPECT_EQ(confirm->label->text.size(), 511u);
}

bool OnlyAnn(void*, const std::u16string& text) { return text == u"Ann"; }

TEST_F(QCWindowDialogsTest, TheEditBoxEnablesOkOnlyForAcceptedTexts) {
    auto* box = Add(new QCWindow_Editbox, R"(<w _name="Name" _typeOpen="SH_MOMENTAL" _typeClose="SH_MOMENTAL">
        <GUI><LINEBOX ID="2" TEXTURE="f.png" FONT="f.xml" FONT_TEXTURE="f.png"/>
             <BUTTON5 ID="3" TEXTURE="ok.png"/><BUTTON5 ID="4" TEXTURE="no.png"/>
             <WLABEL ID="5" FONT="f.xml" FONT_TEXTURE="f.png" TEXT="taken"/></GUI>
        <settings text_color="FF112233" text_color_error="445566"/></w>)");
    ASSERT_NE(box->lineBox, nullptr);
    ASSERT_NE(box->okButton, nullptr);
    ASSERT_NE(box->errorLabel, nullptr);
    EXPECT_EQ(box->lineBox->forbidden.size(), 31u);
    EXPECT_EQ(box->lineBox->clickFocusDisabled, 1);
    EXPECT_EQ(box->textColour, 0xFF112233u);
    EXPECT_EQ(box->errorColour, 0x00445566u);  // six digits: transparent
    manager.Open("Name", false);
    manager.Update();
    EXPECT_EQ(box->GetText(), u"");
    // An empty text disables OK but shows no error.
    EXPECT_EQ(box->okButton->state, QC_GUI_BUTTON5::kDisabled);
    EXPECT_EQ(box->errorLabel->visible, 0);
    EXPECT_EQ(box->lineBox->focus, 1);

    struct Case {
        const char16_t* text;
        bool validator;
        int32_t ok;
        uint8_t errorVisible;
    };
    // The order matters: "Ann" follows the refused "Bob", so the last row also proves that the
    // error label is hidden again.
    const Case cases[] = {
        {u"A", false, QC_GUI_BUTTON5::kNormal, 0},
        {u"", false, QC_GUI_BUTTON5::kDisabled, 0},
        {u"Bob", true, QC_GUI_BUTTON5::kDisabled, 1},
        {u"Ann", true, QC_GUI_BUTTON5::kNormal, 0},
    };
    for (const Case& c : cases) {
        box->validator = {nullptr, c.validator ? OnlyAnn : nullptr};
        box->lineBox->text = c.text;  // as typed; the line box measures texts only once built
        box->OnMouseUp(1);
        EXPECT_EQ(box->okButton->state, c.ok) << std::string(c.text, c.text + std::char_traits<char16_t>::length(c.text));
        EXPECT_EQ(box->errorLabel->visible, c.errorVisible);
    }
    EXPECT_EQ(box->lineBox->fontColour, 0xFF112233u);
    // The validator of the last case, OnlyAnn, is still installed here.
    box->lineBox->text = u"Bob";
    box->OnMouseUp(1);
    EXPECT_EQ(box->lineBox->fontColour, 0x00445566u);
}

TEST_F(QCWindowDialogsTest, ASimpleWindowIgnoresItsButtons) {
    auto* simple = Add(new QCWindow_Simple, R"(<w _name="Credits"/>)");
    simple->OnButton(3);
    EXPECT_EQ(simple->name, "Credits");
}
}  // namespace
