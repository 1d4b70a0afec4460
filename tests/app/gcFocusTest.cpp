// The window losing and getting back the focus, through SDL's own events.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/gui/QCWindow.h"
#include "engine/gui/QCWindowManager.h"
#include "engine/resources/QCSoundLibrary.h"
#include "game/app/gcCore.h"
#include "game/app/gcGame.h"
#include "tests/app/gcGameSession.h"
#include "tests/support/QORInputInjection.h"

namespace fs = std::filesystem;

namespace {
// Runs a whole game session and feeds it focus events, then checks what the game does in answer.
// Mid-level, losing the focus pauses, opens GP_Menu, saves and mutes; outside a level it saves and
// mutes without the menu; during loading it writes no players file. An injected event is judged
// after a few frames have run. The helper reads a sound group's current volume through the
// session's core, so muting and restoring are seen where they take effect; the group must exist.
float Volume(gcGameSession& session, const char* group) { return session.Core().sounds.FindGroup(group)->GetVolume(); }

TEST(gcFocus, LostMidLevelPausesOpensTheMenuSavesAndMutesGainedRestoresTheVolumes) {
    gcGameSession session;
    session.AddWindow("gp_menu.xml",
                      "<window _type=\"G_WINDOW_SIMPLE\" _name=\"GP_Menu\" _typeOpen=\"SH_MOMENTAL\" _typeClose=\"SH_MOMENTAL\" _layer=\"30\"/>");
    ASSERT_EQ(session.Start(), 1);
    ASSERT_TRUE(session.ReachRunning());
    gcGame& game = session.Game();
    // Not the first level, which asks a new player about the tutorial first.
    ASSERT_TRUE(game.StartLevel("pack1.02"));
    QOR::InjectFocusGained();  // the window has the focus to lose
    session.Frames(3);
    // The level's start card holds it until the card is closed.
    if (QCWindow* start = session.Core().windows.FindOpen("GP_Start")) start->Close(true);
    session.Frames(3);
    ASSERT_TRUE(game.Gameplay().loaded);
    ASSERT_FALSE(game.Gameplay().paused);
    // Held to the end of the test, because the volumes that come back with the focus are compared
    // with this player's own settings.
    const gcPlayer* player = game.Players().CurrentPlayer();
    ASSERT_NE(player, nullptr);
    EXPECT_FLOAT_EQ(Volume(session, "music"), player->musicVolume);
    // Whatever was saved on the way into the level is removed, so the two files read below can
    // come from the loss of focus alone.
    fs::remove_all(session.saveFolder);

    QOR::InjectFocusLost();
    session.Frames(2);
    EXPECT_TRUE(game.Gameplay().paused);
    EXPECT_NE(session.Core().windows.FindOpen("GP_Menu"), nullptr);
    EXPECT_NE(session.ReadSaved("players.xml").find("name=\"player\""), std::string::npos);
    EXPECT_FALSE(session.ReadSaved("game.xml").empty());
    EXPECT_EQ(Volume(session, "music"), 0.0f);
    EXPECT_EQ(Volume(session, "sounds"), 0.0f);

    QOR::InjectFocusGained();
    session.Frames(2);
    EXPECT_FLOAT_EQ(Volume(session, "music"), player->musicVolume);
    EXPECT_FLOAT_EQ(Volume(session, "sounds"), player->soundVolume);
    EXPECT_TRUE(game.Gameplay().paused) << "the level waits in its menu";
}

TEST(gcFocus, LostOutsideALevelOnlySavesAndMutes) {
    gcGameSession session;
    session.AddWindow("gp_menu.xml",
                      "<window _type=\"G_WINDOW_SIMPLE\" _name=\"GP_Menu\" _typeOpen=\"SH_MOMENTAL\" _typeClose=\"SH_MOMENTAL\" _layer=\"30\"/>");
    ASSERT_EQ(session.Start(), 1);
    ASSERT_TRUE(session.ReachRunning());
    QOR::InjectFocusGained();
    session.Frames(2);
    QOR::InjectFocusLost();
    session.Frames(2);
    EXPECT_EQ(session.Core().windows.FindOpen("GP_Menu"), nullptr);
    EXPECT_FALSE(session.ReadSaved("players.xml").empty());
    EXPECT_EQ(Volume(session, "music"), 0.0f);
}

TEST(gcFocus, DuringLoadingTheHooksReturnAtOnce) {
    gcGameSession session;
    ASSERT_EQ(session.Start(), 1);
    QOR::InjectFocusGained();
    // Both events are queued before a frame runs, while the game is still loading. A save here
    // would write players that have not been read yet; the last line checks that loading still
    // reaches the running game afterwards.
    QOR::InjectFocusLost();
    session.Frames(2);
    EXPECT_FALSE(fs::exists(session.saveFolder / "players.xml"));
    ASSERT_TRUE(session.ReachRunning());
}
}  // namespace
