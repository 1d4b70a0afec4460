#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/QORFormat.h"
#include "engine/gui/QCWindow.h"
#include "engine/gui/QCWindowManager.h"
#include "engine/gui/QCWindow_Confirm.h"

class QCLevel;
class QCPack;
class QC_GUI_WLABEL;
class gcCore;
class gcGame;
class gcPlayer;

// What every game window does the same way: it reaches the game through the application's core,
// closes itself, changes screens behind "Fade_Transition", asks a confirmation with a
// continuation, fills its labels (templates through the checked formatter), tests for a touch
// platform and sends commands and advertising occasions through the game controller.
//
// Continuations are member functions of the window, bound at compile time:
//     gcWindowPattern::ChangeScreens<&gcWindow_GameMenu::LeaveToLevels>(this);
//     gcWindowPattern::Ask<&gcWindow_GameMenu::OnRestartAnswer>(this, "Confirm_Restart_Level");
class gcWindowPattern {
public:
    static constexpr const char* kFadeWindow = "Fade_Transition";
    // Wide characters of a formatted label, the terminator included.
    static constexpr size_t kLabelRoom = 512;

    // The game's core and controller; null before the game is built and after it has shut down.
    static gcCore* Core();
    static gcGame* Game();
    static gcPlayer* CurrentPlayer();
    static QCPack* CurrentPack();
    // The current pack's current level; null without either.
    static QCLevel* CurrentLevel();
    // The current pack opens all its levels at once: a pack of the tutorial group.
    static bool InTutorialPack();
    static bool IsTouchPlatform();
    // The edition's key holds a number other than 0 ("free", ...).
    static bool EditionFlag(std::string_view key);
    static void ExecuteCommand(std::string_view command);
    static void OnAdEvent(std::string_view occasion);
    // The core's string table's text for a key (the key itself when it has none).
    static std::u16string Text(std::string_view key);

    // The open window of the window's name closes with its transition; nothing when none is open.
    static void CloseSelf(const QCWindow& window);
    static void CloseIfOpen(QCWindowManager* windows, std::string_view name, bool immediately);
    // Opens a loaded window with its transition; null when no window has the name.
    static QCWindow* Open(QCWindowManager* windows, std::string_view name);

    // "Fade_Transition" opens; once it has opened, the continuation runs and the fade closes
    // again. Without a fade window the continuation runs at once.
    template <auto Continuation, typename Window>
    static void ChangeScreens(Window* window) {
        StartFade(window->manager, QCWindow::Hook::Of<&AfterFade<Continuation, Window>>(window));
    }

    // Opens the confirmation of that name and hands its answer (1 yes, 0 otherwise) to the
    // continuation. Null, and nothing opened, when the name carries no confirmation.
    template <auto Continuation, typename Window>
    static QCWindow_Confirm* Ask(Window* window, std::string_view name) {
        return OpenQuestion(window->manager, name, QCWindow_Confirm::AnswerPair::Of<Continuation>(window));
    }
    static QCWindow_Confirm* OpenQuestion(QCWindowManager* windows, std::string_view name,
                                          QCWindow_Confirm::AnswerPair answer);

    // The label with the id; null when the window has no label of that id.
    static QC_GUI_WLABEL* Label(QCWindow& window, int32_t id);
    static void SetLabel(QCWindow& window, int32_t id, std::u16string text);
    static void SetLabelUtf8(QCWindow& window, int32_t id, std::string_view text);
    // The label's text is kept as the template on first use; every call formats that template
    // with the value.
    static void SetTemplatedLabel(QCWindow& window, int32_t id, std::u16string& textTemplate,
                                  const QOR::FormatArg& value);

private:
    static void StartFade(QCWindowManager* windows, QCWindow::Hook continuation);
    static void EndFade(QCWindowManager* windows);
    template <auto Continuation, typename Window>
    static void AfterFade(Window* window) {
        (window->*Continuation)();
        EndFade(window->manager);
    }
};
