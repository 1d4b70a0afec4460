/*
 * Presents the result of a finished level and leads on from it. LoadSettings finds the star
 * pictures, SetResult fills the labels and hides the stars, and OnOpened then reveals the ones won
 * through timed bots. The result is kept as a pointer between these steps, so it must outlive
 * them. The buttons either start a level directly or leave behind the fade, whose hook calls one
 * of the LeaveTo methods.
 */
#include "game/screens/gcWindow_GameFinish.h"

#include <algorithm>

#include "engine/core/QORFormat.h"
#include "engine/core/QORString.h"
#include "engine/graphics/QCBot.h"
#include "engine/gui/QCBot_Gui.h"
#include "engine/gui/QCGuiContainer.h"
#include "engine/gui/QC_GUI_IMAGE.h"
#include "engine/services/QCLevel.h"
#include "engine/services/QCPack.h"
#include "game/app/gcCore.h"
#include "game/app/gcGame.h"
#include "game/app/gcPlayer.h"
#include "game/gameplay/gcLevelResult.h"
#include "game/screens/gcWindowPattern.h"

namespace {
// The position in this list ties everything about a star together: the same index picks its
// picture in stars and its callback in starSounds. The keys serve as sound names too.
constexpr const char* kStarKeys[] = {"star_one", "star_two", "star_three"};
constexpr const char* kSummaryKeys[] = {"star_image_1", "star_image_2", "star_image_3"};

// A won star shows the right half of its picture.
void ShowWonHalf(QC_GUI_IMAGE& star) {
    QS_VERTEX* quad = star.animation->quad;
    quad[0].u = 0.5f, quad[0].v = 0.0f;
    quad[1].u = 1.0f, quad[1].v = 0.0f;
    quad[2].u = 1.0f, quad[2].v = 1.0f;
    quad[3].u = 0.5f, quad[3].v = 1.0f;
}
}  // namespace

gcWindow_GameFinish::~gcWindow_GameFinish() = default;

QC_GUI_OBJECT* gcWindow_GameFinish::SettingsControl(const char* key) const {
    // The setting holds a control's id as a number; a missing key and an id that no control has
    // both give null.
    const QCProperty* id = settings.Find(key);
    return id ? gui->root->FindById(id->intValue) : nullptr;
}

void gcWindow_GameFinish::LoadSettings(pugi::xml_node node) {
    settings.LoadXml(node);
    stars.clear();
    for (const char* key : kStarKeys) {
        auto* star = dynamic_cast<QC_GUI_IMAGE*>(SettingsControl(key));
        if (!star) {
            // An empty list makes the star count in OnOpened 0, so a partial set is never
            // animated.
            stars.clear();
            break;
        }
        stars.push_back(star);
    }
    starSounds = {StarSound::Of<&gcWindow_GameFinish::PlayStarOne>(this),
                  StarSound::Of<&gcWindow_GameFinish::PlayStarTwo>(this),
                  StarSound::Of<&gcWindow_GameFinish::PlayStarThree>(this)};
}

void gcWindow_GameFinish::SetResult(const gcLevelResult& levelResult) {
    // Only the address is kept; OnOpenBegin and OnOpened read the result again later.
    result = &levelResult;
    gcWindowPattern::SetLabel(*this, kHintsLabel, QOR::IntToWString(result->hintsUsed));
    gcWindowPattern::SetLabel(*this, kErrorsLabel, QOR::IntToWString(result->errors));
    gcWindowPattern::SetLabel(*this, kEarnedLabel, QOR::IntToWString(result->moneyEarned));
    gcWindowPattern::SetLabel(*this, kTimeLabel, QOR::FormatTime(result->levelTime));
    ShowMoney();
    const QCLevel* level = gcWindowPattern::CurrentLevel();
    gcWindowPattern::SetLabel(*this, kBestTimeLabel, QOR::FormatTime(level ? level->properties.GetFloat("time") : 0.0f));
    gcWindowPattern::SetTemplatedLabel(*this, kNumberLabel, numberTemplate, level ? level->properties.GetUInt("number") : 0u);
    // Hidden here so that the bots made in OnOpened can show them one at a time, also when an
    // earlier result left them visible.
    for (QC_GUI_IMAGE* star : stars) star->SetVisible(0);
    for (const char* key : kSummaryKeys)
        if (QC_GUI_OBJECT* summary = SettingsControl(key)) summary->SetVisible(0);
    // The keys count from 0 and the stars from 1: two stars select index 1, "star_image_2". All
    // three pictures were hidden just before, so one from an earlier result can't remain.
    if (QC_GUI_OBJECT* summary = SettingsControl(kSummaryKeys[result->Stars() - 1])) summary->SetVisible(1);
}

