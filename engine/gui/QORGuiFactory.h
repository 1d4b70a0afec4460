#pragma once
#include <pugixml.hpp>

#include <string_view>

class QCStringTable;
class QC_GUI_OBJECT;

// The GUI XML factory. A widget element is named after its kind ("WLABEL", "IMAGE", "BUTTON5",
// "PANEL", "PANEL9", "CHECKBOX", "CHECKBOX_IOS", "LINEBOX", "LISTBOX", "PROGRESS_BAR",
// "SLIDER13", "SIMPLESLIDER", "PAGE_NUMBER", in any case) and carries upper-case attributes; the
// children TRANSFORM, SIZE, POSITION and CONTEXT (nested widgets) are common to every kind.
namespace QOR {
// A new widget owned by the caller; null for an unknown kind, a missing required attribute or an
// element more than 128 elements deep in its document (the element and everything nested in it
// are skipped).
QC_GUI_OBJECT* CreateGuiObject(pugi::xml_node element);
// "ENABLE", "VISIBLE", then the children TRANSFORM, SIZE, POSITION and CONTEXT, in that order. A
// SIZE or POSITION beyond 2^20 pixels is reported and ignored.
void ApplyCommonGuiAttributes(QC_GUI_OBJECT* widget, pugi::xml_node element);
// Every label of the subtree takes the string table's text for the key its text holds (or
// keeps its text when the key is missing).
void LocaliseGuiTexts(QC_GUI_OBJECT* widget, const QCStringTable& table);
}  // namespace QOR
