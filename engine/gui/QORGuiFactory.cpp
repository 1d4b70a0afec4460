/*
 * Builds a tree of GUI widgets from XML elements and later swaps label keys for localised text.
 * CreateGuiObject picks a loader by element name; the loader checks the required attributes,
 * allocates the widget and passes it to ApplyCommonGuiAttributes. That function reads the shared
 * settings and calls CreateGuiObject again for each node in CONTEXT, so the whole tree grows by
 * mutual recursion. A null result means the element was skipped, and its parent simply carries on
 * with the next one. LocaliseGuiTexts is a separate pass over a finished tree.
 */
#include "engine/gui/QORGuiFactory.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/QORLog.h"
#include "engine/core/QORParse.h"
#include "engine/core/QORString.h"
#include "engine/core/QS_COLOR.h"
#include "engine/core/QS_DELEGATE.h"
#include "engine/core/QS_VECTOR2.h"
#include "engine/gui/QCGUI_PageNumber.h"
#include "engine/gui/QC_GUI_BUTTON5.h"
#include "engine/gui/QC_GUI_CHECKBOX5.h"
#include "engine/gui/QC_GUI_CHECKBOX_IOS.h"
#include "engine/gui/QC_GUI_IMAGE.h"
#include "engine/gui/QC_GUI_LINEBOX.h"
#include "engine/gui/QC_GUI_LISTBOX.h"
#include "engine/gui/QC_GUI_OBJECT.h"
#include "engine/gui/QC_GUI_PANEL.h"
#include "engine/gui/QC_GUI_PANEL9.h"
#include "engine/gui/QC_GUI_PROGRESS_BAR.h"
#include "engine/gui/QC_GUI_SIMPLE_SLIDER.h"
#include "engine/gui/QC_GUI_SLIDER13.h"
#include "engine/gui/QC_GUI_WLABEL.h"
#include "engine/gui/QORGuiXml.h"
#include "engine/resources/QCStringTable.h"

