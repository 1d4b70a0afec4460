/*
 * Runs the pack manager on a private copy of the pack fixtures. Loading comes first and sorts the
 * folders into groups, 0 for ordinary packs and 1 for tutorials; the tests then change level and
 * pack properties in place. SavePlayerProgress carries that progress into a player and
 * ApplyPlayerProgress writes it back over the packs, so the tests move between several players to
 * see what is kept and what is reset. Selection by "pack.level" names and loads that end the
 * process are covered as well.
 */
#include "engine/services/QCPackManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/services/QCLevel.h"
#include "engine/services/QCPlayer.h"
#include "tests/services/QCPackTestFolder.h"

namespace {
// Each entry reads "name#number", so one comparison checks the order of the packs and the number
// each was given.
std::vector<std::string> Names(const std::deque<QCPack>& group) {
    std::vector<std::string> names;
    for (const QCPack& pack : group) names.push_back(pack.Name() + "#" + pack.properties.GetString("number"));
    return names;
}

// The values are joined without a separator, in level order: "000" means three levels whose value
// is "0". This reads clearly as long as each value is one character.
std::string Flags(const QCPack& pack, const char* key) {
    std::string flags;
    for (size_t i = 0; i < pack.levels.LevelCount(); ++i) flags += pack.levels.LevelAt(i)->properties.GetString(key);
    return flags;
}

// Members are destroyed in reverse order, so the manager goes before the folder, whose repository
// and string table it was loaded with.
class QCPackManagerTest : public ::testing::Test {
protected:
    QCPackTestFolder folder;
    QCPackManager manager;

