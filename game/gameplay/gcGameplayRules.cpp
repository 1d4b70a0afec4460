// The rules of a level: what cells pay, errors, hints and their flight, bonus flights, winning
// with what it writes into the player and the packs, and the questions after a loss.
#include <algorithm>
#include <cstdint>
#include <string>

#include "engine/core/QCEventDispatcher.h"
#include "engine/core/QCPropertyMap.h"
#include "engine/graphics/QCBot.h"
#include "engine/graphics/QC_BOT.h"
#include "engine/gui/QCWindow.h"
#include "engine/gui/QCWindowManager.h"
#include "engine/gui/QCWindow_Confirm.h"
#include "engine/platform/QCSound.h"
#include "engine/resources/QCSoundLibrary.h"
#include "engine/services/QCLevel.h"
#include "engine/services/QCPack.h"
#include "engine/services/QCPackManager.h"
#include "engine/services/QCPlayer.h"
#include "engine/graphics/G_EFFECT_T.h"
#include "game/gameplay/gcBot_ElementsEffect_Line.h"
#include "game/gameplay/gcElement.h"
#include "game/gameplay/gcGameplay.h"
#include "game/gameplay/gcGameplayHost.h"
#include "game/gameplay/gcInAppStore.h"
#include "game/gameplay/gcLevelResultReceiver.h"
#include "game/gameplay/gcMoveParticleArea.h"
#include "game/gameplay/gcStartAnimation.h"

namespace {
constexpr const char* kHintTrophy = "achievements_txt_hints01_name";
constexpr const char* kSecondChanceProduct = "second_chance";
constexpr float kHintFinishTime = 0.5f;
// Serves as both the threshold and the target: music at 60 drops to 10 during the win sound, music
// at 5 is left alone.
constexpr float kMusicDuckVolume = 10.0f;
// Both colours are white and differ in the top byte, the alpha, so swapping them shows or hides a
// quad without tinting it.
constexpr uint32_t kVisible = 0xFFFFFFFF;
constexpr uint32_t kInvisible = 0x00FFFFFF;

// OnMoveWrong adds this count and OnUndo takes it off, so both must judge a cell by the same flag.
// A null list counts as 0.
int32_t CountWrong(const gcCells* cells) {
    if (cells == nullptr) return 0;
    return static_cast<int32_t>(
        std::count_if(cells->begin(), cells->end(), [](const gcElement* cell) { return cell->openedCorrectly == 0; }));
}

// The hook of a question asked again while it was still closing: it opens once it has closed.
void OpenOnceClosed(QCWindow* question) {
    // The hook is emptied first, otherwise the next ordinary close of the question would open it
    // again.
    question->onClosed = {};
    if (question->manager) question->manager->Open(question->name, false);
}

// Seconds of a sound of the group "sounds"; 0 when the group, the sound or its stream is missing.
float SoundLength(QCSoundLibrary* sounds, std::string_view name) {
    QCSoundGroup* group = sounds != nullptr ? sounds->FindGroup("sounds") : nullptr;
    QS_SOUND_INFO* info = group != nullptr ? group->Find(name) : nullptr;
    return info != nullptr && info->sound != nullptr ? info->sound->GetTotalTime() : 0.0f;
}
}  // namespace

// --- cells and moves

void gcGameplay::PayCell() {
    // The level's total and the shown counter rise together here, unlike a bonus, whose amount
    // reaches the counter only when its flight lands.
    result.moneyEarned += current.cellCoins;
    decor.coins += current.cellCoins;
}

