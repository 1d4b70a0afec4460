// The command texts of windows, tutorial steps and message bots, routed by their first word.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/gui/QCWindow.h"
#include "engine/gui/QCWindowManager.h"
#include "game/app/gcCore.h"
#include "game/app/gcGame.h"
#include "tests/app/gcGameSession.h"

namespace {
// The name must be spelled exactly as the commands write it: the table below expects
// "windows::open::options" to leave the window "Options" closed.
std::string SimpleWindow(const char* name) {
    return std::string("<window _type=\"G_WINDOW_SIMPLE\" _name=\"") + name +
           "\" _typeOpen=\"SH_MOMENTAL\" _typeClose=\"SH_MOMENTAL\" _layer=\"20\"/>";
}

// What the game looks like after a command: the level's pause and load, the one window.
struct Seen {
    bool loaded;
    bool paused;
    bool optionsOpen;
    // Compares all three fields, which lets a whole state be checked with one EXPECT_EQ.
    bool operator==(const Seen&) const = default;
};

struct Case {
    const char* command;
    Seen before;  // set up by the case's own preparation below
    Seen after;
};

// The pause flag counts only while a level is loaded. Whatever value it has after a level was
// closed, the result reads as not paused, so "no level" has a single form to compare with.
Seen Look(gcGameSession& session) {
    const gcGameplay& gameplay = session.Game().Gameplay();
    return {gameplay.loaded != 0, gameplay.loaded != 0 && gameplay.paused != 0, session.Core().windows.FindOpen("Options") != nullptr};
}

// Brings the running session from whatever the previous case left to the wanted state. The level
// comes first because pause and resume act on it, and the two frames let the changes take effect.
// The closing check keeps a failed preparation from being mistaken for a wrong command.
void Prepare(gcGameSession& session, const Seen& wanted) {
    gcGame& game = session.Game();
    if (wanted.loaded && !game.Gameplay().loaded) {
        ASSERT_TRUE(game.StartLevel("pack1.01"));
    }
    if (!wanted.loaded && game.Gameplay().loaded) game.Gameplay().CloseLevel();
    if (wanted.paused) game.Gameplay().Pause();
    if (!wanted.paused) game.Gameplay().Resume();
    QCWindow* options = session.Core().windows.FindOpen("Options");
    if (wanted.optionsOpen && !options) session.Core().windows.Open("Options", true);
    if (!wanted.optionsOpen && options) options->Close(true);
    session.Frames(2);
    ASSERT_EQ(Look(session), wanted);
}

TEST(gcCommandRouter, EveryFirstWordWithAndWithoutFurtherWords) {
    // The fields are, in order: level loaded, level paused, Options open.
    constexpr Seen kLevel{true, false, false};
    constexpr Seen kPaused{true, true, false};
    constexpr Seen kOptions{false, false, true};
    constexpr Seen kNothing{false, false, false};
    // Equal states before and after mean that nothing Look can see has changed. For words such as
    // "buy" or "add_money" that is all a row proves. Words match exactly, so "Gameplay" or a blank
    // before "::" finds no receiver, while surplus words are ignored: "gameplay::pause::now" still
    // pauses.
    const Case cases[] = {
        {"", kLevel, kLevel},
        {"::", kLevel, kLevel},
        {"::::", kLevel, kLevel},
        {"gameplay", kLevel, kLevel},
        {"gameplay::", kLevel, kLevel},
        {"gameplay::pause", kLevel, kPaused},
        {"gameplay::pause::now", kLevel, kPaused},
        {"gameplay::resume", kPaused, kLevel},
        {"gameplay::close", kLevel, kNothing},
        {"gameplay::buy", kLevel, kLevel},
        {"gameplay::add_money", kLevel, kLevel},
        {"gameplay::max_hint", kLevel, kLevel},
        {"gameplay::control", kLevel, kLevel},
        {"gameplay::tutorial", kLevel, kLevel},
        {"gameplay::no_such_word", kLevel, kLevel},
        {"Gameplay::pause", kLevel, kLevel},
        {"gameplay ::pause", kLevel, kLevel},
        {"windows", kNothing, kNothing},
        {"windows::open", kNothing, kNothing},
        {"windows::open::Options", kNothing, kOptions},
        {"windows::open::Options::again", kNothing, kOptions},
        {"windows::open::options", kNothing, kNothing},
        {"windows::open::NoSuchWindow", kNothing, kNothing},
        {"windows::close", kOptions, kOptions},
        {"windows::close::Options", kOptions, kNothing},
        {"windows::close::Options", kNothing, kNothing},
        {"windows::close::NoSuchWindow", kOptions, kOptions},
        {"windows::toggle::Options", kNothing, kNothing},
        {"windows::toggle::Options", kOptions, kOptions},
        {"Windows::open::Options", kNothing, kNothing},
        {"focus_lost", kLevel, kLevel},
        {"focus_lost::show_ad", kLevel, kLevel},
        {"focus_lost::anything::else", kLevel, kLevel},
        {"focus_lost::", kLevel, kLevel},
        {"no_such_receiver::pause", kLevel, kLevel},
        {"pause", kLevel, kLevel},
    };
    gcGameSession session;
    session.AddWindow("options.xml", SimpleWindow("Options"));
    ASSERT_EQ(session.Start(), 1);
    ASSERT_TRUE(session.ReachRunning());
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("command \"") + c.command + "\"");
        Prepare(session, c.before);
        // The cases share one session and run in table order, so each command meets the state that
        // Prepare has just set up and checked.
        session.Game().ExecuteCommand(c.command);
        session.Frames(2);
        EXPECT_EQ(Look(session), c.after);
    }
}

TEST(gcCommandRouter, WindowsWordsWithoutANameDoNothing) {
    gcGameSession session;
    session.AddWindow("options.xml", SimpleWindow("Options"));
    ASSERT_EQ(session.Start(), 1);
    ASSERT_TRUE(session.ReachRunning());
    gcGame& game = session.Game();
    // These are the words that follow "windows", handed over without the router. An empty list, a
    // verb without a name, an empty verb and an unknown verb must each leave the window closed.
    for (const std::vector<std::string>& words :
         std::vector<std::vector<std::string>>{{}, {"open"}, {"close"}, {""}, {"", "Options"}, {"toggle", "Options"}}) {
        game.ExecuteWindowsCommand(words);
        EXPECT_EQ(session.Core().windows.FindOpen("Options"), nullptr);
    }
    // The counterpart to the loop: it shows that this window can be opened, so the nulls above
    // came from the words and not from a window that was never loaded.
    game.ExecuteWindowsCommand({"open", "Options"});
    EXPECT_NE(session.Core().windows.FindOpen("Options"), nullptr);
}
}  // namespace
