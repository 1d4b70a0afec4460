// The GUI XML factory and the container: kinds, required and common attributes, nesting, depth
// lists, grouping by texture, scripts, localisation and malformed descriptions.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/QS_DELEGATE.h"
#include "engine/gui/QCGuiContainer.h"
#include "engine/gui/QC_GUI_LISTBOX.h"
#include "engine/gui/QC_GUI_PANEL.h"
#include "engine/gui/QC_GUI_PANEL9.h"
#include "engine/gui/QC_GUI_PROGRESS_BAR.h"
#include "engine/gui/QC_GUI_SLIDER13.h"
#include "engine/gui/QC_GUI_WLABEL.h"
#include "engine/gui/QORGuiFactory.h"
#include "engine/gui/QORGuiXml.h"
#include "engine/gui/QORWidgetSupport.h"
#include "engine/resources/QCStringTable.h"
#include "tests/support/QORGuiTestFixture.h"

namespace {
// Returns a widget the caller must delete, or null when the factory refuses the element. The
// document is static, so its nodes outlive the call, but the next call replaces them.
QC_GUI_OBJECT* Create(const std::string& xml) {
    static pugi::xml_document document;
    document.load_string(xml.c_str());
    return QOR::CreateGuiObject(document.document_element());
}

// SimpleSlider and PAGE_NUMBER report the code 0, so 0 cannot mark a refusal and a negative value
// does.
struct KindCase {
    const char* xml;
    int32_t typeCode;  // -1: no widget
};

// A kind's name has to match whole, so BUTTON is not taken for BUTTON5. The other refused rows
// lack a required attribute, such as END on SLIDER13, and the factory then returns null instead of
// a half-filled widget.
TEST(GuiFactory, KindsByNameInAnyCaseAndTheirRequiredAttributes) {
    const KindCase cases[] = {
        {R"(<Button5 ID="1" TEXTURE="t"/>)", 1},
        {R"(<BUTTON ID="1" TEXTURE="t"/>)", -1},
        {R"(<BUTTON5 ID="1"/>)", -1},
        {R"(<checkbox ID="1" TEXTURE="t"/>)", 2},
        {R"(<CHECKBOX_IOS ID="1" TX_PANEL="p" TX_BTN="b"/>)", 16},
        {R"(<CHECKBOX_IOS ID="1" TX_PANEL="p"/>)", -1},
        {R"(<LINEBOX ID="1" TEXTURE="t" FONT="f" FONT_TEXTURE="g"/>)", 4},
        {R"(<LINEBOX ID="1" TEXTURE="t" FONT="f"/>)", -1},
        {R"(<PROGRESS_BAR ID="1"/>)", 5},
        {R"(<PROGRESS_BAR/>)", -1},
        {R"(<PANEL ID="1" TEXTURE="t"/>)", 7},
        {R"(<IMAGE ID="1" TEXTURE="t"/>)", 9},
        {R"(<SLIDER13 ID="1" TEXTURE="t" START="0 0" END="100 0"/>)", 11},
        {R"(<SLIDER13 ID="1" TEXTURE="t" START="0 0"/>)", -1},
        {R"(<WLABEL ID="1" FONT="f" FONT_TEXTURE="g"/>)", 13},
        {R"(<WLABEL ID="1" FONT="f"/>)", -1},
        {R"(<LISTBOX ID="1" LIST_TEXTURE="a" PANEL_TEXTURE="b" SLIDER12_TEXTURE="c" FONT="d" FONT_TEXTURE="e"/>)", 14},
        {R"(<LISTBOX ID="1" LIST_TEXTURE="a" PANEL_TEXTURE="b" FONT="d" FONT_TEXTURE="e"/>)", -1},
        {R"(<PANEL9 ID="1"/>)", 15},
        {R"(<SimpleSlider ID="1" PROGRESS="p" RUNNER="r"/>)", 0},
        {R"(<PAGE_NUMBER ID="1"/>)", 0},
        {R"(<PAGE_NUMBER/>)", -1},
    };
    for (const KindCase& c : cases) {
        QC_GUI_OBJECT* widget = Create(c.xml);
        if (c.typeCode < 0) {
            EXPECT_EQ(widget, nullptr) << c.xml;
        } else {
            ASSERT_NE(widget, nullptr) << c.xml;
            EXPECT_EQ(widget->typeCode, c.typeCode) << c.xml;
            EXPECT_EQ(widget->GetId(), 1) << c.xml;
        }
        // Deleting null does nothing, so the refused rows can pass through here too.
        delete widget;
    }
}

// Panels 1, 2 and 3 nest through context elements, whose name is accepted in either case. UNKNOWN
// is passed over without ending the load, so panel 5 after it still appears.
TEST(GuiFactory, CommonAttributesAndNesting) {
    QCGuiContainer container;
    pugi::xml_document document;
    document.load_string(R"(<gui>
        <PANEL ID="1" TEXTURE="t" VISIBLE="no" ENABLE="false">
          <TRANSFORM>10 20 0 0 0 0 0 0 0.5 2 2 1</TRANSFORM>
          <context>
            <PANEL ID="2" TEXTURE="t"><POSITION>5 6</POSITION>
              <CONTEXT><PANEL ID="3" TEXTURE="t"><TRANSFORM>1 2 3</TRANSFORM></PANEL></CONTEXT>
            </PANEL>
            <PANEL ID="4" TEXTURE="t"><SIZE>30</SIZE></PANEL>
          </context>
        </PANEL>
        <UNKNOWN ID="9"/>
        <PANEL ID="5" TEXTURE="t" VISIBLE="Yes"/>
      </gui>)");
    container.LoadFromXml(document.document_element());
    QC_GUI_OBJECT& root = *container.root;
    ASSERT_EQ(root.children.size(), 2u);
    QC_GUI_OBJECT* outer = root.children[0];
    EXPECT_EQ(outer->visible, 0);
    EXPECT_EQ(outer->enabled, 0);
    EXPECT_FLOAT_EQ(outer->transform.position.x, 10.0f);
    EXPECT_FLOAT_EQ(outer->transform.rotation.z, 0.5f);
    EXPECT_FLOAT_EQ(outer->transform.scale.x, 2.0f);
    // The parent links follow the nesting: a top-level widget hangs from the container's root,
    // panel 2 from panel 1. The position of a nested widget therefore counts from the widget
    // around it.
    EXPECT_EQ(outer->transform.parent, &root.transform);
    auto* second = root.FindById(2);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->visible, 1);  // VISIBLE came before the children existed
    EXPECT_EQ(second->enabled, 1);
    EXPECT_FLOAT_EQ(second->transform.position.x, 5.0f);
    EXPECT_EQ(second->transform.parent, &outer->transform);
    EXPECT_FLOAT_EQ(root.FindById(3)->transform.position.x, 0.0f);  // a short TRANSFORM changes nothing
    EXPECT_FLOAT_EQ(static_cast<QC_GUI_PANEL*>(root.FindById(4))->width, 0.0f);  // nor a short SIZE
    EXPECT_EQ(root.FindById(9), nullptr);
    EXPECT_EQ(root.FindById(5)->visible, 1);