// Pays for a filled cell, starts its bonus and may grant a hint. An empty cell ends after its
// sound, and at the hint limit the method stops before the threshold is worked out.
void gcGameplay::OnCellOpenedRight(gcElement* cell) {
    if (cell == nullptr) return;
    if (!cell->IsFilled()) {
        PlaySound("emptytileclick");
        return;
    }
    PlaySound("fulltileclick");
    PayCell();
    if (cell->bonus != 0) StartBonusFlight(cell);
    if (result.hintsAvailable >= current.hintLimit) return;
    // In single precision, as the thresholds 0.2, 0.4 ... and the progress of ten cells meet
    // exactly: the test is strict, so the hint comes with the cell after the threshold.
    const float threshold =
        1.0f / static_cast<float>(current.hintLimit + 1) * static_cast<float>(result.hintsEarned + 1);
    // With a limit of 3 and one hint earned, the threshold is 1/4 * 2 = 0.5, and progress must
    // exceed it. Since hintsEarned counts grants and not what is left, using a hint does not bring
    // an old threshold back.
    if (!(process.GetProgress() > threshold)) return;
    if (result.inApp == 0) {
        ++result.hintsEarned;
        ++result.hintsAvailable;
    }
    controls.SetHintCount(result.hintsAvailable);
}

// Errors are not counted here: OnMoveWrong counts them for the whole move, so adding them per cell
// would count them twice.
void gcGameplay::OnCellOpenedWrong(gcElement* cell) {
    PlaySound("errorclick");
    // A filled cell crossed out still pays, but not while the tutorial teaches.
    if (cell != nullptr && cell->IsFilled() && !InTutorialPack()) PayCell();
}

void gcGameplay::OnMoveRight(const gcCells*) {
    if (process.GetProgress() >= 1.0f) EndLevel(true);
}

// The error limit is tested before completion, so a move that reaches both loses the level. With a
// limit of 3 and 2 errors so far, a drag over 2 wrong cells gives 4 and ends it. In the tutorial a
// wrong move adds no errors and cannot win.
void gcGameplay::OnMoveWrong(const gcCells* cells) {
    const bool tutorial = InTutorialPack();
    if (!tutorial) result.errors += CountWrong(cells);
    if (result.errors >= current.errorLimit) {
        EndLevel(false);
    } else if (!tutorial && process.GetProgress() >= 1.0f) {
        EndLevel(true);
    }
}

void gcGameplay::OnUndo(const gcCells* cells) {
    if (InTutorialPack()) return;
    // After a second chance the errors start again from 0 while older moves can still be undone.
    result.errors = std::max(0, result.errors - CountWrong(cells));
}

// --- hints

void gcGameplay::UseHint() {
    // The cell is picked before anything changes, so a hint without a target costs nothing and
    // leaves the level free for input.
    gcElement* target = process.PickHintCell();
    if (target == nullptr || hintAnimation == nullptr) {
        // The button slid away for this hint: with no cell to give it, it comes back.
        controls.SetHintCount(result.hintsAvailable);
        return;
    }
    dispatcher.Dispatch(GEEvent::kHintStarted);
    // Stays set for the whole flight; OnHintArrived clears it.
    busy = 1;
    QOR::Vector3& position = hintAnimation->transform->position;
    // The flight moves this same transform, so the starting place is remembered once, before the
    // first flight. Read again later, it would be the cell where the last hint landed.
    if (hintHomeKnown == 0) {
        hintHome = position;
        hintHomeKnown = 1;
    }
    // The previous arrival made the quad transparent, so it has to be shown again before this
    // flight.
    QOR::SetVertexColours(hintAnimation->quad, 4, kVisible);
    position = {hintHome.x, hintHome.y, 0.0f};
    auto* flight = new G_EFFECT_T<gcElement*>;
    flight->AddStepWithCompletion(target, G_EFFECT_T<gcElement*>::Completion::Of<&gcGameplay::OnHintArrived>(this));
    // The control points lie about one and two thirds along the straight line, each shifted
    // vertically by its deflection. From (100, 100) to (400, 200) with deflection1 at 50, the
    // first is (100 + 99, 100 + 33 + 50) = (199, 183).
    const float dx = target->CentreX() - hintHome.x;
    const float dy = target->CentreY() - hintHome.y;
    const QOR::Vector3 control1{hintHome.x + 0.33f * dx, hintHome.y + 0.33f * dy + static_cast<float>(hintFlight.deflection1),
                                0.0f};
    const QOR::Vector3 control2{hintHome.x + 0.66f * dx, hintHome.y + 0.66f * dy + static_cast<float>(hintFlight.deflection2),
                                0.0f};
    const QOR::Vector3 end{target->CentreX(), target->CentreY(), 0.0f};
    flight->BackStep().Add(
        new QC_BOT_MOVE_CUBEBEZIER(hintAnimation->transform, control1, control2, end, 0.0f, hintFlight.speed, 0.0f));
    effects.push_back(flight);
    gcMoveParticleArea(hintFlight.followParticles.system, -500.0f, -500.0f);
    hintFlight.followParticles.system.StartEmission(0.0f);
    gcStartAnimation(*hintAnimation);
    // The hint is spent at take-off, not on landing. In the in-app edition the counters stay as
    // they are, and the test for at least 1 keeps the count from going below 0.
    if (result.inApp == 0 && result.hintsAvailable >= 1) {
        --result.hintsAvailable;
        ++result.hintsUsed;
    }
    controls.SetHintCount(result.hintsAvailable);
}

