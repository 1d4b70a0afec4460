/*
 * Shows one trophy and switches between its two pictures. The trophy is looked up by name at each
 * use and no pointer to it is kept. AcquireResources fills in the texts and both pictures; it,
 * Refresh and the achievement event all end in ShowAchieved, which decides the picture seen.
 */
#include "game/screens/gcPagesItem_Trophy.h"

#include "engine/core/QCEventDispatcher.h"
#include "engine/core/QORString.h"
#include "engine/gui/QCGuiContainer.h"
#include "engine/gui/QC_GUI_IMAGE.h"
#include "engine/gui/QC_GUI_WLABEL.h"
#include "engine/resources/QCStringTable.h"
#include "engine/services/G_TROPHY.h"
#include "engine/services/QCTrophyList.h"
#include "game/app/gcCore.h"
#include "game/screens/gcWindowPattern.h"

namespace {
// Null when there is no GUI or the widget is of another class, so an absent control is skipped.
template <typename Widget>
Widget* Control(QCGuiContainer* gui, int32_t id) {
    return gui ? dynamic_cast<Widget*>(gui->root->FindById(id)) : nullptr;
}
}  // namespace

gcPagesItem_Trophy::gcPagesItem_Trophy(pugi::xml_node node, int32_t index, const QCStringTable* table)
    : QCPagesItem(node, index, table), strings(table) {
    // The handler is in place before the dispatcher learns of the listener. Without a core the
    // item hears nothing, and FindTrophy returns null as well.
    Listen(QCTrophyList::kAchievedEvent, Closure<G_TROPHY*>::Of<&gcPagesItem_Trophy::OnTrophyAchieved>(this));
    if (gcCore* core = gcWindowPattern::Core()) core->dispatcher.AddListener(this);
}

G_TROPHY* gcPagesItem_Trophy::FindTrophy() const {
    const gcCore* core = gcWindowPattern::Core();
    return core ? core->trophies.Find(properties.GetString("trophy")) : nullptr;
}

void gcPagesItem_Trophy::AcquireResources() {
    QCPagesItem::AcquireResources();
    const G_TROPHY* trophy = FindTrophy();
    // The base has already acquired by now; an item whose trophy is not found keeps the texts and
    // pictures of its layout.
    if (!trophy) return;
    auto text = [this](const std::string& key) { return strings ? strings->GetText(key) : QOR::Utf8ToUtf16(key); };
    QCGuiContainer* widgets = gui.get();
    if (QC_GUI_WLABEL* label = Control<QC_GUI_WLABEL>(widgets, kName)) label->SetText(text(trophy->name));
    if (QC_GUI_WLABEL* label = Control<QC_GUI_WLABEL>(widgets, kDescription)) label->SetText(text(trophy->desc));
    // The bonus is a plain number, so unlike the name and description it does not go through the
    // string table.
    if (QC_GUI_WLABEL* label = Control<QC_GUI_WLABEL>(widgets, kBonus)) label->SetTextUtf8(QOR::IntToString(trophy->bonus));
    if (QC_GUI_IMAGE* picture = Control<QC_GUI_IMAGE>(widgets, kOpenPicture)) picture->SetTexture(trophy->imageOpen.textureName);
    if (QC_GUI_IMAGE* picture = Control<QC_GUI_IMAGE>(widgets, kClosedPicture))
        picture->SetTexture(trophy->imageClose.textureName);
    ShowAchieved(trophy->achieved != 0);
}

// Only the choice of picture is renewed here; texts and textures are set in AcquireResources.
void gcPagesItem_Trophy::Refresh() {
    if (const G_TROPHY* trophy = FindTrophy()) ShowAchieved(trophy->achieved != 0);
}

void gcPagesItem_Trophy::OnTrophyAchieved(G_TROPHY* trophy) {
    // Each item hears the event for every trophy, so the name picks out its own. The flag is read
    // from the trophy, not assumed from the event.
    if (trophy && trophy->name == properties.GetString("trophy")) ShowAchieved(trophy->achieved != 0);
}

// One picture is shown and the other hidden in the same call, so they never overlap or both
// vanish.
void gcPagesItem_Trophy::ShowAchieved(bool achieved) {
    SetControlVisible(kOpenPicture, achieved);
    SetControlVisible(kClosedPicture, !achieved);
}
