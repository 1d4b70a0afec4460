/*
 * Runs the level in play, from loading through frames, input and commands to clearing. LoadLevel
 * builds the level settings, the process and the decorations in that order, then takes the error
 * and hint counts from the player and sets loaded. The loaded and paused flags decide whether a
 * frame or an input reaches the board; busy holds back presses and releases as well. CloseLevel,
 * Restart and a failed build all end in ClearLevel, so that the next level starts from empty
 * counters and lists.
 */
#include "game/gameplay/gcGameplay.h"

#include <pugixml.hpp>

#include <string>

#include "engine/core/QCEventDispatcher.h"
#include "engine/core/QCPropertyMap.h"
#include "engine/core/QORString.h"
#include "engine/core/QS_APP_HOOKS.h"
#include "engine/graphics/QCBot.h"
#include "engine/platform/QCInput.h"
#include "engine/resources/QCXmlHandle.h"
#include "engine/resources/QCSoundLibrary.h"
#include "engine/services/QCLevel.h"
#include "engine/services/QCPack.h"
#include "engine/services/QCPackManager.h"
#include "engine/services/QCPlayer.h"
#include "engine/services/QCPlayerManager.h"
#include "game/gameplay/gcElement.h"
#include "game/gameplay/gcGameplayResource.h"
#include "game/gameplay/gcGameplayHost.h"
#include "game/gameplay/gcMoveParticleArea.h"
#include "game/gameplay/gcReadEffects.h"

namespace {
// A plain function, so that the controls can be given its address together with the gameplay
// pointer.
void UseHintOf(gcGameplay* gameplay) { gameplay->UseHint(); }

// A button's step counter read as the tool table reads it: -1 released in this step, 0 up, else
// the updates it has been held.
int32_t ButtonCounter(int32_t code) {
    if (QOR::gInput == nullptr) return 0;
    const uint8_t counter = QOR::gInput->keys[code];
    // The released mark becomes -1, which lies below the range that Held accepts.
    return counter == QCInput::kReleased ? -1 : counter;
}

bool Held(int32_t counter) { return counter >= 1 && counter <= 125; }
}  // namespace

// Members are built in the order the class declares them: settings comes before the process and
// decor that refer to it, but the dispatcher member comes after them. That is why they are given
// setup.dispatcher and not the member.
gcGameplay::gcGameplay(const Setup& setup)
    : process(settings, setup.dispatcher),
      decor(&settings, setup.dispatcher),
      controls(this, &UseHintOf, setup.dispatcher),
      dispatcher(setup.dispatcher),
      windows(setup.windows),
      sounds(setup.sounds),
      packs(setup.packs),
      players(setup.players),
      edition(setup.edition),
      gameplaySettings(setup.gameplaySettings),
      fonts(setup.fonts),
      strings(setup.strings) {
    // With a text under "inapp" this is 1, and neither LoadLevel nor a hint refill adds to the
    // hint count.
    result.inApp = EditionText("inapp").empty() ? 0 : 1;
    controls.SetServices({gameplaySettings, strings, windows, sounds});
    controls.AddDelegate(this);
    Listen(GEEvent::kCellOpenedRight, Closure<gcElement*>::Of<&gcGameplay::OnCellOpenedRight>(this));
    Listen(GEEvent::kMoveEndedRight, Closure<const gcCells*>::Of<&gcGameplay::OnMoveRight>(this));
    Listen(GEEvent::kCellOpenedWrong, Closure<gcElement*>::Of<&gcGameplay::OnCellOpenedWrong>(this));
    Listen(GEEvent::kMoveEndedWrong, Closure<const gcCells*>::Of<&gcGameplay::OnMoveWrong>(this));
    Listen(GEEvent::kMoveUndone, Closure<const gcCells*>::Of<&gcGameplay::OnUndo>(this));
    dispatcher.AddListener(this);
}

// The flight lists hold bare pointers, so their contents have to be deleted explicitly.
gcGameplay::~gcGameplay() { DeleteFlights(); }

// --- start-up