// Completion of the flight's single step: it swaps the following particles for the burst, hides
// the picture and opens the cell the hint was aimed at.
void gcGameplay::OnHintArrived(gcElement* target) {
    busy = 0;
    const QOR::Vector3& at = hintAnimation->transform->position;
    gcMoveParticleArea(hintFlight.finishParticles.system, at.x, at.y);
    hintFlight.finishParticles.system.StartEmission(kHintFinishTime);
    hintFlight.followParticles.system.emitting = 0;
    QOR::SetVertexColours(hintAnimation->quad, 4, kInvisible);
    if (target != nullptr) process.OpenCellByHint(*target);
    dispatcher.Dispatch(GEEvent::kHintArrived, true);
    if (host != nullptr) {
        // The use is added before the statistic is read back, so the trophy test includes this
        // hint. The award follows only when that test has just made the trophy achieved.
        host->AddStatistic("hint_use", 1);
        if (host->TestTrophy(kHintTrophy, host->GetStatistic("hint_use"))) host->AwardTrophy(kHintTrophy);
    }
    // A selection still in progress when the hint lands is dropped, and the selecting flag goes
    // with the list so the two stay in agreement.
    if (!process.lists[gcProcess::kSelected].empty()) {
        process.lists[gcProcess::kSelected].clear();
        process.selecting = 0;
    }
}

// --- bonus flights