namespace {
// Sizes and places of widgets are pixels of the 1024 x 768 screen; values far beyond it are
// broken data, and their pixel arithmetic would leave the integer range.
constexpr int32_t kMaxExtent = 1 << 20;

// Both coordinates have to lie in the inclusive range -1048576 to 1048576, so a pair of 1048577
// and 0 is refused as a whole and the caller leaves the widget's value untouched. Comparing
// against both limits avoids taking an absolute value, which would overflow for the lowest
// int32_t.
bool PlausibleExtent(QOR::IntPair pair, pugi::xml_node element, const char* what) {
    const auto inside = [](int32_t value) { return value >= -kMaxExtent && value <= kMaxExtent; };
    if (inside(pair.x) && inside(pair.y)) return true;
    QOR::LogError("GUI", std::string("the ") + what + " of the widget \"" + element.name() + "\" lies beyond " +
                             std::to_string(kMaxExtent) + " pixels; it is ignored");
    return false;
}

// Tests presence, not content: an attribute written as an empty string still counts, so a required
// attribute may be present and empty.
bool Has(pugi::xml_node element, const char* name) {
    return static_cast<bool>(element.attribute(name));
}

// pugixml gives an empty string for an absent attribute, so the view is valid either way. It
// points into the document's own memory and must not be kept longer than the document.
std::string_view Text(pugi::xml_node element, const char* name) {
    return element.attribute(name).value();
}

// An absent attribute is converted like an empty text, so callers that need to tell the two apart
// ask Has first.
int32_t Int(pugi::xml_node element, const char* name) {
    return QOR::ToInt(Text(element, name));
}

// Whether the text holds at least `count` pieces between single spaces (a short text leaves the
// value it would set alone).
bool HasPieces(std::string_view text, int count) {
    // The count below starts at one piece, so an empty text has to be turned away here or it would
    // pass for one piece.
    if (text.empty()) return false;
    int pieces = 1;
    // Each space adds a piece: "10 20" gives 2. Two spaces in a row add two, so "10" followed by
    // two spaces passes a test for 2 or 3 pieces.
    for (char c : text)
        if (c == ' ') ++pieces;
    return pieces >= count;
}

// The fallback stands in for an absent attribute only; one that is present goes through ToFloat
// whatever it holds.
float Real(pugi::xml_node element, const char* name, float fallback) {
    pugi::xml_attribute attribute = element.attribute(name);
    return attribute ? QOR::ToFloat(attribute.value()) : fallback;
}

// The value starts at 0, which is the result whenever the parse writes nothing.
uint32_t UInt(pugi::xml_node element, const char* name) {
    uint32_t value = 0;
    QOR::ParseUInt(value, Text(element, name));
    return value;
}

// "A R G B" in decimal; absent or short, the fallback.
uint32_t DecimalColour(pugi::xml_node element, const char* name, uint32_t fallback) {
    // The members are filled from the lowest byte up, so a fallback of 0xFF204060 becomes 0x60,
    // 0x40, 0x20 and 0xFF. Starting from the fallback is what lets it survive a text that Parse
    // does not accept.
    QS_COLOR colour{uint8_t(fallback), uint8_t(fallback >> 8), uint8_t(fallback >> 16), uint8_t(fallback >> 24)};
    colour.Parse(Text(element, name));
    return colour.GetARGB();
}

// The text of the first child of SCRIPTS whose EVENT is the event, as a record without function
// whose user data is the widget; the last such child wins. Null when none has a text.
QS_DELEGATE* ScriptRecord(pugi::xml_node element, std::string_view event, QC_GUI_OBJECT* widget) {
    // The caller owns the record. It holds the widget's address as an integer, so it must not be
    // invoked once the widget is gone.
    QS_DELEGATE* record = nullptr;
    for (pugi::xml_node script : QOR::GuiChild(element, "SCRIPTS").children()) {
        // The event is compared exactly, upper and lower case apart, unlike the SCRIPTS element
        // name. Comments and text between the script elements are passed over.
        if (script.type() != pugi::node_element || event != script.attribute("EVENT").value()) continue;
        const std::string_view body = script.child_value();
        // An empty script is skipped before the earlier record is deleted, so with the texts "a",
        // "b" and an empty one for the same event the result is "b".
        if (body.empty()) continue;
        delete record;
        record = new QS_DELEGATE;
        record->script = body;
        record->userData = reinterpret_cast<intptr_t>(widget);
    }
    return record;
}

// The required attributes are tested before anything is allocated, so the null return leaves
// nothing to free; the other loaders keep the same order.
QC_GUI_OBJECT* LoadLabel(pugi::xml_node element) {
    if (!Has(element, "ID") || !Has(element, "FONT_TEXTURE") || !Has(element, "FONT")) return nullptr;
    // The label takes the font before its texture, while the line box and the list box below take
    // the texture first. All of them are strings, so a swap would compile without complaint.
    auto* label = new QC_GUI_WLABEL(Int(element, "ID"), Text(element, "FONT"), Text(element, "FONT_TEXTURE"),
                                    QOR::Utf8ToUtf16(Text(element, "TEXT")));
    // Optional attributes are written only when present, which leaves the constructor's values in
    // force otherwise.
    if (Has(element, "LINE_HEIGHT")) label->lineHeight = UInt(element, "LINE_HEIGHT");
    if (Has(element, "HOT_SPOT")) label->font.alignment = Int(element, "HOT_SPOT");
    // A label's FONT_COLOR is hexadecimal, whereas the attribute of the same name on a line box or
    // list box is read by DecimalColour as four decimal numbers.
    if (Has(element, "FONT_COLOR")) {
        QS_COLOR colour;
        colour.ParseHex(Text(element, "FONT_COLOR"));
        label->font.colour = colour.GetARGB();
    }
    QOR::ApplyCommonGuiAttributes(label, element);
    return label;
}

// Only the ID is checked here; the constructor receives the element itself and reads from it what
// else it needs.
QC_GUI_OBJECT* LoadImage(pugi::xml_node element) {
    if (!Has(element, "ID")) return nullptr;
    auto* image = new QC_GUI_IMAGE(element);
    QOR::ApplyCommonGuiAttributes(image, element);
    return image;
}

QC_GUI_OBJECT* LoadButton(pugi::xml_node element) {
    if (!Has(element, "ID") || !Has(element, "TEXTURE")) return nullptr;
    auto* button = new QC_GUI_BUTTON5(Int(element, "ID"), Text(element, "TEXTURE"));
    QOR::ApplyCommonGuiAttributes(button, element);
    // ApplyCommonGuiAttributes has already passed the same ENABLE to SetEnabled; this adds the
    // matching picture. An absent or true ENABLE leaves the frame alone.
    if (pugi::xml_attribute enable = element.attribute("ENABLE"); enable && !QOR::GuiBool(enable.value()))
        button->SetFrame(QC_GUI_BUTTON5::kDisabled);
    return button;
}

QC_GUI_OBJECT* LoadPanel(pugi::xml_node element) {
    if (!Has(element, "ID") || !Has(element, "TEXTURE")) return nullptr;
    auto* panel = new QC_GUI_PANEL(Int(element, "ID"), Text(element, "TEXTURE"));
    if (Has(element, "MOVABLE")) panel->movable = QOR::GuiBool(Text(element, "MOVABLE")) ? 1 : 0;
    QOR::ApplyCommonGuiAttributes(panel, element);
    // The record can be made only now because it carries the panel's address. The panel's previous
    // record is deleted before the pointer is replaced, as nothing else here would free it;
    // without a GRAB script the old one stays.
    if (QS_DELEGATE* grab = ScriptRecord(element, "GRAB", panel)) {
        delete panel->dragRecord;
        panel->dragRecord = grab;
    }
    return panel;
}

QC_GUI_OBJECT* LoadPanel9(pugi::xml_node element) {
    if (!Has(element, "ID")) return nullptr;
    // The names run row by row, and the position in this table is the piece index the panel
    // receives. The table and the names array share kPieceCount, so both have to change together.
    static const char* const kNames[QC_GUI_PANEL9::kPieceCount] = {"TX_1_1", "TX_1_2", "TX_1_3", "TX_2_1", "TX_2_2",
                                                                    "TX_2_3", "TX_3_1", "TX_3_2", "TX_3_3"};
    std::array<std::string, QC_GUI_PANEL9::kPieceCount> names;
    // A missing piece yields an empty name and does not refuse the panel, so ID is the one
    // required attribute.
    for (size_t i = 0; i < names.size(); ++i) names[i] = Text(element, kNames[i]);
    auto* panel = new QC_GUI_PANEL9(Int(element, "ID"), names);
    if (Has(element, "MOVABLE")) panel->movable = QOR::GuiBool(Text(element, "MOVABLE")) ? 1 : 0;
    QOR::ApplyCommonGuiAttributes(panel, element);
    return panel;
}

QC_GUI_OBJECT* LoadCheckBox(pugi::xml_node element) {
    if (!Has(element, "ID") || !Has(element, "TEXTURE")) return nullptr;
    auto* box = new QC_GUI_CHECKBOX5(Int(element, "ID"), Text(element, "TEXTURE"));
    QOR::ApplyCommonGuiAttributes(box, element);
    return box;
}

// The switch needs two pictures, TX_PANEL and TX_BTN, in place of the single TEXTURE of the plain
// check box.
QC_GUI_OBJECT* LoadSwitch(pugi::xml_node element) {
    if (!Has(element, "ID") || !Has(element, "TX_PANEL") || !Has(element, "TX_BTN")) return nullptr;
    auto* box = new QC_GUI_CHECKBOX_IOS(Int(element, "ID"), Text(element, "TX_PANEL"), Text(element, "TX_BTN"));
    QOR::ApplyCommonGuiAttributes(box, element);
    return box;
}

QC_GUI_OBJECT* LoadLineBox(pugi::xml_node element) {
    if (!Has(element, "ID") || !Has(element, "TEXTURE") || !Has(element, "FONT") || !Has(element, "FONT_TEXTURE"))
        return nullptr;
    auto* box = new QC_GUI_LINEBOX(Int(element, "ID"), Text(element, "TEXTURE"), Text(element, "FONT_TEXTURE"),
                                   Text(element, "FONT"));
    // The common attributes come before the line box's own, so the text, alignment and margins
    // below are set on a box whose size and position are already applied.
    QOR::ApplyCommonGuiAttributes(box, element);
    // Zero means no limit was given, whether the attribute is absent or says 0, and the
    // constructor's limit stays. The same holds for MAXLENPIX.
    if (const int32_t limit = Int(element, "MAXLEN"); limit != 0) box->maxCharacters = static_cast<uint32_t>(limit);
    if (const int32_t limit = Int(element, "MAXLENPIX"); limit != 0) box->maxPixels = limit;
    if (Has(element, "TEXT")) {
        const std::string_view bytes = Text(element, "TEXT");
        box->SetText(std::u16string(bytes.begin(), bytes.end()));
    }
    if (Has(element, "CARRY_BLINK_TIME")) {
        // The countdown starts at the full blink time, so both have to be set together for the
        // first interval to match the later ones.
        box->blinkTime = Real(element, "CARRY_BLINK_TIME", 0.5f);
        box->blinkCountdown = box->blinkTime;
    }
    if (Has(element, "FONT_COLOR")) box->fontColour = DecimalColour(element, "FONT_COLOR", box->fontColour);
    const std::string_view alignment = Text(element, "ALIGNMENT");
    // The words are compared exactly in upper case. RIGHT gives 5, CENTER gives 4, and every other
    // text that is not empty gives 3; an absent or empty one leaves the alignment as it was.
    if (!alignment.empty()) box->SetAlignment(alignment == "RIGHT" ? 5 : alignment == "CENTER" ? 4 : 3);
    // SetMargins takes all four numbers at once, so a text with fewer than four pieces is ignored
    // whole and no margin is half set.
    if (pugi::xml_node area = QOR::GuiChild(element, "INPUT_AREA"); area && HasPieces(area.child_value(), 4)) {
        float margins[4] = {};
        std::string_view text = area.child_value();
        // Each turn reads up to the next space and cuts that piece off. For "4 2 6 3" the margins
        // become 4, 2, 6 and 3; the last piece has no space after it, so substr takes the rest and
        // the text becomes empty. A margin that does not parse starts from 0, and pieces after the
        // fourth are not read.
        for (float& margin : margins) {
            const size_t space = text.find(' ');
            QOR::ParseFloat(margin, text.substr(0, space));
            text = space == std::string_view::npos ? std::string_view() : text.substr(space + 1);
        }
        box->SetMargins(margins[0], margins[1], margins[2], margins[3]);
    }
    return box;
}

QC_GUI_OBJECT* LoadListBox(pugi::xml_node element) {
    // The attributes are tested in a loop, and the first one missing ends the load before the list
    // is allocated.
    for (const char* name : {"ID", "LIST_TEXTURE", "PANEL_TEXTURE", "SLIDER12_TEXTURE", "FONT", "FONT_TEXTURE"})
        if (!Has(element, name)) return nullptr;
    const float distance = Real(element, "SLIDER_BTN_DIST", 1.5f);
    auto* list = new QC_GUI_LISTBOX(Int(element, "ID"), Text(element, "LIST_TEXTURE"), Text(element, "PANEL_TEXTURE"),
                                    Text(element, "SLIDER12_TEXTURE"), Text(element, "FONT_TEXTURE"),
                                    Text(element, "FONT"), distance);
    QOR::ApplyCommonGuiAttributes(list, element);
    // The items keep their document order. Comments and text between them are skipped, but an
    // empty item element still adds an empty row.
    for (pugi::xml_node item : QOR::GuiChild(element, "ITEMS").children())
        if (item.type() == pugi::node_element) list->AddItem(item.child_value());
    // The visible row count is set after the items have been added, so SetVisibleRows works on the
    // filled list.
    if (Has(element, "VISIBLE_COUNT")) list->SetVisibleRows(static_cast<int32_t>(UInt(element, "VISIBLE_COUNT")));
    if (Has(element, "LEFT_MARGIN")) list->leftMargin = Int(element, "LEFT_MARGIN");
    if (Has(element, "UPPER_MARGIN")) list->upperMargin = Int(element, "UPPER_MARGIN");
    // The list's present colour is handed in as the fallback, so a short text changes nothing.
    if (Has(element, "FONT_COLOR")) list->rowColour = DecimalColour(element, "FONT_COLOR", list->rowColour);
    if (Has(element, "FONT_SELECTED_COLOR"))
        list->selectedRowColour = DecimalColour(element, "FONT_SELECTED_COLOR", list->selectedRowColour);
    // The texture and its draw count go in by one call, so either attribute alone has no effect.
    if (Has(element, "ROW_TEXTURE") && Has(element, "DRAW_COUNT"))
        list->SetRowTexture(Text(element, "ROW_TEXTURE"), Int(element, "DRAW_COUNT"));
    if (Has(element, "MAX_ROW")) list->maxRows = UInt(element, "MAX_ROW");
    return list;
}

QC_GUI_OBJECT* LoadProgressBar(pugi::xml_node element) {
    if (!Has(element, "ID")) return nullptr;
    auto* bar = new QC_GUI_PROGRESS_BAR();
    // The bar is made without arguments and reads its own attributes, ID included, from the
    // element; the common ones follow as for the other kinds.
    bar->LoadXml(element);
    QOR::ApplyCommonGuiAttributes(bar, element);
    return bar;
}

// "x y"; absent or short, (0, 0).
QS_VECTOR2 Point(pugi::xml_node element, const char* name) {
    // Parse works on a default-constructed point, which is what remains when the text is absent or
    // short.
    QS_VECTOR2 point;
    point.Parse(Text(element, name));
    return point;
}

// A slider's ends and radius are pixels, its thumb a few parts long and its range plain numbers
// snapped to whole steps: all of them enter integer arithmetic.
constexpr float kMaxThumbScale = 256.0f;
// Above 2^24 neighbouring floats lie more than 1 apart: 16777217 has no float of its own, so steps
// of 1 would stop having an effect.
constexpr float kMaxRange = 16777216.0f;  // 2^24: every whole number up to it is a float

// Both limits are included. NaN fails both comparisons and is therefore refused too, which a test
// written as "beyond the limit" would let through.
bool Within(float value, float limit) { return value >= -limit && value <= limit; }

QC_GUI_OBJECT* LoadSlider(pugi::xml_node element) {
    for (const char* name : {"ID", "TEXTURE", "START", "END"})
        if (!Has(element, name)) return nullptr;
    const QS_VECTOR2 from = Point(element, "START");
    const QS_VECTOR2 to = Point(element, "END");
    const float scale = Real(element, "BTN_DISTANCE", 1.5f);
    const float radius = Real(element, "RADIUS", 20.0f);
    // The array order is minimum, maximum, step and value, and the constructor call below picks
    // them by index in that order.
    const float range[] = {Real(element, "MIN", 0.0f), Real(element, "MAX", 100.0f), Real(element, "STEP", 5.0f),
                           Real(element, "VALUE", 0.0f)};
    const auto extent = static_cast<float>(kMaxExtent);
    // All numbers are checked before the slider exists, because its constructor already receives
    // them. A single bad one refuses the whole slider, unlike a bad SIZE or POSITION, which is
    // dropped while its widget lives on.
    bool plausible = Within(from.x, extent) && Within(from.y, extent) && Within(to.x, extent) &&
                     Within(to.y, extent) && Within(radius, extent) && Within(scale, kMaxThumbScale);
    for (float number : range) plausible = plausible && Within(number, kMaxRange);
    if (!plausible) {
        QOR::LogError("GUI", "the slider " + std::to_string(Int(element, "ID")) +
                                 " has an end, radius, thumb or range beyond any screen; it is skipped");
        return nullptr;
    }
    auto* slider = new QC_GUI_SLIDER13(Int(element, "ID"), Text(element, "TEXTURE"), scale, range[0], range[1], range[2],
                                       range[3], from.x, from.y, to.x, to.y, radius);
    QOR::ApplyCommonGuiAttributes(slider, element);
    // The same hand-over as the panel's GRAB record: the slider's old record is freed only when a
    // new one takes its place.
    if (QS_DELEGATE* changed = ScriptRecord(element, "VALUE_CHANGED", slider)) {
        delete slider->valueRecord;
        slider->valueRecord = changed;
    }
    return slider;
}

// This slider takes just two picture names and an ID, so there are no numbers to check against the
// limits of LoadSlider.
QC_GUI_OBJECT* LoadSimpleSlider(pugi::xml_node element) {
    if (!Has(element, "PROGRESS") || !Has(element, "RUNNER") || !Has(element, "ID")) return nullptr;
    auto* slider = new QC_GUI_SIMPLE_SLIDER(Int(element, "ID"), Text(element, "PROGRESS"), Text(element, "RUNNER"));
    QOR::ApplyCommonGuiAttributes(slider, element);
    return slider;
}

QC_GUI_OBJECT* LoadPageNumber(pugi::xml_node element) {
    if (!Has(element, "ID")) return nullptr;
    auto* pages = new QCGUI_PageNumber(element);
    QOR::ApplyCommonGuiAttributes(pages, element);
    return pages;
}

// Widgets nest through CONTEXT by recursion: a description nested deeper than any screen needs
// is refused before it can exhaust the stack.
constexpr int kMaxElementDepth = 128;

// Climbs from the element to the top of the document and gives up at the 129th node, so the check
// itself stays cheap on a very deep document. Every nested widget sits inside a CONTEXT element
// and so costs two levels, which leaves room for at most 64 widgets inside one another.
bool NestedTooDeeply(pugi::xml_node element) {
    int depth = 0;
    for (pugi::xml_node node = element; node; node = node.parent())
        if (++depth > kMaxElementDepth) return true;
    return false;
}

using Loader = QC_GUI_OBJECT* (*)(pugi::xml_node);
// Ties an element name to the function that loads it. A new widget kind needs a loader and a row
// in kKinds; nothing else in the dispatch changes.
struct Kind {
    const char* name;
    Loader load;
};
// In the order the names are compared.
const Kind kKinds[] = {
    {"WLABEL", LoadLabel},         {"IMAGE", LoadImage},          {"BUTTON5", LoadButton},
    {"PANEL", LoadPanel},          {"PANEL9", LoadPanel9},        {"CHECKBOX", LoadCheckBox},
    {"CHECKBOX_IOS", LoadSwitch},  {"LINEBOX", LoadLineBox},      {"LISTBOX", LoadListBox},
    {"PROGRESS_BAR", LoadProgressBar}, {"SLIDER13", LoadSlider},  {"SIMPLESLIDER", LoadSimpleSlider},
    {"PAGE_NUMBER", LoadPageNumber},
};
}  // namespace