void gcGameplay::LoadSettings() {
    const gcGameplayResource document(gameplaySettings, "settings");
    pugi::xml_node element = document.Document().first_child();
    // Starting from 0 means that a value the parser leaves unwritten becomes 0 and does not keep
    // the initial value in Values, such as 4 for the hint limit. The error limit is not read here;
    // LoadLevel takes it from the player.
    int32_t cellCoins = 0;
    int32_t bonusCoins = 0;
    uint32_t hintLimit = 0;
    QOR::ParseInt(cellCoins, element.attribute("sunime_one").value());
    QOR::ParseInt(bonusCoins, element.attribute("sunime_bonus").value());
    QOR::ParseUInt(hintLimit, element.attribute("max_hints").value());
    defaults.cellCoins = cellCoins;
    defaults.bonusCoins = bonusCoins;
    defaults.hintLimit = static_cast<int32_t>(hintLimit);
}

G_ANIMATION& gcGameplay::EffectAnimation(const char* name) {
    // A name the effects do not define stands for an empty animation.
    return settings.animations[name];
}

void gcGameplay::LoadEffects() {
    {
        gcGameplayResource effects(gameplaySettings, "effects");
        gcReadEffects(effects.Root(), settings, hintFlight, bonusTemplate, fonts, strings);
    }
    // Invisible until a hint flies.
    hintAnimation = &EffectAnimation("hint");
}

// --- levels

bool gcGameplay::LoadLevel(std::string_view name) {
    // Closing also tells the host to leave the tutorial. Restart has already emptied levelName
    // through Unload, so it passes by here and the host hears RestartTutorial alone.
    if (!levelName.empty()) CloseLevel();
    ended = 0;
    busy = 0;
    // Checked before the level file is opened, but the former level is already closed by then.
    QCPlayer* player = CurrentPlayer();
    if (player == nullptr) return false;
    bool built = false;
    {
        // The level's file and the clue numbers are held while the board is built from them.
        const QCXmlHandle document = QCXmlHandle::Required(name);
        levelName = name;
        // Values changed for one level, such as by "max_hint", end here, since that command writes
        // only to current.
        current = defaults;
        const pugi::xml_node level = document->first_child();
        const gcGameplayResource numbers(gameplaySettings, "numbers");
        // The chain stops at the first failure. The settings come first because the process and
        // the decorations were built to refer to them.
        built = settings.Load(level.child("settings"), name) &&
                process.LoadLevel(level.child("gElements"), numbers.Document().first_child(), name) &&
                decor.Load(gameplaySettings, fonts);
    }
    if (!built) {
        // Nothing of a board that could not be built stays for the next level.
        ClearLevel();
        return false;
    }
    QCPack* pack = CurrentPack();
    if (pack != nullptr) {
        if (const QCProperty* picture = pack->GetProperty("background")) background.SetTextureName(picture->text);
    }
    // The limit and the panel's allowance have to agree: a player with 3 "error" items gets slots
    // 0 to 2 open and the rest locked.
    current.errorLimit = defaults.errorLimit = player->GetItemCount("error");
    decor.errorPanel.allowance = current.errorLimit;
    const bool tutorial = InTutorialPack();
    // A tutorial gives one hint whatever the player owns. The sum relies on ClearLevel having set
    // the count back to 0 after the former level.
    if (result.inApp == 0) result.hintsAvailable += tutorial ? 1 : player->GetItemCount("hint_start");
    controls.SetHintCount(result.hintsAvailable);
    ExecuteCommand({"control", "hint", "visible", "true"});
    ExecuteCommand({"control", "store", "visible", "true"});
    ExecuteCommand({"control", "reset_selection", "visible", "true"});
    loaded = 1;
    paused = 0;
    if (QCLevel* levelItem = CurrentLevel()) {
        // Counts each successful load, restarts included. The first one turns 0 into 1, the only
        // value at which "add_money" pays.
        if (QCProperty* plays = levelItem->GetProperty("play_count")) plays->SetUInt(plays->uintValue + 1);
    }
    if (tutorial) ExecuteCommand({"process", "is_block", "true"});
    // Sent last, so that listeners find the board built, the counters set and loaded at 1.
    dispatcher.Dispatch(GEEvent::kLevelLoaded);
    return true;
}