void gcGameplay::StartBonusFlight(gcElement* cell) {
    // Counted at the start, not on arrival: OnWin reads the total for the money statistic and may
    // run while this bonus is still in the air.
    result.moneyEarned += current.bonusCoins;
    // The copy belongs to bonusFlights until OnBonusFaded deletes it. The bots below keep pointers
    // into it, so it must outlive their steps.
    auto* record = new GG_EFFECT_BONUS(bonusTemplate);
    record->AcquireResources();
    record->sprite.transform->position = {cell->CentreX(), cell->CentreY(), 0.0f};
    gcStartAnimation(record->sprite);
    bonusFlights.push_back(record);

    using Flight = G_EFFECT_T<GG_EFFECT_BONUS*>;
    auto* flight = new Flight;
    // It plays once over the cell ...
    flight->AddStepWithCompletion(record, {nullptr, [](void*, GG_EFFECT_BONUS* bonus) { bonus->StartParticles(); }});
    const G_ANIMATION& picture = record->sprite;
    // 12 frames at 24 fps give a wait of 0.5 seconds; a picture with no frame rate gives 0 instead
    // of a division by zero.
    const float playTime = picture.fps > 0.0f ? static_cast<float>(picture.frameCount) / picture.fps : 0.0f;
    flight->BackStep().Add(new QC_BOT_SLEEP(playTime, nullptr));
    // ... flies to the coin counter, which takes the amount when it arrives ...
    flight->AddStepWithCompletion(record, Flight::Completion::Of<&gcGameplay::OnBonusArrived>(this));
    // The curve's one control point has the cell's x and is moved vertically by the deflection, so
    // the bonus leaves the cell straight up or down before it turns to the counter.
    const QOR::Vector3 bend{cell->CentreX(), cell->CentreY() + static_cast<float>(GG_EFFECT_BONUS::deflection), 0.0f};
    const QOR::Vector3 end{GG_EFFECT_BONUS::endPosition.x, GG_EFFECT_BONUS::endPosition.y, 0.0f};
    flight->BackStep().Add(
        new QC_BOT_MOVE_QUADBEZIER(record->sprite.transform, bend, end, 0.0f, GG_EFFECT_BONUS::speed, 0.0f));
    // ... and the amount drifts off as it fades.
    flight->AddStepWithCompletion(record, Flight::Completion::Of<&gcGameplay::OnBonusFaded>(this));
    const float motion = GG_EFFECT_BONUS::motionTime;
    // Move and fade share one step and one duration, so the text reaches its offset just as it
    // becomes transparent.
    flight->BackStep().Add(new QC_BOT_MOVE_ON(motion, 0.0f, &record->textTransform, GG_EFFECT_BONUS::endOffset.x,
                                              GG_EFFECT_BONUS::endOffset.y));
    flight->BackStep().Add(new QC_BOT_COLOR_QS(motion, &record->textStyle.colour, kInvisible, 0.0f));
    effects.push_back(flight);
}

// Only the shown counter grows here, because StartBonusFlight has already put the same amount into
// the result.
void gcGameplay::OnBonusArrived(GG_EFFECT_BONUS* bonus) {
    bonus->ShowAmount(current.bonusCoins);
    decor.coins += current.bonusCoins;
}

void gcGameplay::OnBonusFaded(GG_EFFECT_BONUS* bonus) {
    // Taken off the list before the delete, so bonusFlights holds no pointer to a freed record.
    std::erase(bonusFlights, bonus);
    delete bonus;
}

// --- the end of a level

void gcGameplay::EndLevel(bool won) {
    // The first outcome stands: further moves cannot end the level a second time until the flag is
    // cleared, as OnSecondChanceBought does when play goes on.
    if (ended != 0) return;
    ended = 1;
    dispatcher.Dispatch(GEEvent::kLevelEnded);
    if (won) {
        OnWin();
    } else {
        OnLose();
    }
}

// Starts the closing effect and its timer, then writes statistics and progress at once. The finish
// window comes later, from the timer, so by then its result is set and the progress has been
// handed over for saving.
void gcGameplay::OnWin() {
    busy = 1;
    const float closingTime = settings.effectSettings.GetFloat("end_level_time");
    process.effectBots.Add(new gcBot_ElementsEffect_Line(closingTime, 0.0f, process.lists[gcProcess::kFilled],
                                                         &EffectAnimation("end_level")));
    // The window waits for the closing effect plus a fixed delay: an effect of 1.5 seconds means
    // 1.5 + kFinishDelay.
    auto* finish = new QCBot_Tick(closingTime + kFinishDelay, 0.0f);
    finish->finishCallback = Callback<int32_t()>::Of<&gcGameplay::ShowFinishWindow>(this);
    ownBots.Add(finish);
    QCPlayer* player = CurrentPlayer();
    QCSoundGroup* music = sounds != nullptr ? sounds->FindGroup("music") : nullptr;
    if (player != nullptr && player->musicVolume > kMusicDuckVolume) {
        if (music != nullptr) music->SetVolume(kMusicDuckVolume);
        // The music comes back when the win sound has run its length; a missing sound gives a
        // length of 0, so the wait is 0 as well.
        auto* restore = new QCBot_Tick(SoundLength(sounds, "levelwin"), 0.0f);
        restore->finishCallback = Callback<int32_t()>::Of<&gcGameplay::RestoreMusicVolume>(this);
        ownBots.Add(restore);
        musicDucked = 1;
    }
    PlaySound("levelwin");
    const bool tutorial = InTutorialPack();
    if (host != nullptr) {
        // Tutorial levels leave the streaks and the best time alone, but the money earned in them
        // still counts below.
        if (!tutorial) {
            if (result.hintsUsed == 0) {
                host->AddStatistic("without_hint_in_row", 1);
            } else {
                host->ResetStatistic("without_hint_in_row");
            }
            if (result.errors == 0) {
                host->AddStatistic("without_error_in_row", 1);
            } else {
                host->ResetStatistic("without_error_in_row");
            }
            host->ResetStatistic("fail_level_in_row");
            // Replaced only by a shorter time: a stored 95 gives way to 80, while 80 stays after a
            // level of 95.
            if (host->GetStatisticFloat("level_time_min") > result.levelTime)
                host->SetStatisticFloat("level_time_min", result.levelTime);
        }
        host->AddStatistic("money", result.moneyEarned);
    }
    // Stars, time and opened levels are written before SaveProgress at the end, otherwise the save
    // would miss this win.
    WriteWinProgress();
    const char* finishName = tutorial ? "Tutorial_Finish" : "GP_Finish";
    if (auto* receiver = dynamic_cast<gcLevelResultReceiver*>(windows != nullptr ? windows->FindLoaded(finishName) : nullptr))
        receiver->SetResult(result);
    if (host != nullptr) host->SaveProgress();
}

