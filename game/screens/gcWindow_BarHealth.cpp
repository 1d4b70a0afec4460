/*
 * Shows the player's heart count and refill countdown, copying both from the current player into
 * labels found once when the GUI loads. The opening and a one-second timer both go through
 * ShowHearts, which keeps no count of its own. A click opens an explanatory window that closes
 * again as soon as it has fully opened.
 */
#include "game/screens/gcWindow_BarHealth.h"

#include "engine/core/QORFormat.h"
#include "engine/core/QORString.h"
#include "engine/core/QS_APP_HOOKS.h"
#include "engine/gui/QC_GUI_WLABEL.h"
#include "game/app/gcPlayer.h"
#include "game/screens/gcWindowPattern.h"

gcWindow_BarHealth::~gcWindow_BarHealth() = default;

void gcWindow_BarHealth::OnGuiLoaded(pugi::xml_node) {
    heartsLabel = gcWindowPattern::Label(*this, kHeartsLabel);
    countdownLabel = gcWindowPattern::Label(*this, kCountdownLabel);
    // The manager localises the labels after this: the text is still the key.
    if (countdownLabel) fullText = gcWindowPattern::Text(QOR::Utf16ToUtf8(countdownLabel->text));
}

void gcWindow_BarHealth::OnOpenBegin() { ShowHearts(); }

void gcWindow_BarHealth::OnUpdate() {
    secondAccumulator += QOR::gHooks.frameTime.load(std::memory_order_relaxed);
    if (secondAccumulator < 1.0f) return;
    // The excess over a second is dropped: frames of 0.3 refresh after 1.2 seconds. The countdown
    // shown doesn't drift, as it is read from the player each time.
    secondAccumulator = 0.0f;
    ShowHearts();
}

void gcWindow_BarHealth::ShowHearts() {
    const gcPlayer* player = gcWindowPattern::CurrentPlayer();
    if (!player) return;
    if (heartsLabel) heartsLabel->SetText(QOR::IntToWString(player->hearts.count));
    if (!countdownLabel) return;
    const double left = player->hearts.countdown;
    countdownLabel->SetText(left <= 0.0 ? fullText : QOR::FormatTime(static_cast<float>(left)));
}

void gcWindow_BarHealth::OnButton(int32_t) {
    QCWindow* feedback = gcWindowPattern::Open(manager, kFeedback);
    if (!feedback) return;
    feedback->onOpened = QCWindow::Hook::Of<&gcWindow_BarHealth::CloseFeedback>(this);
}

void gcWindow_BarHealth::CloseFeedback() {
    QCWindow* feedback = manager ? manager->FindLoaded(kFeedback) : nullptr;
    if (!feedback) return;
    if (feedback->open) feedback->Close(false);
    // Otherwise the window would also close itself when opened from elsewhere.
    feedback->onOpened = {};
}
