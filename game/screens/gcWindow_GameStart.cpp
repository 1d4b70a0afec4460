/*
 * Pauses gameplay when the window opens, fills in the level number and a tip, and resumes gameplay
 * once the window has closed. The start button does nothing but close the window; OnClosed does
 * the rest, so another way of closing it resumes the level too.
 */
#include "game/screens/gcWindow_GameStart.h"

#include "engine/graphics/QORRandom.h"
#include "engine/platform/QS_FRAME_TIMER.h"
#include "engine/services/QCLevel.h"
#include "game/app/gcGame.h"
#include "game/screens/gcWindowPattern.h"

gcWindow_GameStart::~gcWindow_GameStart() = default;

void gcWindow_GameStart::LoadSettings(pugi::xml_node settings) { tips.LoadXml(settings); }

std::string gcWindow_GameStart::ChooseTip(uint32_t nowMs) const {
    QOR::SetRandomState(nowMs);
    const auto count = static_cast<uint32_t>(tips.GetEntries().size());
    // Without tips the range wraps to the largest number and names no tip.
    const uint32_t index = count == 1 ? 0 : QOR::RandomNext() % (count - 1);
    const QCProperty* tip = tips.Find(std::to_string(index));
    // A number without a matching key gives an empty string, which OnOpenBegin takes as no tip.
    return tip ? tip->text : std::string();
}

void gcWindow_GameStart::OnOpenBegin() {
    gcWindowPattern::ExecuteCommand("gameplay::pause");
    const QCLevel* level = gcWindowPattern::CurrentLevel();
    gcWindowPattern::SetTemplatedLabel(*this, kNumberLabel, numberTemplate, level ? level->properties.GetUInt("number") : 0u);
    // Without a frame timer the seed is 0.
    const std::string tip = ChooseTip(QOR::gFrameTimer ? QOR::gFrameTimer->nowMs : 0);
    gcWindowPattern::SetLabel(*this, kTipLabel, tip.empty() ? std::u16string() : gcWindowPattern::Text(tip));
}

void gcWindow_GameStart::OnClosed() {
    gcWindowPattern::ExecuteCommand("gameplay::resume");
    const QCLevel* level = gcWindowPattern::CurrentLevel();
    // The step needs both the game and a current level; the resume command above goes out either
    // way.
    if (gcGame* game = gcWindowPattern::Game(); game && level) game->ShowTutorialStep(level->properties.GetString("name"), 0);
}

void gcWindow_GameStart::OnButton(int32_t controlId) {
    if (controlId == kStart) gcWindowPattern::CloseSelf(*this);
}
