/*
 * Presets and opens the window for a player's name, with a check against taken names, and makes an
 * accepted name the current player.
 */
#include "game/screens/gcNameEntry.h"

#include "engine/gui/QC_GUI_BUTTON5.h"
#include "engine/gui/QC_GUI_LINEBOX.h"
#include "engine/services/QCPlayerManager.h"
#include "game/app/gcCore.h"
#include "game/app/gcGame.h"
#include "game/screens/gcWindowPattern.h"

// Without a core there are no players to compare with, so any name counts as free.
bool gcNameEntry::IsNameFree(const std::u16string& name) {
    const gcCore* core = gcWindowPattern::Core();
    return !core || !core->players.FindPlayer(name);
}

QCWindow_Editbox* gcNameEntry::Open(QCWindowManager* windows, QCWindow_Editbox::ResultPair result) {
    auto* entry = dynamic_cast<QCWindow_Editbox*>(windows ? windows->FindLoaded(kWindow) : nullptr);
    if (!entry) return nullptr;
    windows->Open(kWindow, false);
    entry->result = result;
    entry->validator = {nullptr, [](void*, const std::u16string& name) { return IsNameFree(name); }};
    if (entry->lineBox) entry->lineBox->maxCharacters = kMaxCharacters;
    const std::u16string name = gcWindowPattern::Text(kDefaultNameKey);
    entry->SetText(name);
    // One of the two buttons stays usable: a taken preset turns OK off and leaves cancel, a free
    // one does the reverse.
    const bool taken = !IsNameFree(name);
    entry->SetOkEnabled(!taken);
    if (entry->cancelButton) entry->cancelButton->SetFrame(taken ? QC_GUI_BUTTON5::kNormal : QC_GUI_BUTTON5::kDisabled);
    return entry;
}

bool gcNameEntry::CreateCurrentPlayer(const std::u16string& name) {
    gcGame* game = gcWindowPattern::Game();
    gcPlayer* player = game ? game->CreatePlayer(name) : nullptr;
    if (!player) return false;
    // The player is selected before saving, so the saved progress already has it as the current
    // one.
    game->core.players.SelectPlayerByObject(player);
    gcSaveProgress();
    return true;
}
