#pragma once
#include <cstdint>
#include <string>

#include "engine/gui/QCWindowManager.h"
#include "engine/gui/QCWindow_Editbox.h"

// The entry of a new player's name: "Players_EditBox" preset with the default name, at most 20
// characters, a name that a player already has refused. The title, its greeting and the players
// window open it.
class gcNameEntry {
public:
    static constexpr const char* kWindow = "Players_EditBox";
    static constexpr uint32_t kMaxCharacters = 20;
    static constexpr const char* kDefaultNameKey = "title_txt_hello_default_name";

    // The validator: a name is free when no player has it.
    static bool IsNameFree(const std::u16string& name);

    // Opens the entry; the answer goes to the result pair. Null, and nothing opened, when the
    // window is missing or is no edit box. While the preset name is free it can only be accepted:
    // cancel waits for the entry's own check at the next key or release.
    static QCWindow_Editbox* Open(QCWindowManager* windows, QCWindow_Editbox::ResultPair result);

    // The entry of the first player: an accepted name becomes a player, the current one, the
    // progress is saved and then the window's continuation runs. A cancelled entry, or a name
    // that makes no player, does nothing.
    template <auto Continuation, typename Window>
    static QCWindow_Editbox* OpenFirstPlayer(Window* window) {
        using Result = QCWindow_Editbox::ResultPair;
        return Open(window->manager, Result::Of<&FirstPlayerEntered<Continuation, Window>>(window));
    }

    // The game makes the player, which becomes current, and the progress is saved; false when
    // no player was made.
    static bool CreateCurrentPlayer(const std::u16string& name);

private:
    template <auto Continuation, typename Window>
    static void FirstPlayerEntered(Window* window, int32_t accepted, const std::u16string& name) {
        if (accepted == 1 && CreateCurrentPlayer(name)) (window->*Continuation)();
    }
};
