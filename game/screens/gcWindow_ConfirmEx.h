#pragma once
#include <pugixml.hpp>

#include <cstdint>
#include <string>

#include "engine/core/QS_VECTOR2.h"
#include "engine/gui/QCWindow_Confirm.h"

class QCFont;

// A confirmation that also shows a text of its own (the name concerned) in a font of the game's
// font manager, centred on the window's place below its usual contents.
class gcWindow_ConfirmEx : public QCWindow_Confirm {
public:
    static constexpr const char* kTypeName = "GG_WINDOW_CONFIRM_EX";

    ~gcWindow_ConfirmEx() override;
    // "font_extra_text": the font's name; "font_extra_color" (AARRGGBB) its colour, since the
    // font is shared with other windows that colour it their own way.
    void LoadSettings(pugi::xml_node settings) override;
    void OnResourcesLoaded() override;
    void Draw() override;

    void SetExtraText(std::u16string text);

    std::u16string extraText;
    QS_VECTOR2 extraTextOffset;
    std::string fontName;
    QCFont* font = nullptr;
    uint32_t fontColour = 0xFF2F3A4Au;
};
