/*
 * Runs one step of the tutorial: it sends the start messages on opening, watches game events for
 * the finishing condition and asks the tutorial manager for the next step once it is met. The
 * event handlers are bound in the constructor but act only while listening is set, from
 * OnOpenBegin to the closing. Delayed messages and the fades of the error flash are bots in
 * ownBots, driven by OnUpdate. Code reached from a running bot may change that list, so bots taken
 * out during a pass wait in retiredBots_ until it is over.
 */
#include "game/screens/gcWindow_TutorialStep.h"

#include <algorithm>

#include "engine/core/QCEventDispatcher.h"
#include "engine/graphics/QCBot.h"
#include "engine/graphics/QC_MESH.h"
#include "engine/gui/QCGuiContainer.h"
#include "engine/gui/QCWindowManager.h"
#include "engine/gui/QC_GUI_IMAGE.h"
#include "engine/services/QCLevel.h"
#include "engine/services/QCPackManager.h"
#include "game/app/gcCore.h"
#include "game/app/gcGame.h"
#include "game/app/gcTutorialManager.h"
#include "game/gameplay/gcBot_Message.h"
#include "game/gameplay/gcElement.h"
#include "game/screens/gcWindowPattern.h"

namespace {
// Marks both halves of the flash, so RetireFlash can pick them out from the delayed messages in
// the same list.
constexpr uint32_t kFlashTag = 1;

gcCore* Core() { return gcWindowPattern::Core(); }

// Reads AARRGGBB and moves the alpha from the top byte to the last member: 80FF0000 gives 1, 0, 0
// and 128/255, about 0.5.
QS_COLORf ColourFromHex(const std::string& text) {
    const uint32_t argb = QOR::HexStringToInt(text);
    auto channel = [argb](int shift) { return static_cast<float>((argb >> shift) & 0xFFu) / 255.0f; };
    return QS_COLORf{channel(16), channel(8), channel(0), channel(24)};
}
}  // namespace

gcWindow_TutorialStep::gcWindow_TutorialStep() {
    Listen(GEEvent::kMoveEndedRight, Closure<const gcCells*>::Of<&gcWindow_TutorialStep::OnMoveRight>(this));
    Listen(GEEvent::kMoveEndedWrong, Closure<const gcCells*>::Of<&gcWindow_TutorialStep::OnMoveWrong>(this));
    Listen(GEEvent::kSelectionReset, Closure<>::Of<&gcWindow_TutorialStep::OnSelectionReset>(this));
    Listen(GEEvent::kHintArrived, Closure<>::Of<&gcWindow_TutorialStep::OnHintArrived>(this));
    Listen(GEEvent::kShopOpening, Closure<>::Of<&gcWindow_TutorialStep::OnShopOpening>(this));
    Listen(GEEvent::kShopClosed, Closure<>::Of<&gcWindow_TutorialStep::OnShopClosed>(this));
    Listen(GEEvent::kBought, Closure<std::string>::Of<&gcWindow_TutorialStep::OnBought>(this));
    Listen(GEEvent::kFinishWindowShown, Closure<>::Of<&gcWindow_TutorialStep::OnFinishShown>(this));
}

gcWindow_TutorialStep::~gcWindow_TutorialStep() {
    // A retired bot has already left ownBots, so the two deletions never meet the same bot.
    ownBots.DeleteAll();
    for (QC_BASE* bot : retiredBots_) delete bot;
}

QCWindow* gcWindow_TutorialStep::Create() { return new gcWindow_TutorialStep; }

// --- the description

void gcWindow_TutorialStep::ReadMessages(pugi::xml_node list, std::vector<Message>& messages) {
    for (pugi::xml_node message : list.children()) {
        if (message.type() != pugi::node_element) continue;
        messages.push_back({message.attribute("value").value(), QOR::ToFloat(message.attribute("delay").value())});
    }
}

void gcWindow_TutorialStep::LoadExtra(pugi::xml_node window) {
    ReadMessages(window.child("messages_start"), startMessages);
    ReadMessages(window.child("messages_end"), endMessages);
    const pugi::xml_node finish = window.child("finish");
    if (const pugi::xml_node elements = finish.child("elements")) {
        // The flag is kept apart from the list: if the list is empty, a step without actions
        // finishes on the first right move.
        elementsRequired = 1;
        requiredCells = QOR::ParseIntPairList(elements.attribute("value").value());
    }
    // Every element from the first action on names an action.
    for (pugi::xml_node action = finish.child("action"); action; action = action.next_sibling()) {
        if (action.type() == pugi::node_element) actions.emplace_back(action.attribute("value").value());
    }
}

