#pragma once

class QCStringTable;
class QC_GUI_OBJECT;

// Replaces the text of every wide-text label in the object's tree by the string table's text for
// it (a text that is no key stays as it is). Nothing for no object.
void gcLocalizeGui(QC_GUI_OBJECT* object, const QCStringTable& strings);
