/*
 * Announces one earned trophy at each opening that finds one pending. PushTrophy stacks the
 * trophies, OnOpenBegin takes the top one and prepares its texts, picture and bonus, and OnDrawn
 * draws the two texts at the window's position. Settings and controls must be loaded before, as
 * the opening uses their fonts and pointers.
 */
#include "game/screens/gcWindow_TrophyGet.h"

#include "engine/graphics/QCFont.h"
#include "engine/gui/QCGuiContainer.h"
#include "engine/gui/QC_GUI_IMAGE.h"
#include "engine/gui/QC_GUI_WLABEL.h"
#include "engine/services/G_TROPHY.h"
#include "game/app/gcCore.h"
#include "game/app/gcGame.h"
#include "game/screens/gcWindowPattern.h"

namespace {
void ReadStyle(pugi::xml_node node, QCTextStyle& style, QS_VECTOR2& shift) {
    if (!node) return;
    const gcCore* core = gcWindowPattern::Core();
    style.LoadFromXml(node, core ? &core->fonts : nullptr);
    if (pugi::xml_attribute a = node.attribute("shift")) shift.Parse(a.value());
}

// Shared fonts grow once for a longer text, outside the frames that draw it.
void MakeRoom(const QCTextStyle& style, const std::u16string& text) {
    if (style.font && style.font->GetCapacity() < text.size()) style.font->Reserve(static_cast<uint32_t>(text.size()));
}

// The text is localised data: always an argument, never the format.
void DrawText(const QCTextStyle& style, float x, float y, const std::u16string& text) {
    QCFont* font = style.font;
    if (!font || text.empty()) return;
    // The font object is shared and carries its own colour and alignment, so both are set before
    // each draw; otherwise the text would take those of the last user.
    font->colour = style.colour;
    font->alignment = style.hotSpot;
    font->DrawFormat(x, y, u"%s", text);
}
}  // namespace

gcWindow_TrophyGet::~gcWindow_TrophyGet() = default;

void gcWindow_TrophyGet::PushTrophy(G_TROPHY* trophy) {
    // Null is dropped here, so OnOpenBegin can use what it pops without a check.
    if (trophy) pending.push_back(trophy);
}

void gcWindow_TrophyGet::LoadSettings(pugi::xml_node settings) {
    ReadStyle(settings.child("fontTitle"), titleStyle, titleShift);
    ReadStyle(settings.child("fontDescription"), descriptionStyle, descriptionShift);
}

void gcWindow_TrophyGet::OnGuiLoaded(pugi::xml_node) {
    picture = dynamic_cast<QC_GUI_IMAGE*>(gui->root->FindById(kPicture));
    bonusLabel = dynamic_cast<QC_GUI_WLABEL*>(gui->root->FindById(kBonus));
}

void gcWindow_TrophyGet::OnOpenBegin() {
    if (pending.empty()) return;
    const G_TROPHY* trophy = pending.back();
    pending.pop_back();
    title = gcWindowPattern::Text(trophy->name);
    description = gcWindowPattern::Text(trophy->desc);
    MakeRoom(titleStyle, title);
    MakeRoom(descriptionStyle, description);
    if (picture) picture->SetTexture(trophy->imageOpen.textureName);
    if (bonusLabel) {
        // SetText overwrites the label, so its first text is kept as the template. With +%d and a
        // bonus of 50 the label becomes +50, which has no place left for the next trophy's bonus.
        if (bonusTemplate.empty()) bonusTemplate = bonusLabel->text;
        char16_t text[kBonusRoom] = {};
        QOR::FormatWide(text, kBonusRoom, bonusTemplate.c_str(), trophy->bonus);
        bonusLabel->SetText(text);
    }
    gcWindowPattern::ExecuteCommand("gameplay::pause");
}

void gcWindow_TrophyGet::OnDrawn() {
    const float x = current->position.x;
    const float y = current->position.y;
    DrawText(titleStyle, x + titleShift.x, y + titleShift.y, title);
    DrawText(descriptionStyle, x + descriptionShift.x, y + descriptionShift.y, description);
}

void gcWindow_TrophyGet::OnButton(int32_t controlId) {
    if (controlId == kClose) gcWindowPattern::CloseSelf(*this);
}

void gcWindow_TrophyGet::OnClosed() {
    gcGame* game = gcWindowPattern::Game();
    // A trophy shown outside a level has no gameplay to resume.
    if (game && game->Gameplay().loaded) gcWindowPattern::ExecuteCommand("gameplay::resume");
}
