/*
 * Draws the greeting and the link to the players window, and finds out whether the pointer is over
 * that link. The link's colour is also its state: OnMouseMove sets it from the hit test, and the
 * click handlers read it through LinkHighlighted, so a click counts after a move has lit the link.
 * Drawing and hit test share GreetingPlace and therefore move together with the anchor. The
 * settings must be loaded before OnResourcesLoaded, which measures the link with the medium font.
 */
#include "game/screens/gcWindow_TitleTop.h"

#include "engine/core/QORParse.h"
#include "engine/core/QORString.h"
#include "engine/graphics/QCFont.h"
#include "engine/graphics/QS_TRANSFORM3.h"
#include "engine/gui/QCGuiContainer.h"
#include "engine/platform/QCInput.h"
#include "game/app/gcCore.h"
#include "game/app/gcPlayer.h"
#include "game/screens/gcNameEntry.h"
#include "game/screens/gcWindowPattern.h"

namespace {
// The edges of the link's box are whole pixels, cut towards zero.
float Whole(float value) { return static_cast<float>(static_cast<int32_t>(value)); }

float LineHeight(const QCTextStyle& style) { return style.font ? static_cast<float>(style.font->lineHeight) : 0.0f; }

void DrawIn(const QCTextStyle& style, uint32_t colour, float x, float y, const char16_t* format, const std::u16string& text) {
    if (!style.font) return;
    // Colour and alignment are kept in the font and not passed with the text, so they are set anew
    // before each drawing; otherwise a text could appear in the look of the one before it.
    style.font->colour = colour;
    style.font->alignment = style.hotSpot;
    style.font->DrawFormat(x, y, format, text);
}
}  // namespace

gcWindow_TitleTop::~gcWindow_TitleTop() = default;

void gcWindow_TitleTop::LoadSettings(pugi::xml_node settings) {
    if (pugi::xml_attribute highlight = settings.attribute("text_color_highlight"))
        highlightColour = QOR::HexStringToInt(highlight.value());
    if (pugi::xml_attribute place = settings.attribute("shift")) shift.Parse(place.value());
    const gcCore* core = gcWindowPattern::Core();
    const QCFontManager* fonts = core ? &core->fonts : nullptr;
    mediumStyle.LoadFromXml(settings.child("font_med"), fonts);
    bigStyle.LoadFromXml(settings.child("font_big"), fonts);
    // The normal colour comes from the medium style, so it is read after that style is loaded. It
    // has to differ from the highlight, because LinkHighlighted tells the two states apart by
    // colour alone.
    normalColour = mediumStyle.colour;
    linkColour = normalColour;
}

void gcWindow_TitleTop::OnGuiLoaded(pugi::xml_node) {
    QC_GUI_OBJECT* object = gui->root->FindById(kAnchor);
    // The pointer leads into the control itself, so it holds only as long as that control exists.
    anchor = object ? &object->transform : nullptr;
}

void gcWindow_TitleTop::OnResourcesLoaded() {
    const gcCore* core = gcWindowPattern::Core();
    linkText = core ? QOR::Utf8ToUtf16(core->strings.Lookup("title_txt_profile_change")) : std::u16string();
    const QCFont* font = mediumStyle.font;
    // Half sizes are stored because the hit test measures outwards from a middle point.
    halfLinkWidth = font ? static_cast<float>(font->MeasureLine(linkText) / 2) : 0.0f;
    halfLineHeight = LineHeight(mediumStyle) / 2.0f;
}

void gcWindow_TitleTop::Refresh() {
    if (const gcPlayer* player = gcWindowPattern::CurrentPlayer()) {
        greeting = gcWindowPattern::Text("title_txt_hello_profile");
        playerName = player->name;
    } else {
        greeting = gcWindowPattern::Text("title_txt_hello");
        // Draw passes the name along with either template, so the name of an earlier player must
        // not remain here.
        playerName.clear();
    }
}

QS_VECTOR2 gcWindow_TitleTop::GreetingPlace() const {
    // Without an anchor the shift alone is the place. An anchor at (400, 120) with a shift of (10,
    // -20) gives (410, 100).
    QS_VECTOR2 place = shift;
    if (anchor) {
        QS_TRANSFORM3 world;
        anchor->GetWorld(world);
        place.x += world.position.x;
        place.y += world.position.y;
    }
    return place;
}

void gcWindow_TitleTop::Draw() {
    QCWindow::Draw();
    const QS_VECTOR2 place = GreetingPlace();
    // The greeting is the string table's template with the name as its argument; the link is a
    // text of its own and is never read as a format.
    DrawIn(bigStyle, bigStyle.colour, place.x, place.y, greeting.c_str(), playerName);
    // The link starts one line of the big font lower: with the greeting at y 100 and a line height
    // of 40 it is drawn at 140.
    DrawIn(mediumStyle, linkColour, place.x, place.y + LineHeight(bigStyle), u"%s", linkText);
}

bool gcWindow_TitleTop::IsOverLink(float x, float y) const {
    const QS_VECTOR2 place = GreetingPlace();
    const float w = halfLinkWidth;
    const float h = halfLineHeight;
    // With the place at (400, 100), w 50, h 10 and a big line of 40, the middle is 107. The box
    // then runs from 350 to 450 across and from 97 to 157 down, and its edges do not count as
    // inside.
    const float middle = place.y + 0.7f * h;
    return Whole(place.x - w) < x && x < Whole(place.x + w) && Whole(middle - h) < y &&
           y < Whole(middle + h + LineHeight(bigStyle));
}

QS_GUI_ANSWER* gcWindow_TitleTop::OnMouseMove() {
    QS_GUI_ANSWER* answer = QCWindow::OnMouseMove();
    // Without mouse data the pointer counts as being elsewhere, and the link takes its normal
    // colour.
    const bool over = QOR::gMouse && IsOverLink(static_cast<float>(QOR::gMouse[0]), static_cast<float>(QOR::gMouse[1]));
    linkColour = over ? highlightColour : normalColour;
    return answer;
}

// This also ends the clickable state: a click does nothing until the pointer moves over the link
// again.
void gcWindow_TitleTop::OnFocusLost() { linkColour = normalColour; }

QS_GUI_ANSWER* gcWindow_TitleTop::OnMouseUp(int32_t button) {
    QS_GUI_ANSWER* answer = QCWindow::OnMouseUp(button);
    // The link is text drawn by this window, so the release of the left button is turned into a
    // button press here.
    if (button == kLeftButton && LinkHighlighted()) OnButton(kLink);
    return answer;
}

void gcWindow_TitleTop::OnButton(int32_t controlId) {
    if (controlId != kLink || !LinkHighlighted()) return;
    if (gcWindowPattern::CurrentPlayer())
        OpenPlayers();
    else
        gcNameEntry::OpenFirstPlayer<&gcWindow_TitleTop::OpenPlayers>(this);
}

void gcWindow_TitleTop::OpenPlayers() { gcWindowPattern::Open(manager, "Players"); }