// Also has to cope with a half-built board, as LoadLevel calls it after a failed build. It leaves
// the textures alone; Restart releases those separately.
void gcGameplay::ClearLevel() {
    loaded = 0;
    levelName.clear();
    result.errors = 0;
    result.moneyEarned = 0;
    result.levelTime = 0.0f;
    result.hintsUsed = 0;
    result.hintsAvailable = 0;
    result.hintsEarned = 0;
    process.Clear();
    decor.ClearErrorMarks();
    // ClearMarks leaves the count as it is, and a count carried over would use up the next level's
    // allowance.
    decor.errorPanel.count = 0;
    decor.coins = 0;
    ownBots.DeleteAll();
    // A hint button's slide would otherwise resume in the next level and use a hint unasked.
    controls.ReturnToStart();
    // The timer that would have given the music its volume back is gone with the own bots.
    if (musicDucked != 0) RestoreMusicVolume();
    // A flight still under way would land on a cell that is gone.
    DeleteFlights();
}

void gcGameplay::DeleteFlights() {
    QOR::DeleteEffects(effects);
    QOR::DeleteEffects(bonusFlights);
    hintFlight.followParticles.system.emitting = 0;
    // The hint animation belongs to settings, so it is hidden and not deleted. It is null until
    // LoadEffects has run.
    if (hintAnimation != nullptr) QOR::SetVertexColours(hintAnimation->quad, 4, 0x00FFFFFF);
}

void gcGameplay::Unload() {
    if (loaded != 0) ClearLevel();
}

// Unlike Unload, tells the host that the tutorial is over, and does so after the board is cleared.
// Without a loaded level nothing is sent and the answer is false.
bool gcGameplay::CloseLevel() {
    if (loaded == 0) return false;
    Unload();
    if (host != nullptr) host->LeaveTutorial();
    return true;
}

void gcGameplay::Restart() {
    // Without a level there is nothing to load again.
    if (levelName.empty()) return;
    // A copy is needed because Unload clears levelName before LoadLevel reads the name.
    const std::string name = levelName;
    Unload();
    // Loading can change the background's texture name and reads the decorations anew, so the old
    // textures go first and the new ones are acquired after it.
    ReleaseResources();
    LoadLevel(name);
    AcquireResources();
    if (host != nullptr) host->RestartTutorial();
}

// --- frame

int32_t gcGameplay::Update() {
    // Runs ahead of the check, so the timers go on during a pause, and a level that a timer's
    // callback closes or pauses is not updated in the same frame.
    ownBots.Update();
    if (loaded == 0 || paused != 0) return -1;
    // Reached only while the level runs, so time spent paused does not count.
    result.levelTime += QOR::gHooks.frameTime.load();
    decor.Update();
    controls.Update();
    process.Update();
    QOR::UpdateEffects(effects);
    hintFlight.finishParticles.system.Update();
    hintFlight.followParticles.system.Update();
    if (hintAnimation != nullptr) hintAnimation->Update();
    for (GG_EFFECT_BONUS* flight : bonusFlights) flight->Update();
    return 0;
}

// The order is the paint order: the background lies lowest and flights pass over the controls.
// Only loaded is tested, so a paused level stays on screen.
void gcGameplay::Draw() {
    if (loaded == 0) return;
    background.Draw();
    decor.DrawBlocks();
    decor.DrawPanels();
    process.Draw();
    decor.Draw();
    controls.Draw();
    if (hintAnimation != nullptr && hintAnimation->playing != 0) {
        hintAnimation->Draw();
        hintFlight.finishParticles.system.Draw();
        const QOR::Vector3& at = hintAnimation->transform->position;
        // The particle area is moved to the hint's present position just before drawing, so the
        // trail starts where the hint is in this frame.
        gcMoveParticleArea(hintFlight.followParticles.system, at.x, at.y);
        hintFlight.followParticles.system.Draw();
    }
    for (GG_EFFECT_BONUS* flight : bonusFlights) flight->Draw();
}

// --- input

GEElement::Type gcGameplay::ToolForButton(int32_t button) const {
    const GEElement::Type primary = controls.IsSquareTool() ? GEElement::kSquare : GEElement::kCross;
    const GEElement::Type secondary = primary == GEElement::kSquare ? GEElement::kCross : GEElement::kSquare;
    if (button == 1) return primary;
    if (button == 2) return secondary;
    return GEElement::kSquare;
}

