/*
 * Loads the shipped player template, copies it the way a new profile is made and checks that the
 * copy can be played: audible volumes, items in stock, hearts with a refill period and none
 * pending. It then applies the copy to a test folder of packs, where the first level has to be
 * open and the second closed.
 */
#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <string>

#include "engine/services/QCLevel.h"
#include "engine/services/QCPackManager.h"
#include "game/app/gcPlayer.h"
#include "tests/services/QCPackTestFolder.h"

namespace {
// The template every new player is copied from.
TEST(gcPlayerTemplate, StartsAPlayableProfile) {
    pugi::xml_document document;
    const std::string path = std::string(QOR_RESOURCES_DIR) + "/data/share/main/other/player.xml";
    ASSERT_TRUE(document.load_file(path.c_str())) << path;
    gcPlayer source;
    source.LoadXml(document.document_element());
    // The checks run on the copy, so they also cover what the copy constructor carries over.
    gcPlayer player(source);
    player.name = u"New";

    for (float volume : {player.soundVolume, player.musicVolume}) {
        EXPECT_GT(volume, 0.0f);
        EXPECT_LE(volume, 1.0f);
    }
    EXPECT_TRUE(player.gameCursor);
    EXPECT_FALSE(player.passedTutorial);
    EXPECT_GT(player.GetItemCount("error"), 0);
    EXPECT_GT(player.GetItemCount("hint_start"), 0);
    EXPECT_GT(player.hearts.count, 0);
    // The stock of "life" is the upper limit of the hearts.
    EXPECT_LE(player.hearts.count, player.GetItemCount("life"));
    EXPECT_GT(player.hearts.refillPeriod, 0);
    EXPECT_EQ(player.hearts.refilling, 0);
    EXPECT_TRUE(player.hearts.startTimes.empty());
    // With no start time queued the refilling flag stays 0, which is the answer.
    EXPECT_FALSE(player.hearts.Update());
    EXPECT_EQ(player.statistics.GetEntries().size(), 10u);

    QCPackTestFolder folder;
    QCPackManager packs;
    ASSERT_TRUE(packs.LoadPacks(&folder.table, "pack.xml"));
    packs.ApplyPlayerProgress(&player);
    const QCPack& first = packs.GetGroup(0).front();
    EXPECT_EQ(first.Name(), "pack1");
    EXPECT_EQ(first.properties.GetInt("is_open"), 1);
    EXPECT_EQ(first.properties.GetInt("is_lock"), 0);
    EXPECT_EQ(first.GetFirstLevel()->properties.GetInt("is_open"), 1);
    EXPECT_EQ(first.levels.LevelAt(1)->properties.GetInt("is_open"), 0);
}
}  // namespace