    // Three levels of widgets give three filled lists with an empty one after them. The root
    // itself is in none of them; list 0 starts with its children.
    ASSERT_EQ(container.depthLists.size(), 4u);  // the last list stays empty
    auto ids = [&](size_t depth) {
        std::vector<int32_t> out;
        for (QC_GUI_OBJECT* widget : container.depthLists[depth]) out.push_back(widget->GetId());
        return out;
    };
    EXPECT_EQ(ids(0), (std::vector<int32_t>{1, 5}));
    EXPECT_EQ(ids(1), (std::vector<int32_t>{2, 4}));
    EXPECT_EQ(ids(2), (std::vector<int32_t>{3}));

    // If the second load added to the first, the root would have four children here.
    container.LoadFromXml(document.document_element());  // a second load replaces the first
    EXPECT_EQ(container.root->children.size(), 2u);
}

// A widget that answers a texture of the test's choosing.
class Textured : public QC_GUI_OBJECT {
public:
    // The pointer is borrowed, so the texture has to outlive the widget.
    Textured(int32_t id, QS_TEXTURE* texture) : QC_GUI_OBJECT(id), texture(texture) {}
    QS_TEXTURE* GetTexture() override { return texture; }
    QS_TEXTURE* texture;
};

// The textures come in as a, b, c, a, b and leave as a, a, c, b, b. Equal textures end up side by
// side, but the order of attachment is not kept: the result is as if widget 4 had traded places
// with 2, which puts 3 ahead of 2. A stable grouping would give 1, 4, 2, 5, 3, so nothing should
// rely on attachment order within a level.
TEST(GuiContainer, GroupsEachLevelByTexture) {
    QS_TEXTURE a, b, c;
    QCGuiContainer container;
    QC_GUI_OBJECT* ids[] = {new Textured(1, &a), new Textured(2, &b), new Textured(3, &c), new Textured(4, &a),
                            new Textured(5, &b)};
    for (QC_GUI_OBJECT* widget : ids) container.root->Attach(widget);
    container.RebuildDepthLists();
    std::vector<int32_t> order;
    for (QC_GUI_OBJECT* widget : container.depthLists[0]) order.push_back(widget->GetId());
    EXPECT_EQ(order, (std::vector<int32_t>{1, 4, 3, 2, 5}));
}

