#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/QORParse.h"
#include "engine/core/gListener.h"
#include "engine/graphics/G_SPRITE.h"
#include "engine/graphics/QCBotList.h"
#include "game/gameplay/GEElement.h"
#include "game/gameplay/GG_EFFECT_BONUS.h"
#include "engine/graphics/G_EFFECT_T.h"
#include "game/gameplay/gcBoardDecor.h"
#include "game/gameplay/gcControl_Delegate.h"
#include "game/gameplay/gcControls.h"
#include "game/gameplay/gcGameEvents.h"
#include "game/gameplay/gcHintFlight.h"
#include "game/gameplay/gcLevelResult.h"
#include "game/gameplay/gcLevelSettings.h"
#include "game/gameplay/gcProcess.h"

namespace pugi {
class xml_document;
}
class G_ANIMATION;
class QCEventDispatcher;
class QCFontManager;
class QCLevel;
class QCPack;
class QCPackManager;
class QCPlayer;
class QCPlayerManager;
class QCPropertyMap;
class QCSoundLibrary;
class QCStringTable;
class QCWindow_Confirm;
class QCWindowManager;
class gcElement;
class gcGameplayHost;
class gcInAppStore;

// The level in play. The game holds one for the whole run; every level is loaded into it,
// played in it and closed in it. It owns the board (level settings, process, decorations), the
// on-screen controls, the background, the hint and bonus flights and the level's counters; it
// runs the frame, applies the input rules and the rules of a level, and answers the "gameplay"
// command words.
class gcGameplay : public gcControl_Delegate, public gListener {
public:
    // The engine objects the gameplay works with. Only the dispatcher is required; without one
    // of the others, what needs it does nothing (no window opens, no sound plays, there is no
    // current pack or player).
    struct Setup {
        QCEventDispatcher& dispatcher;
        QCWindowManager* windows = nullptr;
        QCSoundLibrary* sounds = nullptr;
        QCPackManager* packs = nullptr;
        QCPlayerManager* players = nullptr;
        const QCPropertyMap* edition = nullptr;           // "inapp", "free", "pack_logic_stars"
        const QCPropertyMap* gameplaySettings = nullptr;  // resource names by key ("settings", "effects", ...)
        const QCFontManager* fonts = nullptr;
        const QCStringTable* strings = nullptr;
    };

    // The rule values of a level.
    struct Values {
        int32_t errorLimit = 6;
        int32_t hintLimit = 4;    // "max_hints"
        int32_t cellCoins = 0;    // "sunime_one": per filled cell
        int32_t bonusCoins = 0;   // "sunime_bonus"
    };

    static constexpr float kQuestionDelay = 2.0f;  // a question after a loss shows this much later
    static constexpr float kFinishDelay = 3.0f;    // the finish window follows the closing effect by this

    // Registers the rules for the cell and move events and joins the dispatcher after the
    // process, its clues and the controls, so that they hear every event first.
    explicit gcGameplay(const Setup& setup);
    ~gcGameplay() override;
    gcGameplay(const gcGameplay&) = delete;
    gcGameplay& operator=(const gcGameplay&) = delete;

    void SetHost(gcGameplayHost* gameHost) { host = gameHost; }
    void SetStore(gcInAppStore* inAppStore) { store = inAppStore; }

    // Start-up, once, in this order with the controls' LoadAll between them. A missing resource
    // ends the program through the fatal load error naming "gameplay." and the key.
    void LoadSettings();
    void LoadEffects();

    // False without a current player, or when the level's board cannot be built (nothing of it
    // is kept then). A missing level file is fatal.
    bool LoadLevel(std::string_view name);
    bool CloseLevel();
    void Restart();
    // Empties the level: counters, board, marks, coins, timers, flights and what the controls
    // had under way.
    void Unload();

    // -1 when no level runs (none, or paused), else 0. The own timers run always.
    int32_t Update();
    void Draw();

    // Input of the game controller; the pointer is read from the input state. The code is a
    // mouse button's (1 left, 2 right, 4 middle) or a key's virtual-key code. A press answers
    // QC_BASE::kTaken when both buttons held threw the selection away, else 0.
    int32_t OnKeyOrButtonDown(int32_t code);
    void OnMouseMove();
    // A release: the controls, then the selection opens with the released button's tool.
    void OnKeyOrButtonUp(int32_t code);

