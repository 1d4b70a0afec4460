// The controller's flows between screens and into a level, its players and hearts.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/gui/QCWindow.h"
#include "engine/gui/QCWindowManager.h"
#include "engine/platform/QS_APP_SETTINGS.h"
#include "engine/services/QCPackManager.h"
#include "game/app/gcCore.h"
#include "game/app/gcGame.h"
#include "game/app/gcMain.h"
#include "tests/app/gcGameSession.h"

namespace fs = std::filesystem;

namespace {
// Drives the game controller directly inside a full session and checks the result in the open
// windows, the loaded level, the players in memory and the saved file. The helper builds the
// smallest window resource: it opens and closes at once, so a flow can be judged after a few
// frames. Tests on the fixture register their windows before the start; the start tests write or
// remove files first, because the start is what reads them. The last test measures heap use of a
// settled title screen.
std::string Window(const char* type, const char* name) {
    return std::string("<window _type=\"") + type + "\" _name=\"" + name +
           "\" _typeOpen=\"SH_MOMENTAL\" _typeClose=\"SH_MOMENTAL\" _layer=\"20\"/>";
}

class gcGameFlows : public testing::Test {
protected:
    // Each pair is type first, then name, and the name also gives the resource file. Windows have
    // to be added before Start. The return type is void because gtest's ASSERT macros return from
    // the function without a value.
    void StartWith(std::initializer_list<std::pair<const char*, const char*>> windows) {
        for (const auto& [type, name] : windows) session.AddWindow(std::string(name) + ".xml", Window(type, name));
        ASSERT_EQ(session.Start(), 1);
        ASSERT_TRUE(session.ReachRunning());
    }
    bool IsOpen(const char* name) { return session.Core().windows.FindOpen(name) != nullptr; }