// Event names are compared with their case, so grab is passed over. Among the matching scripts a
// later text replaces an earlier one, while the empty last one replaces nothing, which leaves
// "drag me".
TEST(GuiFactory, ScriptsKeepTheirEventTextInTheirRecords) {
    QC_GUI_OBJECT* widget = Create(R"(<PANEL ID="1" TEXTURE="t">
        <SCRIPTS><S EVENT="GRAB">first</S><S EVENT="grab">wrong case</S><S EVENT="GRAB">drag me</S><S EVENT="GRAB"/></SCRIPTS>
      </PANEL>)");
    auto* panel = dynamic_cast<QC_GUI_PANEL*>(widget);
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(panel->dragRecord, nullptr);
    EXPECT_EQ(panel->dragRecord->script, "drag me");
    // The record carries its widget's address as an integer, so that value is of use only as long
    // as the panel lives.
    EXPECT_EQ(panel->dragRecord->userData, reinterpret_cast<intptr_t>(panel));
    EXPECT_EQ(panel->dragRecord->function, nullptr);
    delete widget;

    widget = Create(R"(<SLIDER13 ID="2" TEXTURE="t" START="0 0" END="100 0">
        <SCRIPTS><S EVENT="VALUE_CHANGED">volume</S></SCRIPTS></SLIDER13>)");
    auto* slider = dynamic_cast<QC_GUI_SLIDER13*>(widget);
    ASSERT_NE(slider, nullptr);
    ASSERT_NE(slider->valueRecord, nullptr);
    EXPECT_EQ(slider->valueRecord->script, "volume");
    delete widget;
}

// MAX_ROW is 2, yet the three rows of the description load. The limit acts in AddItem, which finds
// 3 rows and adds nothing.
TEST(GuiFactory, ListBoxRowsAreNeverCutByTheirOwnMaximum) {
    QC_GUI_OBJECT* widget = Create(R"(<LISTBOX ID="1" LIST_TEXTURE="a" PANEL_TEXTURE="b" SLIDER12_TEXTURE="c" FONT="d"
        FONT_TEXTURE="e" MAX_ROW="2" ROW_TEXTURE="r" DRAW_COUNT="0"><ITEMS><I>a%s</I><I>b</I><I>c</I></ITEMS></LISTBOX>)");
    auto* list = dynamic_cast<QC_GUI_LISTBOX*>(widget);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->rows.size(), 3u);
    // A DRAW_COUNT of 0 turns into a count far above the number of rows, so it does not mean that
    // no row is shown.
    EXPECT_EQ(list->visibleRows, 99999);
    list->AddItem("d");
    EXPECT_EQ(list->rows.size(), 3u);
    // Pushing straight into rows bypasses the maximum and makes b stand at both 1 and 3.
    // SelectByText settles on the last match, 3, and an unknown text leaves the selection where it
    // was.
    list->rows.push_back(u"b");
    list->SelectByText(u"b");
    EXPECT_EQ(list->selectedRow, 3);
    list->SelectByText(u"none");
    EXPECT_EQ(list->selectedRow, 3);
    delete widget;
}