void gcWindow_GameFinish::ShowMoney() {
    if (const gcPlayer* player = gcWindowPattern::CurrentPlayer())
        gcWindowPattern::SetLabelUtf8(*this, kMoneyLabel, player->statistics.GetString("money"));
}

void gcWindow_GameFinish::OnOpenBegin() {
    gcWindowPattern::OnAdEvent("finish_window");
    gcWindowPattern::ExecuteCommand("gameplay::pause");
    // Bots of an earlier opening still point at the same stars and would run alongside the new
    // ones.
    descriptionBots.DeleteAll();
    // Read again because the amount may have changed in the result since SetResult filled the
    // label.
    if (result) gcWindowPattern::SetLabel(*this, kEarnedLabel, QOR::IntToWString(result->moneyEarned));
    ShowMoney();
}

void gcWindow_GameFinish::OnOpened() {
    // Limited by the pictures found: two stars won with three pictures give 2, with none 0.
    // Without a result nothing is animated.
    const size_t won = result ? std::min(static_cast<size_t>(result->Stars()), stars.size()) : 0;
    const float starTime = settings.GetFloat("star_time");
    float delay = 0.0f;
    for (size_t i = 0; i < won; ++i) {
        QC_GUI_IMAGE& star = *stars[i];
        ShowWonHalf(star);
        // The wobble and the bot that shows the star share one delay, so picture, movement and
        // sound start together. With a "star_time" of 0.5 the three stars start at 0, 0.5 and 1.0
        // seconds. descriptionBots deletes both bots.
        auto* wobble = new QCBot_Blob(starTime, settings.GetFloat("star_amplitude"), &star.transform,
                                      settings.GetFloat("star_frequency"), settings.GetFloat("star_decay"), 1.0f, 1.0f, delay);
        wobble->startCallback = starSounds[i];
        descriptionBots.Add(wobble);
        descriptionBots.Add(new QCBot_GuiShow(0.0f, delay, &star));
        delay += starTime;
    }
}

void gcWindow_GameFinish::PlayStarOne() const { PlayStar("star_one"); }

void gcWindow_GameFinish::PlayStarTwo() const { PlayStar("star_two"); }

void gcWindow_GameFinish::PlayStarThree() const { PlayStar("star_three"); }

void gcWindow_GameFinish::PlayStar(const char* sound) const {
    if (gcCore* core = gcWindowPattern::Core()) core->sounds.PlaySound(sound);
}

void gcWindow_GameFinish::OnButton(int32_t controlId) {
    switch (controlId) {
        case kNext: {
            const QCPack* pack = gcWindowPattern::CurrentPack();
            const QCLevel* level = gcWindowPattern::CurrentLevel();
            // Levels are numbered from 1, so number 20 in a pack of 20 is the last. A missing pack
            // or level counts as the last one too, which leads to the packs instead of a next
            // level.
            const bool last = !pack || !level || level->properties.GetUInt("number") == pack->levels.LevelCount();
            const QCLevel* next = last ? nullptr : pack->GetNextLevel();
            gcGame* game = gcWindowPattern::Game();
            if (!next || !game) {
                gcWindowPattern::ChangeScreens<&gcWindow_GameFinish::LeaveToPacks>(this);
                break;
            }
            game->StartLevel(next->properties.GetString("name"));
            gcWindowPattern::CloseSelf(*this);
            break;
        }
        // The window stays open behind the question; only the answer 1 restarts the level and
        // closes it.
        case kReplay: gcWindowPattern::Ask<&gcWindow_GameFinish::OnReplayAnswer>(this, "Confirm_Restart_In_Finish"); break;
        case kLevels: gcWindowPattern::ChangeScreens<&gcWindow_GameFinish::LeaveToLevels>(this); break;
        default: break;
    }
}

void gcWindow_GameFinish::OnReplayAnswer(int32_t answer) {
    if (answer != 1) return;
    gcWindowPattern::ExecuteCommand("gameplay::restart");
    gcWindowPattern::CloseSelf(*this);
}

void gcWindow_GameFinish::LeaveToPacks() {
    // Called from the fade's hook, or at once if there is no fade window. The window closes even
    // when there is no game to show another screen.
    gcWindowPattern::CloseSelf(*this);
    gcGame* game = gcWindowPattern::Game();
    if (!game) return;
    if (gcWindowPattern::InTutorialPack())
        game->ShowTutorialPacks();
    else
        game->ShowPacks();
}

void gcWindow_GameFinish::LeaveToLevels() {
    gcWindowPattern::CloseSelf(*this);
    if (gcGame* game = gcWindowPattern::Game()) game->ShowLevels(true);
}
