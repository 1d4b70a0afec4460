/*
 * Lets the user create, delete and choose players from a list that mirrors the player manager. The
 * list's selected text is the only record of which player is meant, and deleting and playing pass
 * that name to the manager. After each change the list is rebuilt, a row is selected and the
 * buttons are updated, in that order. Creating and deleting work through answers that arrive after
 * the click.
 */
#include "game/screens/gcWindow_Players.h"

#include "engine/core/QORString.h"
#include "engine/gui/QCGuiContainer.h"
#include "engine/gui/QC_GUI_BUTTON5.h"
#include "engine/gui/QC_GUI_LISTBOX.h"
#include "engine/services/QCPlayer.h"
#include "engine/services/QCPlayerManager.h"
#include "game/app/gcCore.h"
#include "game/app/gcGame.h"
#include "game/screens/gcNameEntry.h"
#include "game/screens/gcWindowPattern.h"
#include "game/screens/gcWindow_ConfirmEx.h"

namespace {
// Null while there is no core; the callers check for it.
QCPlayerManager* Players() {
    gcCore* core = gcWindowPattern::Core();
    return core ? &core->players : nullptr;
}
}  // namespace

gcWindow_Players::~gcWindow_Players() = default;

// The controls are looked up once and kept. One that is missing or of another type stays null,
// which the later methods allow for.
void gcWindow_Players::OnGuiLoaded(pugi::xml_node) {
    QC_GUI_OBJECT* root = gui->root.get();
    list = dynamic_cast<QC_GUI_LISTBOX*>(root->FindById(kList));
    newButton = dynamic_cast<QC_GUI_BUTTON5*>(root->FindById(kNew));
    deleteButton = dynamic_cast<QC_GUI_BUTTON5*>(root->FindById(kDelete));
    playButton = dynamic_cast<QC_GUI_BUTTON5*>(root->FindById(kPlay));
}

void gcWindow_Players::OnOpenStarted() {
    // The order matters: a row can be selected only once the list is filled, and the buttons
    // depend on both the selection and the number of rows.
    FillList();
    SelectCurrentPlayer();
    UpdateButtons();
}

// However the window was closed, the title follows.
void gcWindow_Players::OnClosed() { gcWindowPattern::Open(manager, "Title"); }

void gcWindow_Players::FillList() {
    const QCPlayerManager* players = Players();
    if (!list || !players) return;
    list->rows.clear();
    // The old index would refer to a row that no longer exists.
    list->selectedRow = -1;
    // The list keeps the rows that fit its capacity.
    for (const std::u16string& name : players->GetPlayerNames()) list->AddItem(QOR::Utf16ToUtf8(name));
}

void gcWindow_Players::SelectCurrentPlayer() {
    const QCPlayerManager* players = Players();
    if (!list || !players || players->players.empty()) return;
    // Without a current player the first row is selected, so a list with players does not start
    // without a selection.
    list->SelectByText(players->current ? players->current->name : list->GetFirstItemText());
}

void gcWindow_Players::UpdateButtons() {
    if (!list) return;
    if (deleteButton) {
        const int32_t frame = list->GetSelectedText() ? QC_GUI_BUTTON5::kNormal : QC_GUI_BUTTON5::kDisabled;
        deleteButton->SetFrame(frame);
        if (playButton) playButton->SetFrame(frame);
    }
    // A new player needs a free row: with maxRows 5 the button is normal at 4 rows and disabled at
    // 5.
    if (newButton) newButton->SetFrame(list->rows.size() < list->maxRows ? QC_GUI_BUTTON5::kNormal : QC_GUI_BUTTON5::kDisabled);
}

void gcWindow_Players::OnButton(int32_t controlId) {
    switch (controlId) {
        case kNew:
            if (list)
                gcNameEntry::Open(manager, QCWindow_Editbox::ResultPair::Of<&gcWindow_Players::OnNameEntered>(this));
            break;
        case kDelete: {
            const std::u16string* selected = list ? list->GetSelectedText() : nullptr;
            auto* question = dynamic_cast<gcWindow_ConfirmEx*>(manager ? manager->FindLoaded(kDeleteQuestion) : nullptr);
            // Nothing is asked unless a row is selected and the question window is already loaded,
            // since the name has to be shown in it.
            if (!selected || !question) break;
            gcWindowPattern::Ask<&gcWindow_Players::OnDeleteAnswer>(this, kDeleteQuestion);
            question->SetExtraText(*selected);
            break;
        }
        case kPlay: {
            gcWindowPattern::CloseSelf(*this);
            const std::u16string* selected = list ? list->GetSelectedText() : nullptr;
            if (QCPlayerManager* players = Players(); selected && players) players->SelectPlayer(*selected);
            break;
        }
        default: break;
    }
}

void gcWindow_Players::OnNameEntered(int32_t accepted, const std::u16string& name) {
    gcGame* game = gcWindowPattern::Game();
    // A cancelled entry or a name the game refuses leaves the list, the selection and the saved
    // progress as they were.
    if (accepted != 1 || !game || !game->CreatePlayer(name)) return;
    FillList();
    // The new player's row is selected by name, so play and delete apply to it at once.
    if (list) list->SelectByText(name);
    UpdateButtons();
    gcSaveProgress();
}

void gcWindow_Players::OnDeleteAnswer(int32_t answer) {
    QCPlayerManager* players = Players();
    const std::u16string* selected = list ? list->GetSelectedText() : nullptr;
    if (answer != 1 || !players || !selected) return;
    // Worked out before the removal, which can change the manager's current player.
    const bool current = players->current && players->current->name == *selected;
    // The name is passed as a copy of the list's text. The pointer must not be used after
    // FillList, which clears the rows.
    if (!players->RemovePlayer(std::u16string(*selected))) return;
    FillList();
    // The deleted name is gone from the list, so the selection moves to the current player or,
    // without one, to the first row.
    SelectCurrentPlayer();
    UpdateButtons();
    gcSaveProgress();
    // Removing the current player tells nobody: the windows that name it are refreshed here.
    if (current && manager)
        for (QCWindow* window : manager->loaded) window->Refresh();
}