// A label's own text serves as its key. A table row gives the key in its first cell and the
// translation in its second. The walk starts at the root and reaches nested labels, so the widgets
// must be loaded before it runs; a text without a matching row stays as it is.
TEST(GuiFactory, LabelsTakeTheirLocalisedTexts) {
    QCGuiContainer container;
    pugi::xml_document gui;
    gui.load_string(R"(<gui><PANEL ID="1" TEXTURE="t"><CONTEXT>
        <WLABEL ID="2" FONT="f" FONT_TEXTURE="g" TEXT="menu.play"/></CONTEXT></PANEL>
        <WLABEL ID="3" FONT="f" FONT_TEXTURE="g" TEXT="not a key"/></gui>)");
    container.LoadFromXml(gui.document_element());
    pugi::xml_document strings;
    strings.load_string(R"(<Row><Cell><Data>menu.play</Data></Cell><Cell><Data>Играть</Data></Cell></Row>)");
    QCStringTable table;
    table.LoadRows(strings.document_element());
    QOR::LocaliseGuiTexts(container.root.get(), table);
    EXPECT_EQ(static_cast<QC_GUI_WLABEL*>(container.root->FindById(2))->text, u"Играть");
    EXPECT_EQ(static_cast<QC_GUI_WLABEL*>(container.root->FindById(3))->text, u"not a key");
}

// Found by fuzzing the GUI factory: each nested CONTEXT was one more recursion, so a deep enough
// description overflowed the stack. The widgets stop at 128 elements deep, 64 nested panels.
TEST(GuiFactory, DeeplyNestedWidgetsStopAtTheDepthLimit) {
    constexpr int kNesting = 100000;
    std::string xml;
    for (int i = 0; i < kNesting; ++i) xml += "<PANEL ID=\"1\" TEXTURE=\"gui panel.png\"><CONTEXT>";
    for (int i = 0; i < kNesting; ++i) xml += "</CONTEXT></PANEL>";
    std::unique_ptr<QC_GUI_OBJECT> top(Create(xml));
    ASSERT_NE(top, nullptr);
    // The top panel counts as 1 and each step down adds one. Following the first child is enough,
    // since a panel in this description holds at most one. PANEL and CONTEXT both count as
    // elements, hence 64 as half of 128.
    int depth = 1;
    for (QC_GUI_OBJECT* widget = top.get(); !widget->children.empty(); widget = widget->children.front()) ++depth;
    EXPECT_EQ(depth, 64);
}

// 1, t, T, y and Y mean yes. A leading space is not skipped, so " 1" is false, and so is an empty
// text.
TEST(GuiFactory, BooleansByTheirFirstCharacter) {
    for (const char* yes : {"1", "true", "T", "yes", "Y"}) EXPECT_TRUE(QOR::GuiBool(yes)) << yes;
    for (const char* no : {"", "0", "false", "no", " 1"}) EXPECT_FALSE(QOR::GuiBool(no)) << no;
}

// Gives these tests a suite name of their own on top of the shared fixture, which holds the
// container they load into.
class GuiLoad : public GuiScreen {};

TEST_F(GuiLoad, MalformedDescriptionLoadsWhatItCanAndRunsSafely) {
    Load("malformed.xml");
    std::vector<int32_t> ids;
    for (QC_GUI_OBJECT* widget : container->root->children) ids.push_back(widget->GetId());
    // Refused elements leave gaps in the ids instead of ending the load. Widget 12 is not a direct
    // child of the root, so it is looked up through the tree instead.
    EXPECT_EQ(ids, (std::vector<int32_t>{2, 4, 5, 6, 7, 8, 9, 10, 11, 13, 14}));
    EXPECT_NE(container->root->FindById(12), nullptr);
    // Input over every widget and a few frames: missing pictures, fonts and empty ranges are
    // drawn with the default texture or not at all, and never divide by zero.
    for (int x = 0; x < 60; x += 5) {
        // Twelve points along the diagonal from (0, 0) to (55, 55), with a move, a click and two
        // keys at each.
        MoveTo(x, x);
        Click(x, x);
        Press(SDL_SCANCODE_DOWN);
        Press(SDL_SCANCODE_A);
    }
    auto* slider = Find<QC_GUI_SLIDER13>(7);
    ASSERT_NE(slider, nullptr);
    EXPECT_FLOAT_EQ(slider->value, 3.0f);
    EXPECT_EQ(Frame().width, 1024);
}