    gcGameSession session;
};

// Back, Sidebar and Heart are not registered here, so the flows meet missing windows at each step.
// They have to get through that and leave the title open.
TEST_F(gcGameFlows, MenuFlowsWithoutTheirWindowsDoNothing) {
    StartWith({});
    gcGame& game = session.Game();
    game.ShowPacks();
    game.ShowLevels(true);
    game.ShowLevels(false);
    game.ShowTrophies();
    game.ShowTutorialPacks();
    game.CloseMenuBar();
    game.CloseMenuScreensExcept("Packs");
    session.Frames(3);
    EXPECT_TRUE(IsOpen("Title"));
}

TEST_F(gcGameFlows, MenuFlowsOpenTheirScreensAndCloseTheOthers) {
    // The packs and levels screens and their titles are the shipped ones.
    StartWith({{"G_WINDOW_SIMPLE", "Back"}, {"G_WINDOW_SIMPLE", "Sidebar"}, {"G_WINDOW_SIMPLE", "Heart"}});
    gcGame& game = session.Game();
    game.ShowPacks();
    session.Frames(2);
    for (const char* name : {"Back", "Sidebar", "Heart", "Pack_Title", "Packs"}) EXPECT_TRUE(IsOpen(name)) << name;
    game.ShowLevels(true);
    session.Frames(20);  // the packs screen fades out
    for (const char* name : {"Level_Title", "Levels", "Sidebar"}) EXPECT_TRUE(IsOpen(name)) << name;
    for (const char* name : {"Pack_Title", "Packs"}) EXPECT_FALSE(IsOpen(name)) << name;
    game.CloseMenuBar();
    session.Frames(5);  // one window leaves the open list in each frame
    for (const char* name : {"Back", "Sidebar", "Heart"}) EXPECT_FALSE(IsOpen(name)) << name;
}

// Lives across tests in the same process, so each test that uses it sets it to 0 first.
int gContinued = 0;
// The void* carries the number itself and points at nothing, so there is nothing to own or free,
// and it must never be dereferenced.
void Continue(void* by) { gContinued += static_cast<int>(reinterpret_cast<intptr_t>(by)); }
// The continuation adds the number to gContinued.
QCWindow::Hook ContinueBy(intptr_t by) { return {reinterpret_cast<void*>(by), &Continue}; }

TEST_F(gcGameFlows, LeavingTheLevelsScreenContinuesAtOnceWhenNoBarWindowIsOpen) {
    StartWith({});
    gContinued = 0;
    // No frame runs between this call and the check: with no bar window to wait for, the
    // continuation has to run inside the call itself.
    session.Game().LeaveLevelsScreen(ContinueBy(7));
    EXPECT_EQ(gContinued, 7);
}

TEST_F(gcGameFlows, LeavingTheLevelsScreenContinuesWhenTheFirstBarWindowHasClosed) {
    StartWith({{"G_WINDOW_SIMPLE", "Heart"}, {"G_WINDOW_SIMPLE", "Sidebar"}});
    gcGame& game = session.Game();
    game.ShowLevels(true);
    session.Frames(2);
    gContinued = 0;
    // Now the continuation has to wait for a window to close, hence 0 straight after the call. The
    // later 3 also proves that it ran exactly once, since a second run would make 6.
    game.LeaveLevelsScreen(ContinueBy(3));
    EXPECT_EQ(gContinued, 0);
    session.Frames(6);  // the background, the levels and the bar's windows: one leaves in each frame
    EXPECT_EQ(gContinued, 3);
    for (const char* name : {"Heart", "Sidebar", "Levels"}) EXPECT_FALSE(IsOpen(name)) << name;
}

TEST_F(gcGameFlows, StartingALevelNeedsALevelOfThatName) {
    StartWith({});
    gcGame& game = session.Game();
    EXPECT_FALSE(game.StartLevel("pack9.01"));
    EXPECT_FALSE(game.StartLevel("pack1.99"));
    EXPECT_FALSE(game.StartLevel(""));
    // A refused start must leave no half-loaded level behind, so this is checked after all three
    // refusals and before the start that succeeds.
    EXPECT_FALSE(game.gameplay.loaded);
    EXPECT_TRUE(game.StartLevel("pack1.02"));
    EXPECT_TRUE(game.gameplay.loaded);
}

TEST_F(gcGameFlows, TheTutorialIsOfferedBeforeTheFirstLevelOnly) {
    StartWith({{"G_WINDOW_CONFIRM", "GP_Tutorial_Question"}, {"G_WINDOW_SIMPLE", "Tutorial"}});
    gcGame& game = session.Game();
    ASSERT_TRUE(game.StartLevel("pack1.02"));
    EXPECT_FALSE(game.ShouldOfferTutorial());
    EXPECT_FALSE(IsOpen("GP_Tutorial_Question"));
    // A level may be started over another one, with no closing step between them. Neither pack1.02
    // nor a tutorial level brings the offer; pack1.01 does, and the level is then held paused
    // behind the question.
    ASSERT_TRUE(game.StartLevel("tutorial1.01"));
    EXPECT_FALSE(game.ShouldOfferTutorial());
    ASSERT_TRUE(game.StartLevel("pack1.01"));
    EXPECT_TRUE(game.ShouldOfferTutorial());
    session.Frames(2);
    EXPECT_TRUE(IsOpen("GP_Tutorial_Question"));
    EXPECT_TRUE(game.gameplay.paused);
    // Answer 1 accepts the tutorial. The level that was waiting is given up, not resumed: the
    // Tutorial window opens and gameplay is no longer loaded.
    game.OnTutorialQuestionAnswer(1);
    session.Frames(2);
    EXPECT_TRUE(IsOpen("Tutorial"));
    EXPECT_FALSE(game.gameplay.loaded) << "the menu bar closes the level";
}

TEST_F(gcGameFlows, ANameIsTakenOnceAndTheFirstPlayerIsCurrent) {
    // Written before the start, with default_player at 0. With it at 1 the game would make a
    // player of its own, and neither the null current player nor the count of one below would
    // hold.
    session.WriteResource("data/share/main/other/editions.xml",
                          "<editions><edition><param key=\"type\" value=\"pc\"/>"
                          "<param key=\"gameplay\" value=\"data/share/main/other gameplay.xml\"/>"
                          "<param key=\"player\" value=\"data/share/main/other player.xml\"/>"
                          "<param key=\"pack_item\" value=\"pack.xml\"/>"
                          "<param key=\"scenes\" value=\"data/share/main/other scenes.xml\"/>"
                          "<param key=\"run_if_url_lost\" value=\"1\"/><param key=\"run_if_exe_lost\" value=\"1\"/>"
                          "<param key=\"heart\" value=\"1\"/><param key=\"default_player\" value=\"0\"/></edition></editions>");
    StartWith({});
    gcGame& game = session.Game();
    EXPECT_EQ(game.CurrentPlayer(), nullptr);
    gcPlayer* ann = game.CreatePlayer(u"Ann");
    ASSERT_NE(ann, nullptr);
    // A name already taken gives null and leaves the list as it was, so callers have to check the
    // result before using it.
    EXPECT_EQ(game.CreatePlayer(u"Ann"), nullptr);
    EXPECT_EQ(session.Core().players.players.size(), 1u);
    EXPECT_EQ(game.CurrentPlayer(), ann);
    ASSERT_NE(game.CreatePlayer(u"Bob"), nullptr);
    // Creating a player makes it current when there is none yet; Bob is added without taking over
    // from Ann.
    EXPECT_EQ(game.CurrentPlayer(), ann);
    EXPECT_EQ(ann->hearts.count, game.playerTemplate.hearts.count) << "a copy of the template";
}

TEST_F(gcGameFlows, AHeartIsSpentAndSavedOutsideTheTutorialOnly) {
    StartWith({});
    gcGame& game = session.Game();
    gcPlayer* player = game.CurrentPlayer();
    ASSERT_NE(player, nullptr);
    const int32_t hearts = player->hearts.count;
    ASSERT_TRUE(game.StartLevel("tutorial1.01"));
    // Cleared after the tutorial level has started, so a players.xml found after SpendHeart could
    // only be written by SpendHeart.
    fs::remove_all(session.saveFolder);
    game.SpendHeart();
    EXPECT_EQ(player->hearts.count, hearts);
    EXPECT_FALSE(fs::exists(session.saveFolder / "players.xml"));
    ASSERT_TRUE(game.StartLevel("pack1.01"));
    game.SpendHeart();
    EXPECT_EQ(player->hearts.count, hearts - 1);
    // Looks for the lowered count in the file: with 5 hearts before, the text sought is count="4".
    // The heart is thus saved as it is spent, not at the exit.
    EXPECT_NE(session.ReadSaved("players.xml").find("count=\"" + std::to_string(hearts - 1) + "\""), std::string::npos);
}

TEST(gcGameStart, AFailedWorkerEndsTheLoopAfterTheFirstScreenAndKeepsThePlayers) {
    gcGameSession session;
    // Without the font list the loading worker fails. The loading screen still runs to its end,
    // and only then is the main loop told to stop.
    session.RemoveResource("data/share/font/fonts.xml");
    const std::string players = "<Players current=\"\"><player name=\"Ann\"/></Players>";
    session.WriteSaved("players.xml", players);
    ASSERT_EQ(session.Start(), 1);
    EXPECT_TRUE(session.ReachRunning()) << "the loading screen ends as for a good start";
    EXPECT_FALSE(QOR::gSettings->running);
    EXPECT_FALSE(session.Game().PlayersLoaded());
    // The players were never loaded, so saving at the exit would replace Ann with an empty list.
    // The file must come out exactly as it was written.
    session.Exit();
    EXPECT_EQ(session.ReadSaved("players.xml"), players);
}

TEST(gcGameStart, PlayersOfOneNameKeepTheFirstAndAnUnknownCurrentLeavesTheFirstCurrent) {
    gcGameSession session;
    // The two players named A differ in volume, 0.25 and 0.75, which shows that the first is kept
    // and the second is dropped, not merged. Z names nobody, so the current player falls back to
    // the first in the list.
    session.WriteSaved("players.xml",
                       "<Players current=\"Z\"><player name=\"A\" music_volume=\"0.25\"/><player name=\"A\" music_volume=\"0.75\"/>"
                       "<player name=\"B\"/></Players>");
    ASSERT_EQ(session.Start(), 1);
    ASSERT_TRUE(session.ReachRunning());
    const QCPlayerManager& players = session.Core().players;
    ASSERT_EQ(players.players.size(), 2u);
    EXPECT_EQ(players.players[0]->name, u"A");
    EXPECT_FLOAT_EQ(players.players[0]->musicVolume, 0.25f);
    EXPECT_EQ(players.players[1]->name, u"B");
    EXPECT_EQ(players.current, players.players[0].get());
}

TEST(gcGameStart, CurrentNamesThePlayerSelected) {
    gcGameSession session;
    // B stands second on purpose: the fallback to the first player would choose A, so B can be
    // current only if the attribute was read.
    session.WriteSaved("players.xml", "<Players current=\"B\"><player name=\"A\"/><player name=\"B\"/></Players>");
    ASSERT_EQ(session.Start(), 1);
    ASSERT_TRUE(session.ReachRunning());
    EXPECT_EQ(session.Core().players.current->name, u"B");
}

TEST(gcGameStart, WithoutPlayersTheDefaultPlayerIsMadeAndCurrent) {
    gcGameSession session;
    ASSERT_EQ(session.Start(), 1);
    ASSERT_TRUE(session.ReachRunning());
    const QCPlayerManager& players = session.Core().players;
    ASSERT_EQ(players.players.size(), 1u);
    EXPECT_EQ(players.current->name, u"player");
}
}  // namespace

#include "tests/support/QCAllocationProbe.h"

namespace {
// Once the title is up and its fade is over, a frame of the running game takes nothing from the
// heap on the main thread.
TEST(gcGameFrame, ASteadyTitleFrameAllocatesNothing) {
    gcGameSession session;
    ASSERT_EQ(session.Start(), 1);
    ASSERT_TRUE(session.ReachRunning());
    session.Frames(40);
    // Created after the 40 settling frames, so that what the start and the title's fade allocate
    // is not counted; the 20 frames that follow must add nothing.
    QCAllocationProbe probe;
    session.Frames(20);
    EXPECT_EQ(probe.Count(), 0u) << "the largest was " << probe.Largest() << " bytes";
}
}  // namespace