    void Load() { ASSERT_TRUE(manager.LoadPacks(&folder.table, "pack.xml")); }
    // The result of the lookup is dereferenced unchecked, so the pack must be loaded and in the
    // given group; tutorials need group 1.
    QCPack& Pack(const char* name, int32_t group = 0) { return *manager.FindPack(name, group); }
};

// The copies are made before Load because the folders are read there. The prefix alone decides the
// group: "packages" counts as a pack and gets number 3, while "tutorial2" gets number 2 because
// each group is numbered from 1.
TEST_F(QCPackManagerTest, GroupsByPrefixInListingOrderAndSkipsOtherFolders) {
    folder.CopyFolder("pack2", "packages");
    folder.CopyFolder("tutorial", "tutorial2");
    Load();
    EXPECT_EQ(Names(manager.GetGroup(0)), (std::vector<std::string>{"pack1#1", "pack2#2", "packages#3"}));
    EXPECT_EQ(Names(manager.GetGroup(1)), (std::vector<std::string>{"tutorial#1", "tutorial2#2"}));
    EXPECT_EQ(manager.FindPack("Pack3", 0), nullptr);  // prefixes are case-sensitive
    EXPECT_EQ(manager.FindPack("extra", 0), nullptr);
    EXPECT_EQ(manager.FindPack("tutorial", 0), nullptr);
    // The address shows that the lookup gives the pack inside the group, not a copy.
    EXPECT_EQ(manager.FindPackConst("tutorial2", 1), &manager.GetGroup(1)[1]);
    EXPECT_EQ(manager.GetGroup(2).size(), 0u);
}

TEST_F(QCPackManagerTest, LoadsOnceAndUnloadsItsGroups) {
    EXPECT_FALSE(manager.UnloadAll());
    Load();
    EXPECT_FALSE(manager.LoadPacks(&folder.table, "pack.xml"));
    EXPECT_EQ(manager.GetGroup(0).size(), 2u);
    // Seeing this group present now gives meaning to the null found for it after the unload.
    ASSERT_NE(folder.repository.FindGroup("tutorial/tutorial/01"), nullptr);
    // A pack is selected so that the unload has a current pack to reset; the pointer would
    // otherwise refer into a group that has been emptied.
    manager.SelectLevel("pack1.01");
    EXPECT_TRUE(manager.UnloadAll());
    EXPECT_EQ(manager.currentPack, nullptr);
    EXPECT_EQ(manager.GetGroup(0).size(), 0u);
    folder.repository.Purge();  // the pack files read stay in memory until the next purge
    for (const char* group : {"pack1", "pack1/main", "pack1/image", "tutorial", "tutorial/tutorial/01"})
        EXPECT_EQ(folder.repository.FindGroup(group), nullptr) << group;
    EXPECT_FALSE(manager.UnloadAll());
}

// The values set first stand for what an earlier player left. Applying a player with no entries
// must overwrite them, so pack1 goes back to "000" for open, stars and score, while both tutorial
// levels and their pack are opened.
TEST_F(QCPackManagerTest, APlayerWithoutProgressClosesOrdinaryLevelsAndOpensTutorials) {
    Load();
    Pack("pack1").levels.LevelAt(0)->properties.SetBool("is_open", true);
    Pack("pack1").levels.LevelAt(0)->properties.Find("stars")->SetUInt(2);
    Pack("pack1").properties.SetBool("is_open", true);
    QCPlayer fresh;
    manager.ApplyPlayerProgress(&fresh);
    EXPECT_EQ(Flags(Pack("pack1"), "is_open"), "000");
    EXPECT_EQ(Flags(Pack("pack1"), "stars"), "000");
    EXPECT_EQ(Flags(Pack("pack1"), "score"), "000");
    EXPECT_EQ(Flags(Pack("tutorial", 1), "is_open"), "11");
    EXPECT_EQ(Pack("pack1").properties.GetString("is_open"), "0");
    EXPECT_EQ(Pack("tutorial", 1).properties.GetString("is_open"), "1");
    EXPECT_EQ(Pack("pack2").properties.GetString("is_lock"), "1");  // the pack file's
    manager.ApplyPlayerProgress(nullptr);                            // nothing for no player
}

// Player a holds the saved progress, and b is applied in between to wipe the packs. Without b, the
// values found after a is applied could simply be the ones never changed.
TEST_F(QCPackManagerTest, SaveThenApplyKeepsTheProgressAndTheBestTime) {
    Load();
    QCLevel& first = *Pack("pack1").levels.LevelAt(0);
    first.properties.SetBool("is_open", true);
    first.properties.Find("stars")->SetUInt(3);
    first.properties.Find("score")->SetUInt(1250);
    first.properties.SetFloat("time", 41.5f);
    Pack("pack2").properties.SetBool("is_lock", false);
    QCPlayer a;
    manager.SavePlayerProgress(&a);
    manager.SavePlayerProgress(nullptr);
    EXPECT_EQ(a.levels.size(), 8u);  // every level of both groups; pack2's item without a file is "empty"
    EXPECT_EQ(a.packs.size(), 3u);

    QCPlayer b;
    // This entry exists but is empty, so each missing value falls back: stars to 0 and time to
    // 9999. b has no entry for pack2, whose lock returns to "1" although it was set to false
    // above.
    b.SetLevelProperties("pack1.01", QCPropertyMap());
    manager.ApplyPlayerProgress(&b);
    EXPECT_EQ(first.properties.GetString("stars"), "0");
    EXPECT_EQ(first.properties.GetString("time"), "9999") << "a best time is the player's own";
    EXPECT_EQ(Pack("pack2").properties.GetString("is_lock"), "1");

    manager.ApplyPlayerProgress(&a);
    EXPECT_EQ(first.properties.GetString("is_open"), "1");
    EXPECT_EQ(first.properties.GetString("stars"), "3");
    EXPECT_EQ(first.properties.GetString("score"), "1250");
    EXPECT_EQ(first.properties.GetString("time"), "41.5");
    EXPECT_EQ(Pack("pack2").properties.GetString("is_lock"), "0");
    EXPECT_EQ(Pack("pack1").properties.GetString("is_open"), "1");
    EXPECT_EQ(Pack("pack2").properties.GetString("is_open"), "0");

    // The lock is the saved text; its numbers are read from it.
    QCPlayer c;
    QCPropertyMap lock;
    lock.SetString("is_lock", "true");
    c.SetPackProperties("pack1", lock);
    manager.ApplyPlayerProgress(&c);
    EXPECT_EQ(Pack("pack1").properties.GetString("is_lock"), "true");
    // "true" is kept as text but reads as 0 when taken as a number; a lock saved through SetBool
    // is written as "0" or "1".
    EXPECT_EQ(Pack("pack1").properties.GetInt("is_lock"), 0);
}

// A stored best time comes back as the level's "time"; one that is missing or cannot be a time
// leaves the level unsolved (9999), and the next save writes what was applied.
TEST_F(QCPackManagerTest, TheStoredBestTimeIsApplied) {
    Load();
    QCLevel& first = *Pack("pack1").levels.LevelAt(0);
    // The first text is what the player has stored, the second what the level must show. A null
    // pointer means no "time" property at all, as opposed to an empty one. Zero is still a time;
    // -2 is not.
    const std::vector<std::pair<const char*, const char*>> rows = {
        {"3.255", "3.255"}, {"41", "41"}, {"0", "0"}, {"", "9999"}, {"soon", "9999"}, {"-2", "9999"}, {nullptr, "9999"}};
    for (const auto& [stored, applied] : rows) {
        first.properties.SetFloat("time", 1.5f);  // what another player left
        QCPropertyMap level;
        level.SetBool("is_open", true);
        if (stored) level.SetString("time", stored);
        QCPlayer player;
        player.SetLevelProperties("pack1.01", level);
        manager.ApplyPlayerProgress(&player);
        EXPECT_EQ(first.properties.GetString("time"), applied) << (stored ? stored : "no time");
        // Saving into the same player replaces the stored text: after "soon" was applied as 9999,
        // the player holds "9999" too.
        manager.SavePlayerProgress(&player);
        EXPECT_EQ(player.FindLevelProperties("pack1.01")->GetString("time"), applied) << (stored ? stored : "no time");
    }
}

// The part before the dot picks the pack and the rest picks its level: "pack1.03" gives pack1 and
// the level at index 2. The tutorial group has one pack, so there is no next one, and GetNextPack
// then gives the default pack, not null.
TEST_F(QCPackManagerTest, SelectLevelAndNextPackStayInTheGroup) {
    Load();
    manager.SelectLevel("tutorial.01");
    ASSERT_EQ(manager.currentPack, &Pack("tutorial", 1));
    EXPECT_EQ(manager.currentPack->currentLevel, Pack("tutorial", 1).levels.LevelAt(0));
    EXPECT_FALSE(manager.HasNextPack());
    EXPECT_EQ(manager.GetNextPack(), &QCPack::Default());

    manager.SelectLevel("pack1.03");
    ASSERT_EQ(manager.currentPack, &Pack("pack1"));
    EXPECT_EQ(manager.currentPack->currentLevel, Pack("pack1").levels.LevelAt(2));
    EXPECT_TRUE(manager.HasNextPack());
    EXPECT_EQ(manager.GetNextPack(), &Pack("pack2"));

    manager.SelectLevel("pack2.zz");  // a known pack without such a level: the default level
    EXPECT_EQ(manager.currentPack, &Pack("pack2"));
    EXPECT_EQ(manager.currentPack->currentLevel, &QCLevel::Default());
    EXPECT_FALSE(manager.HasNextPack());

    // A name whose pack is not found changes nothing, so pack2 from the selection above stays
    // current.
    for (const char* unknown : {"nowhere.01", "", "Pack3.01"}) {
        manager.SelectLevel(unknown);
        EXPECT_EQ(manager.currentPack, &Pack("pack2")) << unknown;
    }
}

using QCPackManagerDeathTest = QCPackManagerTest;

// EXPECT_EXIT runs its statement in a child process, so the manager in this process stays unloaded
// and can be used for the second case.
TEST_F(QCPackManagerDeathTest, MissingPackFileOrPagesEndTheProcess) {
    // Forked where it stands, so that the child uses (and the parent removes) this test's folder.
    GTEST_FLAG_SET(death_test_style, "fast");
    std::filesystem::remove(folder.resources / "pack2" / "main" / "pack.xml");
    EXPECT_EXIT(manager.LoadPacks(&folder.table, "pack.xml"), ::testing::ExitedWithCode(255), "pack2/main pack.xml");
    // The pack.xml of pack2 is still missing, yet the message must now name pack1: it is read
    // first, and the first missing file ends the process.
    std::filesystem::remove(folder.resources / "pack1" / "main" / "pages.xml");
    EXPECT_EXIT(manager.LoadPacks(&folder.table, "pack.xml"), ::testing::ExitedWithCode(255), "pack1/main pages.xml");
}
}  // namespace