// Found by fuzzing the GUI factory: a size near the top of the integer range became a float
// that no integer holds when the nine-slice mapped its texels.
TEST_F(GuiLoad, SizesAndPlacesBeyondTheScreenRangeAreIgnored) {
    Load("fuzz/size_beyond_int.xml");
    ASSERT_EQ(container->root->children.size(), 1u);
    auto* panel = dynamic_cast<QC_GUI_PANEL9*>(container->root->children.front());
    ASSERT_NE(panel, nullptr);
    // The panel survives with a width below the screen's, unlike the sliders of the next test,
    // which are dropped whole.
    EXPECT_LT(panel->width, 1024.0f);
    EXPECT_EQ(Frame().width, 1024);
}

// Found by fuzzing the GUI factory: a slider end far off the screen made a bounding box no
// integer holds.
TEST_F(GuiLoad, SlidersReachingFarBeyondTheScreenAreSkipped) {
    for (const char* file : {"fuzz/slider_far_end.xml", "fuzz/slider_far_start.xml"}) {
        Load(file);
        EXPECT_TRUE(container->root->children.empty()) << file;
        EXPECT_EQ(Frame().width, 1024) << file;
    }
}

// A track a hair longer than its thumb leaves almost no pixels per unit: dragging the thumb
// gives a raw value beyond any integer, which snaps to the maximum instead of overflowing.
TEST_F(GuiLoad, DraggingOnATrackBarelyLongerThanItsThumbEndsAtTheMaximum) {
    pugi::xml_document document;
    ASSERT_TRUE(document.load_string(
        "<g><SLIDER13 ID='7' TEXTURE='gui slider13.png' START='300 100' END='340 100' BTN_DISTANCE='1.4999999'"
        " RADIUS='5' MIN='0' MAX='16777216' STEP='1' VALUE='0'/></g>"));
    container->LoadFromXml(document.document_element());
    container->AcquireResources();
    auto* slider = Find<QC_GUI_SLIDER13>(7);
    ASSERT_NE(slider, nullptr);
    MoveTo(320, 100);
    MoveTo(320, 100);
    // The press lands on the thumb, which has almost no travel and so sits near the middle of the
    // track, 320 between 300 and 340. Step lets the slider take the press before the mouse moves
    // on; the 8 pixels that follow are far more than the travel.
    QOR::InjectMouseButtonDown(SDL_BUTTON_LEFT, 320, 100);
    Step();
    MoveTo(328, 100);
    // The maximum is 2 to the power of 24, which a float holds exactly.
    EXPECT_FLOAT_EQ(slider->value, 16777216.0f);
}

TEST_F(GuiLoad, VerticalSliderGeometryAndClamping) {
    pugi::xml_document document;
    ASSERT_TRUE(document.load_string(
        "<g><SLIDER13 ID='7' TEXTURE='gui slider13.png' START='300 100' END='300 400' BTN_DISTANCE='2'"
        " MIN='10' MAX='110' STEP='5' VALUE='0'/></g>"));
    container->LoadFromXml(document.document_element());
    // Resources are acquired after the load and before the geometry is read; built is checked
    // first because the numbers below depend on it.
    container->AcquireResources();
    auto* slider = Find<QC_GUI_SLIDER13>(7);
    ASSERT_NE(slider, nullptr);
    ASSERT_EQ(slider->built, 1);
    // Parts 10 wide: the ends inset by 5 about the middle (300, 250), a thumb 20 long, and
    // (290 - 40) / 100 = 2.5 pixels per unit.
    EXPECT_FLOAT_EQ(slider->transform.position.y, 250.0f);
    // The parts are placed from the middle of the slider: half of the length 300 less the inset of
    // 5 is 145 either way.
    EXPECT_FLOAT_EQ(slider->minusTransform.position.y, -145.0f);
    EXPECT_FLOAT_EQ(slider->plusTransform.position.y, 145.0f);
    EXPECT_FLOAT_EQ(slider->value, 10.0f);  // raised to the minimum
    // The thumb sits (value - 60) * 2.5 from the middle, 60 being halfway between 10 and 110, so
    // the minimum gives -50 * 2.5 = -125.
    EXPECT_FLOAT_EQ(slider->thumbTransform.position.y, -125.0f);
    slider->SetValue(60.0f);
    EXPECT_FLOAT_EQ(slider->thumbTransform.position.y, 0.0f);
    // 113 lies beyond the maximum, so the value stops at 110 and the thumb at 50 * 2.5 = 125.
    slider->SetValue(113.0f);
    EXPECT_FLOAT_EQ(slider->value, 110.0f);
    EXPECT_FLOAT_EQ(slider->thumbTransform.position.y, 125.0f);
    // The end lies below the start: the parts turn by a quarter, the body and fill run along.
    EXPECT_NEAR(slider->thumbTransform.rotation.z, 1.5707963f, 1e-5f);
    EXPECT_NEAR(slider->minusTransform.rotation.z, 1.5707963f, 1e-5f);
    EXPECT_NEAR(slider->bodyTransform.rotation.z, 0.0f, 1e-5f);
}

