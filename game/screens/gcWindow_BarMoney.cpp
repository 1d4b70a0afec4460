/*
 * Shows the player's money and the total of stars, each by its own path. The constructor
 * subscribes to property changes and joins the core's dispatcher, after which OnPropertyChanged
 * rewrites the money label whenever "money" is reported. The stars have no such path and are read
 * only in OnOpenBegin.
 */
#include "game/screens/gcWindow_BarMoney.h"

#include <algorithm>

#include "engine/core/Closure.h"
#include "engine/core/QCEventDispatcher.h"
#include "engine/core/QCProperty.h"
#include "engine/core/QORString.h"
#include "engine/gui/QC_GUI_WLABEL.h"
#include "game/app/gcCore.h"
#include "game/app/gcPlayer.h"
#include "game/screens/gcWindowPattern.h"

gcWindow_BarMoney::gcWindow_BarMoney() {
    Listen(kPropertyChanged, Closure<std::string, QCProperty*>::Of<&gcWindow_BarMoney::OnPropertyChanged>(this));
    gcCore* core = gcWindowPattern::Core();
    if (!core) return;
    const std::vector<gListener*>& listeners = core->dispatcher.Listeners();
    // The search compares listener pointers, so a bar already in the list is not added twice and
    // does not hear each change twice.
    if (std::find(listeners.begin(), listeners.end(), this) == listeners.end()) core->dispatcher.AddListener(this);
}

// The listener part leaves the dispatcher as it goes, unless the dispatcher went first.
gcWindow_BarMoney::~gcWindow_BarMoney() = default;

void gcWindow_BarMoney::OnGuiLoaded(pugi::xml_node) {
    moneyLabel = gcWindowPattern::Label(*this, kMoneyLabel);
    starsLabel = gcWindowPattern::Label(*this, kStarsLabel);
}

void gcWindow_BarMoney::OnOpenBegin() {
    gcCore* core = gcWindowPattern::Core();
    if (starsLabel && core) starsLabel->SetText(QOR::UIntToWString(static_cast<uint32_t>(core->packs.GetTotalStars())));
    const gcPlayer* player = gcWindowPattern::CurrentPlayer();
    // Read directly as well, because the label is empty of any reported value until the first
    // change arrives.
    if (moneyLabel && player) moneyLabel->SetTextUtf8(player->statistics.GetString("money"));
}

void gcWindow_BarMoney::OnButton(int32_t) {}

void gcWindow_BarMoney::OnPropertyChanged(std::string name, QCProperty* property) {
    // Changes can arrive before OnGuiLoaded, since listening starts in the constructor; the label
    // is still null then and the change is skipped.
    if (name == "money" && moneyLabel && property) moneyLabel->SetTextUtf8(property->text);
}
