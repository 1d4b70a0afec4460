#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/graphics/QCCursor.h"
#include "engine/gui/QCWindow.h"
#include "game/app/gcAdvertising.h"
#include "game/app/gcPlayers.h"
#include "game/app/gcPurchaseFlow.h"
#include "game/app/gcTrophyRules.h"
#include "game/gameplay/gcGameplay.h"
#include "game/gameplay/gcGameplayHost.h"

class QCPropertyMap;
class gcApplication;
class gcCore;

// The game's top controller: it builds the game on the loading worker, runs the frame of the
// running game, routes input to the windows and then to the level, interprets the command texts
// of windows, tutorial steps and message bots, and runs the flows between the menu screens and
// into a level. Its parts own the rest: the players with their hearts and the save, the trophy
// rules, the advertising and the purchases. It is the gameplay's host, handing each call to its
// part.
class gcGame : public gcGameplayHost {
public:
    // The managers, the edition and the gameplay settings come from the application, which must
    // have read its configuration: the gameplay reads the edition as it is built.
    explicit gcGame(gcApplication& application);
    gcGame(const gcGame&) = delete;
    gcGame& operator=(const gcGame&) = delete;
    ~gcGame() override;

    // On the loading worker: false fails the start. A missing required file ends the process.
    bool Init();
    // The second loading stage: every window's pictures go, those of the first screens come.
    void PrepareWindowPictures();
    // Every loaded window lets go of its pictures (one in a transition when it is over).
    void ReleaseWindowPictures();
    void Update();
    void Draw();
    // A key's virtual-key code or a mouse button's code (1 left, 2 right, 4 middle): keys and
    // buttons travel the same road, to the windows first and then to the level.
    void OnKeyOrButtonDown(int32_t code);
    void OnKeyOrButtonUp(int32_t code);
    void OnMouseMove();

    // Words joined by "::"; the first picks the receiver ("gameplay", "windows", "focus_lost").
    void ExecuteCommand(std::string_view command);
    // "open" or "close" and a window name; anything else does nothing.
    void ExecuteWindowsCommand(const std::vector<std::string>& words);

    // The name is the pack's name, a full stop and the level's; false when its file does not load.
    bool StartLevel(std::string_view name);
    bool ShouldOfferTutorial() const;
    void OnTutorialQuestionAnswer(int32_t answer);
    // The tutorial step of that number for the level of that name, when its tutorial has one.
    void ShowTutorialStep(std::string_view levelName, int32_t step);

    void ShowPacks();
    void ShowLevels(bool immediately) override;
    void ShowTrophies();
    void ShowTutorialPacks();
    void ShowMenuBar();
    void CloseMenuBar();
    void CloseMenuScreensExcept(std::string_view name);
    // Closes the levels screen and the menu bar at once; the callback runs when the first of the
    // bar's windows has closed, or at once when none of them was open.
    void LeaveLevelsScreen(QCWindow::Hook continuation);

    // Releases the pictures and sounds, saves, and leaves the ad and in-app services without a
    // delegate: the game is deleted after it.
    void Shutdown();

    // The parts, for the windows and the loop that ask one of them directly.
    gcGameplay& Gameplay() { return gameplay; }
    gcPlayers& Players() { return players; }
    gcTrophyRules& Trophies() { return trophies; }
    gcAdvertising& Advertising() { return advertising; }
    gcPurchaseFlow& Purchases() { return purchases; }
    // Its drawn flag is the use-game-cursor choice.
    const QCCursor& Cursor() const { return cursor; }

private:
    // The gameplay's host: each call goes to the part that owns it.
    void SpendHeart() override;
    void CheckLevelTrophies() override;
    void AwardTrophy(std::string_view name) override;
    void SaveProgress() override;
    void AddStatistic(std::string_view key, int32_t amount) override;
    void ResetStatistic(std::string_view key) override;
    int32_t GetStatistic(std::string_view key) override;
    float GetStatisticFloat(std::string_view key) override;
    void SetStatisticFloat(std::string_view key, float value) override;
    int32_t HeartCount() override;
    bool TestTrophy(std::string_view name, int32_t value) override;
    void RestartTutorial() override;
    void NextTutorialStep() override;
    void LeaveTutorial() override;

    // Queues "GP_Start" when it is loaded and plays the level's opening sound.
    void QueueLevelStart();
    void OpenWhenLoaded(std::string_view name, bool immediately);
    void CloseWhenOpen(std::string_view name, bool immediately);
    bool IsDesktop() const;
    void PlaySound(std::string_view name);

    gcApplication& application;
    gcCore& core;
    const QCPropertyMap& edition;
    gcGameplay gameplay;
    QCCursor cursor;
    gcTrophyRules trophies;
    gcPlayers players;
    gcAdvertising advertising;
    gcPurchaseFlow purchases;
};