// Keeps the best of each value separately, so stars and time may come from different plays. A win
// with one error gives 2 stars and leaves a stored 3 as it is, yet its time is kept if shorter.
// Without a pack or level nothing is written.
void gcGameplay::WriteWinProgress() {
    QCPack* pack = CurrentPack();
    QCLevel* level = CurrentLevel();
    if (pack == nullptr || level == nullptr) return;
    if (QCProperty* stars = level->GetProperty("stars"); stars != nullptr && result.Stars() > stars->intValue)
        stars->SetInt(result.Stars());
    if (QCProperty* time = level->GetProperty("time"); time != nullptr && time->floatValue > result.levelTime)
        time->SetFloat(result.levelTime);
    OpenNextLevels(*pack, *level);
}

void gcGameplay::OpenNextLevels(QCPack& pack, QCLevel& level) {
    const QCProperty* number = level.GetPropertyConst("number");
    // Level numbers count from 1 here, so number 20 in a pack of 20 is the last. A level without a
    // number is treated as last too.
    const bool last = number == nullptr || number->uintValue == pack.levels.LevelCount();
    if (!last) {
        if (QCLevel* next = pack.GetNextLevel()) next->properties.SetBool("is_open", true);
    }
    const bool free = EditionFlag("free");
    if (EditionFlag("pack_logic_stars")) {
        uint32_t total = 0;
        // The total needs its own pass: packs are tested against the stars of the whole group, so
        // a sum built up during the tests would judge the early packs by too few.
        for (QCPack& normal : packs->GetGroup(0)) total += static_cast<uint32_t>(normal.GetTotalStars());
        for (QCPack& normal : packs->GetGroup(0)) {
            // TryUnlock stands first in the condition so that it runs in the free edition too,
            // where only the clearing of "is_lock" is held back.
            if (normal.TryUnlock(total) && !free) normal.properties.SetBool("is_lock", false);
        }
    } else if (last && packs->HasNextPack()) {
        // Without the star logic, finishing the last level of a pack opens the next pack and its
        // first level. The free edition opens the pack but leaves its lock in place.
        QCPack& next = *packs->GetNextPack();
        next.properties.SetBool("is_open", true);
        if (!free) next.properties.SetBool("is_lock", false);
        if (QCLevel* first = next.GetFirstLevel()) first->properties.SetBool("is_open", true);
    }
}

