/*
 * Adds one line of text to the standard confirmation. LoadSettings keeps the font's name and
 * colour, OnResourcesLoaded turns the name into a font, and Draw paints the text that SetExtraText
 * supplied.
 */
#include "game/screens/gcWindow_ConfirmEx.h"

#include "engine/core/QORParse.h"
#include "engine/graphics/QCFont.h"
#include "game/app/gcCore.h"
#include "game/screens/gcWindowPattern.h"

gcWindow_ConfirmEx::~gcWindow_ConfirmEx() = default;

void gcWindow_ConfirmEx::LoadSettings(pugi::xml_node settings) {
    fontName = settings.attribute("font_extra_text").value();
    // Without the attribute the default colour of the class stays.
    if (pugi::xml_attribute colour = settings.attribute("font_extra_color")) fontColour = QOR::HexStringToInt(colour.value());
}

void gcWindow_ConfirmEx::OnResourcesLoaded() {
    gcCore* core = gcWindowPattern::Core();
    font = core ? core->fonts.Find(fontName) : nullptr;
}

void gcWindow_ConfirmEx::Draw() {
    // The base draws first, so the extra text lies on top of it.
    QCWindow_Confirm::Draw();
    if (!font || extraText.empty()) return;
    // Set on every draw, because another user of the shared font may have changed both values
    // since.
    font->alignment = 4;
    font->colour = fontColour;
    // The text is a name from the players' file: always an argument, never the format.
    font->DrawFormat(current->position.x + extraTextOffset.x, current->position.y + extraTextOffset.y, u"%s", extraText);
}

void gcWindow_ConfirmEx::SetExtraText(std::u16string text) { extraText = std::move(text); }
