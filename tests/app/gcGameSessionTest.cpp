/*
 * Plays one session from its start to the open "Title" window, then checks that both save files
 * have content after the exit hook.
 */
#include <gtest/gtest.h>


#include "engine/gui/QCWindowManager.h"
#include "game/app/gcCore.h"
#include "game/app/gcGame.h"
#include "game/app/gcMain.h"
#include "tests/app/gcGameSession.h"

namespace {
TEST(gcGameSession, ReachesTheTitle) {
    gcGameSession session;
    ASSERT_EQ(session.Start(), 1);
    ASSERT_TRUE(session.ReachRunning());
    EXPECT_NE(session.Core().windows.FindOpen("Title"), nullptr);
    // Raised by hand, because the destructor deletes the save folder before anything could be read
    // from it.
    session.Exit();
    EXPECT_FALSE(session.ReadSaved("players.xml").empty());
    EXPECT_FALSE(session.ReadSaved("game.xml").empty());
}
}  // namespace