void gcGameplay::ShowFinishWindow() {
    if (host != nullptr) host->CheckLevelTrophies();
    dispatcher.Dispatch(GEEvent::kFinishWindowShown);
    const char* name = InTutorialPack() ? "Tutorial_Finish" : "GP_Finish";
    if (windows == nullptr || windows->FindLoaded(name) == nullptr) return;
    // When other windows are already waiting, the finish window takes its turn behind them.
    if (windows->queue.empty()) {
        windows->Open(name, false);
    } else {
        windows->Enqueue(name);
    }
}

void gcGameplay::RestoreMusicVolume() {
    musicDucked = 0;
    const QCPlayer* player = CurrentPlayer();
    QCSoundGroup* music = sounds != nullptr ? sounds->FindGroup("music") : nullptr;
    // The volume is read from the player now, not remembered from before the win, so a change made
    // meanwhile is respected.
    if (player != nullptr && music != nullptr) music->SetVolume(player->musicVolume);
}

// --- losing and its questions

void gcGameplay::OnLose() {
    PlaySound("levelloose");
    if (host != nullptr) {
        host->AddStatistic("fail_level_in_row", 1);
        host->ResetStatistic("without_error_in_row");
        host->ResetStatistic("without_hint_in_row");
        // Spent before any question is asked, because AskRestart chooses its window by the hearts
        // that remain.
        host->SpendHeart();
    }
    // False means the second chance window is not loaded; the plain restart question then takes
    // its place.
    if (ShowSecondChance()) return;
    AskRestart();
}

// Prepares and opens a loaded question, which pauses the game once open. Returns null, with
// nothing changed, when the window is missing or is not a confirm window. The caller attaches its
// own answer handler to the returned window.
QCWindow_Confirm* gcGameplay::OpenQuestion(std::string_view name) {
    auto* question = dynamic_cast<QCWindow_Confirm*>(windows != nullptr ? windows->FindLoaded(name) : nullptr);
    if (question == nullptr) return nullptr;
    question->onOpened = QCWindow::Hook::Of<&gcGameplay::Pause>(this);
    question->showDelay = kQuestionDelay;
    busy = 1;
    // A level played again from this question's yes can be lost again (a drag over wrong cells)
    // before the question has closed; an open of a closing window does nothing, and the level
    // would stay busy with no question, so it opens once it has closed.
    if (question->open != 0) {
        question->onClosed = QCWindow::Hook::Of<&OpenOnceClosed>(question);
        return question;
    }
    windows->Open(name, false);
    return question;
}

bool gcGameplay::ShowSecondChance() {
    auto* question = OpenQuestion("Confirm_SecondChance");
    if (question == nullptr) return false;
    question->result = QCWindow_Confirm::AnswerPair::Of<&gcGameplay::OnSecondChanceAnswer>(this);
    return true;
}

void gcGameplay::AskRestart() {
    // Without a host there are no hearts to count, so the question for empty hearts is used.
    const bool hearts = host != nullptr && host->HeartCount() > 0;
    QCWindow_Confirm* question = OpenQuestion(hearts ? "Confirm_Restart_Finish" : "confirm_restart_health_is_empty");
    if (question == nullptr) return;
    if (hearts) {
        question->answer = QCWindow_Confirm::AnswerPair::Of<&gcGameplay::AnswerRestartFinish>(this);
    } else {
        question->answer = QCWindow_Confirm::AnswerPair::Of<&gcGameplay::AnswerRestartHealthEmpty>(this);
    }
}

// Answer 1 plays the level again, or goes to AskRestart when no heart is left; -1 opens the offer
// to buy; any other answer leaves for the levels.
void gcGameplay::OnSecondChanceAnswer(int32_t answer) {
    if (answer == 1) {
        if (host != nullptr && host->HeartCount() > 0) {
            Restart();
        } else {
            AskRestart();
        }
    } else if (answer == -1) {
        auto* offer = dynamic_cast<QCWindow_Confirm*>(windows != nullptr ? windows->FindLoaded("Confirm_SecondChanceBuy")
                                                                         : nullptr);
        // Without the offer the level is left as without a second chance, not kept ended.
        if (offer == nullptr) {
            AnswerRestart(false, false);
            return;
        }
        windows->Open("Confirm_SecondChanceBuy", false);
        std::u16string price;
        // The price goes into the offer's text only when the store knows the product; otherwise
        // the text stays as it was.
        if (store != nullptr && store->FindPrice(kSecondChanceProduct, price)) offer->FormatText(1, price);
        offer->result = QCWindow_Confirm::AnswerPair::Of<&gcGameplay::OnSecondChanceBuyAnswer>(this);
    } else {
        AnswerRestart(false, false);
    }
}

