#pragma once
#include <pugixml.hpp>

#include <cstdint>
#include <string>

#include "engine/core/QS_VECTOR2.h"
#include "engine/graphics/QCTextStyle.h"
#include "engine/gui/QCWindow.h"

struct QS_TRANSFORM3;

// The greeting over the title: the player's name and, below it, a link that opens the players
// window (or, without a player, asks for the first one). The link lights up under the pointer.
class gcWindow_TitleTop : public QCWindow {
public:
    static constexpr const char* kTypeName = "GG_WINDOW_TITLE_TOP";
    static constexpr int32_t kAnchor = 1;
    static constexpr int32_t kLink = 2;
    static constexpr int32_t kLeftButton = 1;

    ~gcWindow_TitleTop() override;
    // "text_color_highlight" (AARRGGBB), "shift" ("x y") and the styles "font_med" and "font_big".
    void LoadSettings(pugi::xml_node settings) override;
    void OnGuiLoaded(pugi::xml_node gui) override;
    void OnResourcesLoaded() override;
    void Refresh() override;
    void Draw() override;
    QS_GUI_ANSWER* OnMouseMove() override;
    void OnFocusLost() override;
    QS_GUI_ANSWER* OnMouseUp(int32_t button) override;
    void OnButton(int32_t controlId) override;

    // Where the greeting is drawn: the anchor's place on the screen and the shift.
    QS_VECTOR2 GreetingPlace() const;
    // Whether the point lies over the link.
    bool IsOverLink(float x, float y) const;
    bool LinkHighlighted() const { return linkColour == highlightColour; }

    QCTextStyle mediumStyle;
    QCTextStyle bigStyle;
    uint32_t highlightColour = 0xFFFFFFFFu;
    uint32_t normalColour = 0xFFFFFFFFu;
    QS_VECTOR2 shift;
    QS_TRANSFORM3* anchor = nullptr;
    std::u16string greeting;
    std::u16string playerName;
    std::u16string linkText;
    uint32_t linkColour = 0xFFFFFFFFu;
    float halfLinkWidth = 0.0f;
    float halfLineHeight = 0.0f;

private:
    void OpenPlayers();
};