void gcWindow_TutorialStep::LoadSettings(pugi::xml_node node) {
    settings.LoadXml(node);
    if (!settings.Find("error_time")) return;
    errorTime = settings.GetFloat("error_time");
    errorStart = ColourFromHex(settings.GetString("error_color_start"));
    errorEnd = ColourFromHex(settings.GetString("error_color_end"));
    // The image is looked up among the loaded controls, so the gui must exist before the settings
    // are read.
    errorImage = dynamic_cast<QC_GUI_IMAGE*>(gui->root->FindById(settings.GetInt("error_id")));
    if (errorImage) errorImage->SetVisible(0);
}

bool gcWindow_TutorialStep::HasAction(std::string_view action) const {
    return std::find(actions.begin(), actions.end(), action) != actions.end();
}

// --- opening and closing

void gcWindow_TutorialStep::OnOpenBegin() {
    // Joining twice keeps one registration.
    if (gcCore* core = Core()) core->dispatcher.AddListener(this);
    listening = 1;
    // Moves strike cells from this copy, while requiredCells stays whole for the next showing or a
    // restart.
    remainingCells = requiredCells;
    if (errorImage) errorImage->SetVisible(0);
    // Delayed messages of an earlier showing that never went out are not sent now.
    ClearOwnBots();
    // Must follow the clearing, which would otherwise delete the delayed messages just queued.
    SendStartMessages();
}

void gcWindow_TutorialStep::OnCloseBegin() {
    SendEndMessages();
    // The next step is on show from now on: this one reacts to nothing more and its delayed
    // start messages are dropped.
    StopListening();
    ClearOwnBots();
}

void gcWindow_TutorialStep::OnClosed() { StopListening(); }

void gcWindow_TutorialStep::StopListening() {
    listening = 0;
    if (gcCore* core = Core()) core->dispatcher.RemoveListener(this);
}

void gcWindow_TutorialStep::OnUpdate() {
    // While the flag is up, ClearOwnBots and RetireFlash only set bots aside. A bot whose callback
    // ends the step or starts a new flash is thus not deleted while its own code still runs.
    tickingBots_ = true;
    ownBots.Update();
    tickingBots_ = false;
    if (retiredBots_.empty()) return;
    for (QC_BASE* bot : retiredBots_) delete bot;
    retiredBots_.clear();
}

void gcWindow_TutorialStep::Restart() {
    ClearOwnBots();
    // The end messages go out before the start messages, as if the step had closed and opened
    // again, but its registration with the dispatcher stays untouched.
    SendEndMessages();
    remainingCells = requiredCells;
    SendStartMessages();
}

void gcWindow_TutorialStep::ClearOwnBots() {
    if (!tickingBots_) {
        ownBots.DeleteAll();
        return;
    }
    // A bot of the list is running: the bots leave the list now and are deleted after the pass.
    for (QC_BASE* bot : ownBots.bots) retiredBots_.push_back(bot);
    ownBots.bots.clear();
    ownBots.current = nullptr;
    ownBots.previous = nullptr;
}

// --- messages

void gcWindow_TutorialStep::Send(const std::string& command) {
    // A delayed start message goes out only while its step is on show.
    if (!listening) return;
    gcWindowPattern::ExecuteCommand(command);
}

void gcWindow_TutorialStep::SendStartMessages() {
    for (const Message& message : startMessages) {
        // With delays of 0 and 1.5 the first command runs inside this call and the second waits in
        // a bot, which goes through Send and its check of listening.
        if (message.delay > 0.0f) {
            ownBots.Add(new gcBot_Message(message.delay, message.command,
                                          gcBot_Message::Sender::Of<&gcWindow_TutorialStep::Send>(this)));
        } else {
            gcWindowPattern::ExecuteCommand(message.command);
        }
    }
}

void gcWindow_TutorialStep::SendEndMessages() {
    // These go out at once whatever their delay, since the bots that could hold them are cleared
    // as the step closes.
    for (const Message& message : endMessages) gcWindowPattern::ExecuteCommand(message.command);
}

// --- the finishing conditions

void gcWindow_TutorialStep::NextStep() {
    if (tutorial) tutorial->NextStep();
}

void gcWindow_TutorialStep::OnMoveRight(const gcCells* cells) {
    // A step that waits for the end of the level lets right moves stand; OnFinishShown finishes
    // it.
    if (!listening || HasAction("level_did_complete")) return;
    // A step waiting for some other action takes no moves, so even a right one is undone.
    if (!actions.empty()) {
        ErrorFlash();
        return;
    }
    if (!elementsRequired) return;
    if (cells) {
        for (const gcElement* cell : *cells) {
            // Required cells may be gathered over several moves. With (2,3) and (2,4) required, a
            // move over column 2, row 3 leaves (2,4), and a later move over that one empties the
            // list and finishes the step.
            std::erase_if(remainingCells, [cell](const QOR::IntPair& pair) {
                return pair.x == cell->column && pair.y == cell->row;
            });
        }
    }
    if (remainingCells.empty()) NextStep();
}