void gcGameplay::OnSecondChanceBuyAnswer(int32_t answer) {
    // A bought second chance comes back as "gameplay::buy::secondchance".
    if (answer == 1 && store != nullptr && store->Purchase(kSecondChanceProduct)) return;
    ShowSecondChance();
}

// Play goes on with the same board instead of a restart. The marks and the error panel are cleared
// together with the count, so the display agrees with the 0 errors.
void gcGameplay::OnSecondChanceBought() {
    ended = 0;
    busy = 0;
    decor.ClearErrorMarks();
    decor.errorPanel.count = 0;
    Resume();
    result.errors = 0;
    // The move that lost the level may also have completed the board, leaving no move to trigger
    // the win. This works because ended was cleared above, and with errors at 0 it gives 3 stars.
    if (process.GetProgress() >= 1.0f) EndLevel(true);
}

// The two restart questions give answer 1 different meanings: here it restarts the level, in the
// question for empty hearts it asks for the shop.
void gcGameplay::AnswerRestartFinish(int32_t answer) { AnswerRestart(answer == 1, false); }

void gcGameplay::AnswerRestartHealthEmpty(int32_t answer) { AnswerRestart(false, answer == 1); }

void gcGameplay::AnswerRestart(bool yes, bool toShop) {
    if (yes) {
        Restart();
    } else {
        // The shop is reached only in the in-app edition; elsewhere the same answer leads to the
        // levels.
        LeaveThroughFade(result.inApp != 0 && toShop);
    }
}

void gcGameplay::LeaveThroughFade(bool toShop) {
    // The screen change is the fade's onOpened hook, so it happens once the fade has opened and
    // the switch is hidden behind it.
    const QCWindow::Hook next = toShop ? QCWindow::Hook::Of<&gcGameplay::OnFadeToShop>(this)
                                       : QCWindow::Hook::Of<&gcGameplay::OnFadeToLevels>(this);
    QCWindow* fade = windows != nullptr ? windows->FindLoaded("Fade_Transition") : nullptr;
    // Without the fade the screens change at once.
    if (fade == nullptr) {
        next();
        return;
    }
    fade->onOpened = next;
    windows->Open("Fade_Transition", false);
}

void gcGameplay::OnFadeToLevels() {
    if (host != nullptr) host->ShowLevels(true);
    // Comes after the new screen is up, so the fade does not uncover the old one.
    EndFade();
}

void gcGameplay::OnFadeToShop() {
    if (host != nullptr) host->ShowLevels(true);
    // The levels are shown first so that the shop opens over them.
    if (windows != nullptr) windows->Open("Shop", false);
    EndFade();
}

void gcGameplay::EndFade() {
    QCWindow* fade = windows != nullptr ? windows->FindLoaded("Fade_Transition") : nullptr;
    if (fade == nullptr) return;
    if (fade->open != 0) fade->Close(false);
    // The hook is emptied because the window is shared by name: left in place, the next opening of
    // the fade would leave for the levels or shop again.
    fade->onOpened = {};
}

// True when the level has no hints left and the player owns at least one "hint_start" item.
// Without a player it is false, and nothing is spent by asking.
bool gcGameplay::CanRefillHints() const {
    const QCPlayer* player = CurrentPlayer();
    return player != nullptr && result.hintsAvailable == 0 && player->GetItemCount("hint_start") >= 1;
}
