/*
 * Gives the game's windows shared static helpers that hold no state of their own. Lookups start at
 * the application's core and go down to the game, player, pack or level, and a null on the way
 * becomes a null or false result, so callers test only what they receive. Screen changes run in a
 * fixed order: StartFade hooks the continuation to the fade window, the continuation switches
 * screens once the fade is open, and EndFade closes the fade and removes the hook.
 */
#include "game/screens/gcWindowPattern.h"

#include "engine/core/QCPropertyMap.h"
#include "engine/core/QORString.h"
#include "engine/gui/QC_GUI_WLABEL.h"
#include "engine/gui/QCGuiContainer.h"
#include "engine/services/QCPack.h"
#include "engine/services/QCPackManager.h"
#include "game/app/gcApplication.h"
#include "game/app/gcCore.h"
#include "game/app/gcGame.h"

gcCore* gcWindowPattern::Core() { return gcApplication::Get().core; }

gcGame* gcWindowPattern::Game() {
    gcCore* core = Core();
    return core ? core->game : nullptr;
}

gcPlayer* gcWindowPattern::CurrentPlayer() {
    gcGame* game = Game();
    return game ? game->Players().CurrentPlayer() : nullptr;
}

QCPack* gcWindowPattern::CurrentPack() {
    gcCore* core = Core();
    return core ? core->packs.currentPack : nullptr;
}

QCLevel* gcWindowPattern::CurrentLevel() {
    QCPack* pack = CurrentPack();
    return pack ? pack->currentLevel : nullptr;
}

bool gcWindowPattern::InTutorialPack() {
    const QCPack* pack = CurrentPack();
    return pack && pack->levelsOpen != 0;
}

bool gcWindowPattern::IsTouchPlatform() { return gcApplication::Get().IsMobilePlatform(); }

bool gcWindowPattern::EditionFlag(std::string_view key) { return gcApplication::Get().EditionFlag(key); }

void gcWindowPattern::ExecuteCommand(std::string_view command) {
    if (gcGame* game = Game()) game->ExecuteCommand(command);
}

void gcWindowPattern::OnAdEvent(std::string_view occasion) {
    if (gcGame* game = Game()) game->Advertising().OnAdEvent(occasion);
}

void gcWindowPattern::SaveProgress() {
    if (gcGame* game = Game()) game->Players().SaveProgress();
}

std::u16string gcWindowPattern::Text(std::string_view key) {
    gcCore* core = Core();
    // Without a core there is no string table, so the key itself, widened to UTF-16, is what the
    // window shows.
    return core ? core->strings.GetText(key) : QOR::Utf8ToUtf16(key);
}

void gcWindowPattern::CloseSelf(const QCWindow& window) { CloseIfOpen(window.manager, window.name, false); }

void gcWindowPattern::CloseIfOpen(QCWindowManager* windows, std::string_view name, bool immediately) {
    if (!windows) return;
    if (QCWindow* window = windows->FindOpen(name)) window->Close(immediately);
}

QCWindow* gcWindowPattern::Open(QCWindowManager* windows, std::string_view name) {
    return windows ? windows->Open(name, false) : nullptr;
}

void gcWindowPattern::StartFade(QCWindowManager* windows, QCWindow::Hook continuation) {
    QCWindow* fade = windows ? windows->FindLoaded(kFadeWindow) : nullptr;
    // Without the fade the screens change at once rather than never.
    if (!fade) {
        continuation();
        return;
    }
    // The hook is set before the opening starts, so it is in place however soon the fade reports
    // that it is open.
    fade->onOpened = continuation;
    windows->Open(kFadeWindow, false);
}

void gcWindowPattern::EndFade(QCWindowManager* windows) {
    QCWindow* fade = windows ? windows->FindLoaded(kFadeWindow) : nullptr;
    if (!fade) return;
    // The continuation has already run by now and may have closed the fade itself, hence the test.
    if (fade->open) fade->Close(false);
    // A hook left behind would repeat this screen change the next time anything opens the fade.
    fade->onOpened = {};
}

QCWindow_Confirm* gcWindowPattern::OpenQuestion(QCWindowManager* windows, std::string_view name,
                                                QCWindow_Confirm::AnswerPair answer) {
    // The cast comes before the opening: a window of that name that is no confirmation stays
    // closed, and the caller gets null.
    auto* question = dynamic_cast<QCWindow_Confirm*>(windows ? windows->FindLoaded(name) : nullptr);
    if (!question) return nullptr;
    windows->Open(name, false);
    question->answer = answer;
    return question;
}

QC_GUI_WLABEL* gcWindowPattern::Label(QCWindow& window, int32_t id) {
    // An unknown id and a control of another kind both give null, which the setters below pass
    // over silently. The window's GUI must be loaded, since its root is used unchecked.
    return dynamic_cast<QC_GUI_WLABEL*>(window.gui->root->FindById(id));
}

void gcWindowPattern::SetLabel(QCWindow& window, int32_t id, std::u16string text) {
    if (QC_GUI_WLABEL* label = Label(window, id)) label->SetText(std::move(text));
}

void gcWindowPattern::SetLabelUtf8(QCWindow& window, int32_t id, std::string_view text) {
    if (QC_GUI_WLABEL* label = Label(window, id)) label->SetTextUtf8(text);
}

void gcWindowPattern::SetTemplatedLabel(QCWindow& window, int32_t id, std::u16string& textTemplate,
                                        const QOR::FormatArg& value) {
    QC_GUI_WLABEL* label = Label(window, id);
    if (!label) return;
    // The template has to be taken before the label is first overwritten. With a number
    // placeholder in it, calls with 3 and then 4 both format the template; reading the label again
    // would find the finished text for 3, with no placeholder left.
    if (textTemplate.empty()) textTemplate = label->text;
    char16_t buffer[kLabelRoom] = {};
    QOR::VFormatWide(buffer, kLabelRoom, textTemplate.c_str(), std::span<const QOR::FormatArg>(&value, 1));
    label->SetText(std::u16string(buffer));
}