// The borders take 16 in width and in height, and the centre gets the rest: 100 - 16 = 84 and 40 -
// 16 = 24. A requested width of 10 is raised to 16, which leaves the centre a width of 0 instead
// of a negative one.
TEST_F(GuiLoad, NineSliceNeverShrinksBelowItsBorders) {
    Load("all_kinds.xml");
    auto* panel = Find<QC_GUI_PANEL9>(50);
    ASSERT_NE(panel, nullptr);
    EXPECT_FLOAT_EQ(panel->minWidth, 16.0f);
    panel->SetSize(10, 10);
    EXPECT_FLOAT_EQ(panel->width, 16.0f);
    EXPECT_FLOAT_EQ(QOR::QuadWidth(*panel->pieces[QC_GUI_PANEL9::kCentre]), 0.0f);
    panel->SetSize(100, 40);
    EXPECT_FLOAT_EQ(QOR::QuadWidth(*panel->pieces[QC_GUI_PANEL9::kCentre]), 84.0f);
    EXPECT_FLOAT_EQ(QOR::QuadHeight(*panel->pieces[QC_GUI_PANEL9::kCentre]), 24.0f);
}

TEST_F(GuiLoad, ProgressCompletionFiresOncePerDone) {
    Load("all_kinds.xml");
    auto* bar = Find<QC_GUI_PROGRESS_BAR>(100);
    ASSERT_NE(bar, nullptr);
    EXPECT_FLOAT_EQ(bar->width, 100.0f);
    // A static can be used in the lambda without a capture, and a lambda without captures converts
    // to a plain function pointer. It is set to 0 again because a static keeps its count when the
    // test is repeated in one process.
    static int fired = 0;
    fired = 0;
    bar->completionRecord = QS_DELEGATE::Create([](intptr_t) { return ++fired; });
    bar->fraction = 0.25f;
    bar->UpdateProgress();
    // A quarter of the bar's width of 100.
    EXPECT_FLOAT_EQ(bar->fill.width, 25.0f);
    EXPECT_FLOAT_EQ(bar->fill.quad[1].u, 0.625f);
    bar->done = 1;
    bar->UpdateProgress();
    bar->UpdateProgress();
    EXPECT_EQ(fired, 1);
    bar->done = 0;
    // This update sees done at 0 between the two completions, so the next one counts as new and
    // the total goes from 1 to 2.
    bar->UpdateProgress();
    bar->done = 1;
    bar->UpdateProgress();
    EXPECT_EQ(fired, 2);
}

TEST_F(GuiLoad, LabelAlphaKeepsItsColour) {
    Load("all_kinds.xml");
    auto* label = Find<QC_GUI_WLABEL>(60);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->built, 1);
    label->font.colour = 0xFF204060;
    label->SetAlphaTree(0.5f);
    // Half opacity gives 0x80, or 128, in the top byte; cutting 0.5 * 255 = 127.5 down would give
    // 0x7F. The lower three bytes hold the colour and must come through unchanged.
    EXPECT_EQ(label->font.colour, 0x80204060u);
}
}  // namespace