// When both buttons are held, the one held longer decides, and a tie goes to the right one: left 3
// and right 10 give button 2's tool, left 10 and right 3 give button 1's. With neither held the
// answer is button 1's tool, so a pointer that merely hovers has a tool as well.
GEElement::Type gcGameplay::CurrentTool() const {
    const int32_t left = ButtonCounter(1);
    const int32_t right = ButtonCounter(2);
    bool second = false;
    if (left == -1) {
        second = true;
    } else if (Held(left)) {
        second = Held(right) && left <= right;
    } else {
        second = Held(right);
    }
    return ToolForButton(second ? 2 : 1);
}

int32_t gcGameplay::OnKeyOrButtonDown(int32_t code) {
    if (loaded == 0 || paused != 0 || busy != 0) return 0;
    // Both buttons held throw the selection away; a button released in this step is not held.
    if (Held(ButtonCounter(1)) && Held(ButtonCounter(2)) && process.ResetSelection(false)) return QC_BASE::kTaken;
    controls.OnMouseDown(code);
    // The tool is asked for after the controls have handled the press, so a tool change made there
    // already applies. Keys and the middle button go no further than the controls.
    if (code == 1 || code == 2) process.OnPress(ToolForButton(code));
    return 0;
}

// Sends an event only when the state changes, not on every move within the grid.
void gcGameplay::SetCursorOverGrid(bool over) {
    const uint8_t value = over ? 1 : 0;
    if (value == cursorOverGrid) return;
    cursorOverGrid = value;
    dispatcher.Dispatch(over ? GEEvent::kCursorEnteredGrid : GEEvent::kCursorLeftGrid);
}

// Does not test busy, unlike presses and releases, so the pointer is still followed while a hint
// flies.
void gcGameplay::OnMouseMove() {
    if (loaded == 0 || paused != 0) return;
    controls.OnMouseMove();
    if (QOR::gMouse != nullptr) {
        const float x = static_cast<float>(QOR::gMouse[0]);
        const float y = static_cast<float>(QOR::gMouse[1]);
        // Both edges belong to the grid: with an origin of 100 and a width of 300, x from 100 to
        // 400 is inside.
        SetCursorOverGrid(x >= settings.originX && y >= settings.originY &&
                          x <= settings.originX + static_cast<float>(settings.boardWidth) &&
                          y <= settings.originY + static_cast<float>(settings.boardHeight));
    }
    process.OnMove(CurrentTool());
}

void gcGameplay::OnKeyOrButtonUp(int32_t code) {
    if (loaded == 0 || paused != 0 || busy != 0) return;
    controls.OnMouseUp(code);
    // The tool comes from the released code, not from CurrentTool, because that button no longer
    // counts as held.
    process.ApplySelection(ToolForButton(code), false);
}

void gcGameplay::OnControlEvent(int32_t controlId) {
    if (controlId == 4) process.ResetSelection(false);
}

// The flag stops the level at once, while the event is queued. A second call sends nothing.
void gcGameplay::Pause() {
    if (paused != 0) return;
    paused = 1;
    dispatcher.Dispatch(GEEvent::kPaused, true);
}

void gcGameplay::Resume() {
    if (loaded == 0 || paused == 0) return;
    paused = 0;
    dispatcher.Dispatch(GEEvent::kResumed, true);
}

// --- resources

void gcGameplay::AcquireResources() {
    background.AcquireTexture();
    background.transform->position = {0.0f, 0.0f, 0.0f};
    background.SetHotSpot(0, 0.0f, 0.0f);
    decor.AcquireResources();
    controls.AcquireResources();
    settings.AcquireResources();
    process.AcquireResources(fonts);
    hintFlight.finishParticles.AcquireTexture();
    hintFlight.followParticles.AcquireTexture();
    bonusTemplate.AcquireResources();
    // Flights under way hold resources of their own, apart from the template's.
    for (GG_EFFECT_BONUS* flight : bonusFlights) flight->AcquireResources();
}

void gcGameplay::ReleaseResources() {
    background.ReleaseTexture();
    decor.ReleaseResources();
    controls.ReleaseResources();
    settings.ReleaseResources();
    process.ReleaseResources();
    hintFlight.finishParticles.ReleaseTexture();
    hintFlight.followParticles.ReleaseTexture();
    bonusTemplate.ReleaseResources();
    for (GG_EFFECT_BONUS* flight : bonusFlights) flight->ReleaseResources();
}

