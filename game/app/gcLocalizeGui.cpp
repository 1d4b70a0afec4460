/*
 * Hands a GUI tree and the string table to the engine, which replaces the texts.
 */
#include "game/app/gcLocalizeGui.h"

#include "engine/gui/QORGuiFactory.h"

void gcLocalizeGui(QC_GUI_OBJECT* object, const QCStringTable& strings) {
    QOR::LocaliseGuiTexts(object, strings);
}