namespace QOR {
QC_GUI_OBJECT* CreateGuiObject(pugi::xml_node element) {
    // Comments and text nodes end here without a message, so the CONTEXT loop can hand over every
    // node it meets.
    if (element.type() != pugi::node_element) return nullptr;
    if (NestedTooDeeply(element)) {
        QOR::LogError("GUI", std::string("the widget \"") + element.name() + "\" lies more than " +
                                 std::to_string(kMaxElementDepth) + " elements deep; it and its children are skipped");
        return nullptr;
    }
    // SameGuiName compares whole names, so PANEL does not catch PANEL9 although it stands first. A
    // loader's null is returned as it is and no other kind is tried.
    for (const Kind& kind : kKinds)
        if (QOR::SameGuiName(element.name(), kind.name)) return kind.load(element);
    return nullptr;
}

void ApplyCommonGuiAttributes(QC_GUI_OBJECT* widget, pugi::xml_node element) {
    if (pugi::xml_attribute enable = element.attribute("ENABLE")) widget->SetEnabled(GuiBool(enable.value()) ? 1 : 0);
    if (pugi::xml_attribute visible = element.attribute("VISIBLE")) {
        const uint8_t flag = GuiBool(visible.value()) ? 1 : 0;
        widget->visible = flag;
        // Only children the widget already has at this point are changed. Those from CONTEXT are
        // attached further down and keep the visibility their own elements gave them.
        for (QC_GUI_OBJECT* child : widget->children) child->visible = flag;
    }
    if (pugi::xml_node transform = GuiChild(element, "TRANSFORM")) widget->transform.Parse(transform.child_value());
    // A text with one number is ignored, since the pair would otherwise be half set. POSITION
    // below follows the same rule.
    if (pugi::xml_node size = GuiChild(element, "SIZE"); size && HasPieces(size.child_value(), 2)) {
        IntPair pair;
        ParseIntPair(pair, size.child_value());
        if (PlausibleExtent(pair, element, "SIZE")) widget->SetSize(pair.x, pair.y);
    }
    // Position comes after TRANSFORM, so when an element has both, SetPosition acts on the parsed
    // transform.
    if (pugi::xml_node position = GuiChild(element, "POSITION"); position && HasPieces(position.child_value(), 2)) {
        IntPair pair;
        ParseIntPair(pair, position.child_value());
        if (PlausibleExtent(pair, element, "POSITION"))
            widget->SetPosition(static_cast<float>(pair.x), static_cast<float>(pair.y), 0.0f);
    }
    if (pugi::xml_node context = GuiChild(element, "CONTEXT")) {
        // A child that cannot be created is left out and its siblings still load. Attaching in
        // document order makes that the order of the calls to Attach.
        for (pugi::xml_node node = context.first_child(); node; node = node.next_sibling())
            if (QC_GUI_OBJECT* child = CreateGuiObject(node)) widget->Attach(child);
    }
}
}  // namespace QOR

namespace QOR {
void LocaliseGuiTexts(QC_GUI_OBJECT* widget, const QCStringTable& table) {
    if (!widget) return;
    auto* label = dynamic_cast<QC_GUI_WLABEL*>(widget);
    // Both the type code and the cast have to agree, so a class derived from the label that
    // carries another type code keeps its text.
    if (widget->typeCode == QC_GUI_WLABEL::kTypeCode && label) {
        // The text serves as the key and is then overwritten by the result, so a second pass would
        // look up the translated text instead of the key. The table works in UTF-8, hence the
        // conversion both ways.
        label->SetText(Utf8ToUtf16(table.Lookup(Utf16ToUtf8(label->text))));
    }
    for (QC_GUI_OBJECT* child : widget->children) LocaliseGuiTexts(child, table);
}
}  // namespace QOR