// --- commands

void gcGameplay::ExecuteCommandText(std::string_view text) {
    std::vector<std::string> words;
    QOR::SplitByString(true, text, words, "::");
    ExecuteCommand(words);
}

void gcGameplay::ExecuteCommand(const std::vector<std::string>& words) {
    if (words.empty()) return;
    const std::string& word = words[0];
    const std::vector<std::string> rest(words.begin() + 1, words.end());
    if (word == "pause") {
        // The test is made here because Pause itself does not ask whether a level is loaded.
        if (loaded != 0) Pause();
    } else if (word == "resume") {
        Resume();
    } else if (word == "close") {
        CloseLevel();
    } else if (word == "restart") {
        Restart();
    } else if (word == "buy" && !rest.empty()) {
        const std::string& item = rest[0];
        // Delivered at once and before the item takes effect below, so PlayerItem("error") reads
        // the count as the listeners leave it.
        dispatcher.DispatchString(item);
        if (item == "refill_hint") {
            // One hint left becomes 5. With in-app purchases the count stays and is only shown
            // again.
            if (result.inApp == 0) result.hintsAvailable += 4;
            controls.SetHintCount(result.hintsAvailable);
        } else if (item == "error") {
            // Written to defaults as well as current, like in LoadLevel. Going from 3 to 4 items
            // takes the lock off slot 3.
            current.errorLimit = defaults.errorLimit = PlayerItem("error");
            decor.errorPanel.allowance = current.errorLimit;
        } else if (item == "secondchance") {
            OnSecondChanceBought();
        }
    } else if (word == "add_money" && !rest.empty()) {
        const QCLevel* level = CurrentLevel();
        const QCProperty* plays = level != nullptr ? level->GetPropertyConst("play_count") : nullptr;
        // Pays on the first play only: after a restart the play count is past 1 and the command
        // does nothing.
        if (plays != nullptr && plays->intValue == 1 && host != nullptr) host->AddStatistic("money", QOR::ToInt(rest[0]));
    } else if (word == "control") {
        controls.ExecuteCommand(rest);
    } else if (word == "ambient") {
        decor.ExecuteCommand(rest);
    } else if (word == "process") {
        process.ExecuteCommand(rest);
    } else if (word == "tutorial" && !rest.empty() && rest[0] == "next_step") {
        if (host != nullptr) host->NextTutorialStep();
    } else if (word == "max_hint" && !rest.empty()) {
        // Changes this level only; the next load copies the defaults over it.
        current.hintLimit = QOR::ToInt(rest[0]);
    }
}

// --- the world around the level

QCPack* gcGameplay::CurrentPack() const { return packs != nullptr ? packs->currentPack : nullptr; }

QCLevel* gcGameplay::CurrentLevel() const {
    QCPack* pack = CurrentPack();
    return pack != nullptr ? pack->currentLevel : nullptr;
}

QCPlayer* gcGameplay::CurrentPlayer() const { return players != nullptr ? players->current : nullptr; }

// A pack is taken for the tutorial when its levelsOpen is exactly 1; having no pack counts as not
// being in it.
bool gcGameplay::InTutorialPack() const {
    const QCPack* pack = CurrentPack();
    return pack != nullptr && pack->levelsOpen == 1;
}

int32_t gcGameplay::PlayerItem(std::string_view name) const {
    const QCPlayer* player = CurrentPlayer();
    return player != nullptr ? player->GetItemCount(name) : 0;
}

// The view points into the edition's own property, so it must not outlive that text. A missing key
// and an empty text read the same.
std::string_view gcGameplay::EditionText(std::string_view key) const {
    const QCProperty* value = edition != nullptr ? edition->Find(key) : nullptr;
    return value != nullptr ? std::string_view(value->text) : std::string_view();
}

bool gcGameplay::EditionFlag(std::string_view key) const {
    const QCProperty* value = edition != nullptr ? edition->Find(key) : nullptr;
    return value != nullptr && value->intValue != 0;
}

void gcGameplay::PlaySound(std::string_view name) const {
    if (sounds != nullptr) sounds->PlaySound(name);
}