void gcWindow_TutorialStep::OnMoveWrong(const gcCells*) {
    // A step with neither actions nor required cells leaves wrong moves alone. One waiting for
    // level_did_complete accepts right moves but still flashes at wrong ones.
    if (listening && (!actions.empty() || elementsRequired)) ErrorFlash();
}

void gcWindow_TutorialStep::OnSelectionReset() {
    if (listening && HasAction("use_reset")) NextStep();
}

void gcWindow_TutorialStep::OnHintArrived() {
    if (listening && HasAction("use_hint")) NextStep();
}

void gcWindow_TutorialStep::OnShopOpening() {
    if (listening && HasAction("use_store")) NextStep();
}

void gcWindow_TutorialStep::OnShopClosed() {
    // The shop sends this event only when it closes over a loaded level with no GP_Menu open, so
    // other closings do not finish the step.
    if (listening && HasAction("close_store")) NextStep();
}

void gcWindow_TutorialStep::OnBought(std::string item) {
    if (listening && HasAction("buy::" + item)) NextStep();
}

void gcWindow_TutorialStep::OnFinishShown() {
    if (listening && HasAction("level_did_complete")) NextStep();
}

// --- the error flash

void gcWindow_TutorialStep::PaintError(const QS_COLORf& colour) {
    if (errorImage && errorImage->animation) QOR::SetVertexColours(errorImage->animation->quad, 4, colour.ToARGB());
}

Callback<void(const QS_COLORf&)> gcWindow_TutorialStep::FadeStep() {
    return Callback<void(const QS_COLORf&)>::Of<&gcWindow_TutorialStep::PaintError>(this);
}

int32_t gcWindow_TutorialStep::OnFlashHalfDone() {
    // The second half fades back from the end colour to the start colour. It gets no finish
    // callback, so the flash stops after these two fades.
    auto* back = new QCBot_LerpTick<QS_COLORf>(errorTime, errorEnd, errorStart, 0.0f, FadeStep());
    back->idTag = kFlashTag;
    ownBots.Add(back);
    return 1;
}

void gcWindow_TutorialStep::ErrorFlash() {
    // The move is taken back; the command whose events are being delivered lives on until its
    // delivery is over.
    gcWindowPattern::ExecuteCommand("gameplay::process::undo");
    // The undo stands above this check, so a step without an error image still takes the move
    // back.
    if (!errorImage) return;
    RetireFlash();
    errorImage->SetVisible(1);
    // Painted at once, because the image would otherwise show the colours of the last flash until
    // the new fade first ticks.
    PaintError(errorStart);
    auto* flash = new QCBot_LerpTick<QS_COLORf>(errorTime, errorStart, errorEnd, 0.0f, FadeStep());
    flash->idTag = kFlashTag;
    flash->finishCallback = Callback<int32_t()>::Of<&gcWindow_TutorialStep::OnFlashHalfDone>(this);
    ownBots.Add(flash);
}

void gcWindow_TutorialStep::RetireFlash() {
    // A flash still running gives way to the new one.
    std::vector<QC_BASE*>& bots = ownBots.bots;
    for (auto it = bots.begin(); it != bots.end();) {
        // Delayed messages share the list and must survive a new flash.
        if ((*it)->idTag != kFlashTag) {
            ++it;
            continue;
        }
        if (ownBots.current == *it) ownBots.current = nullptr;
        if (ownBots.previous == *it) ownBots.previous = nullptr;
        retiredBots_.push_back(*it);
        it = bots.erase(it);
    }
    // Outside a pass no bot is running, so the retired ones can go now; during one they are left
    // to OnUpdate.
    if (!tickingBots_) {
        for (QC_BASE* bot : retiredBots_) delete bot;
        retiredBots_.clear();
    }
}

// --- buttons

void gcWindow_TutorialStep::OnButton(int32_t controlId) {
    // Find comes first so that whatever GetInt gives for a missing setting cannot match a
    // control's number.
    if (settings.Find("button_next") && settings.GetInt("button_next") == controlId) {
        NextStep();
    } else if (settings.Find("button_start_game") && settings.GetInt("button_start_game") == controlId) {
        gcWindowPattern::ChangeScreens<&gcWindow_TutorialStep::StartGame>(this);
    }
}

void gcWindow_TutorialStep::StartGame() {
    gcCore* core = Core();
    if (!core || !core->game) return;
    const std::deque<QCPack>& packs = core->packs.GetGroup(QCPackManager::kOrdinaryGroup);
    // Without a pack, or with a first pack that has no level, no level starts, yet the tutorial is
    // still left below.
    if (!packs.empty()) {
        if (const QCLevel* first = packs.front().GetFirstLevel()) core->game->StartLevel(first->properties.GetString("name"));
    }
    if (tutorial) tutorial->Leave();
}