    void Pause();
    void Resume();

    void AcquireResources();
    void ReleaseResources();

    // The words after "gameplay"; unknown or incomplete words do nothing.
    void ExecuteCommand(const std::vector<std::string>& words);
    void ExecuteCommandText(std::string_view text);

    void OnControlEvent(int32_t controlId) override;

    GEElement::Type ToolForButton(int32_t button) const;
    // The tool of the buttons held now.
    GEElement::Type CurrentTool() const;
    bool CanRefillHints() const;

    // The rules of a level.
    void UseHint();
    void OnHintArrived(gcElement* target);
    void StartBonusFlight(gcElement* cell);
    void EndLevel(bool won);
    void OnWin();
    void OnLose();
    void ShowFinishWindow();
    void RestoreMusicVolume();
    bool ShowSecondChance();
    void OnSecondChanceAnswer(int32_t answer);
    void OnSecondChanceBuyAnswer(int32_t answer);
    void OnSecondChanceBought();
    void AnswerRestart(bool yes, bool toShop);
    void AnswerRestartFinish(int32_t answer);
    void AnswerRestartHealthEmpty(int32_t answer);
    void OnFadeToLevels();
    void OnFadeToShop();

    bool InTutorialPack() const;
    QCPack* CurrentPack() const;
    QCLevel* CurrentLevel() const;
    QCPlayer* CurrentPlayer() const;

    Values defaults;
    Values current;
    std::string levelName;
    gcLevelResult result;
    gcLevelSettings settings;
    QCBotList ownBots;
    std::vector<G_EFFECT_BASE*> effects;
    gcProcess process;
    gcBoardDecor decor;
    gcControls controls;
    G_SPRITE background;
    uint8_t cursorOverGrid = 0;
    uint8_t loaded = 0;
    uint8_t paused = 0;
    uint8_t ended = 0;
    uint8_t busy = 0;  // a hint flies, the level is ending, or a question of the level is open
    gcHintFlight hintFlight;
    GG_EFFECT_BONUS bonusTemplate;
    std::vector<GG_EFFECT_BONUS*> bonusFlights;
    G_ANIMATION* hintAnimation = nullptr;  // the effect animation "hint"
    QOR::Vector3 hintHome;                 // where every hint starts its flight
    uint8_t hintHomeKnown = 0;
    uint8_t musicDucked = 0;               // the music waits for the win sound to end

private:
    void SetCursorOverGrid(bool over);
    // The level's board and counters go; the level name is forgotten.
    void ClearLevel();
    void DeleteFlights();
    void OnCellOpenedRight(gcElement* cell);
    void OnCellOpenedWrong(gcElement* cell);
    void OnMoveRight(const gcCells* cells);
    void OnMoveWrong(const gcCells* cells);
    void OnUndo(const gcCells* cells);
    void PayCell();
    // The steps of a bonus flight: at the coin counter, and faded out.
    void OnBonusArrived(GG_EFFECT_BONUS* bonus);
    void OnBonusFaded(GG_EFFECT_BONUS* bonus);
    void WriteWinProgress();
    void OpenNextLevels(QCPack& pack, QCLevel& level);
    // The restart question after a loss: with hearts left, or with none.
    void AskRestart();
    // The named confirm window, shown "kQuestionDelay" later with the level paused once it is
    // open; null when it is not loaded or not a question.
    QCWindow_Confirm* OpenQuestion(std::string_view name);
    void LeaveThroughFade(bool toShop);
    // Closes the fade when it is open and forgets what it was to do.
    void EndFade();
    void PlaySound(std::string_view name) const;
    int32_t PlayerItem(std::string_view name) const;
    std::string_view EditionText(std::string_view key) const;
    // A setting of the edition that is a number other than 0.
    bool EditionFlag(std::string_view key) const;
    G_ANIMATION& EffectAnimation(const char* name);

    QCEventDispatcher& dispatcher;
    QCWindowManager* windows;
    QCSoundLibrary* sounds;
    QCPackManager* packs;
    QCPlayerManager* players;
    const QCPropertyMap* edition;
    const QCPropertyMap* gameplaySettings;
    const QCFontManager* fonts;
    const QCStringTable* strings;
    gcGameplayHost* host = nullptr;
    gcInAppStore* store = nullptr;
};
