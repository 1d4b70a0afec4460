/*
 * Loads a copy of the pack fixtures through the pack manager and checks the result by asking a
 * table of questions in order. An answer is rendered as one string, so several facts are compared
 * in one go and a null shows up as text. The lambdas share the test's manager and one player, and
 * some of them set stars or open packs, so later rows build on the state that earlier ones left. A
 * second test needs neither files nor manager and pins down what an empty pack and the default
 * level answer.
 */
#include "engine/services/QCPack.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/gui/QCGuiContainer.h"
#include "engine/gui/QC_GUI_WLABEL.h"
#include "engine/core/QORString.h"
#include "engine/services/QCLevel.h"
#include "engine/services/QCPackManager.h"
#include "engine/services/QCPlayer.h"
#include "tests/services/QCPackTestFolder.h"

namespace {
std::string Text(const QCProperty* property) { return property ? property->text : "<none>"; }
std::string Text(const QCPagesItem* item, const char* key) { return item ? Text(item->GetPropertyConst(key)) : "<no level>"; }
// Spells out a returned bool, while bool properties read "1" or "0". In "false00" the first part
// is therefore what TryUnlock returned and the two digits are properties.
std::string Yes(bool value) { return value ? "true" : "false"; }
// The cast yields null both when no element has the id and when the element is of another type, so
// both cases end as "<no label>".
std::string LabelText(const QCPagesItem* item, int32_t id) {
    auto* label = item && item->gui ? dynamic_cast<QC_GUI_WLABEL*>(item->gui->root->FindById(id)) : nullptr;
    return label ? QOR::Utf16ToUtf8(label->text) : "<no label>";
}

// One question with its answer; the lambda captures the test's locals by reference, so a row must
// not outlive the test body.
struct Row {
    const char* what;
    std::function<std::string()> ask;  // may change the packs: the rows run in order
    std::string expected;
};

class QCPackTest : public ::testing::Test {
protected:
    // Declared before the manager because members are built in order and destroyed in reverse: the
    // current folder and the global repository are in place before the manager exists and stay
    // until it is gone.
    QCPackTestFolder folder;
    QCPackManager manager;

    // A fatal failure here keeps the test body from running, where the rows would dereference
    // levels that were not loaded.
    void SetUp() override { ASSERT_TRUE(manager.LoadPacks(&folder.table, "pack.xml")); }
    // Looks among the ordinary packs (group 0) first and then among the tutorials (group 1), so
    // rows need not know the group. An unknown name gives the shared default pack and not a null.
    QCPack& Pack(const char* name) {
        QCPack* pack = manager.FindPack(name, 0);
        if (!pack) pack = manager.FindPack(name, 1);
        return pack ? *pack : QCPack::Default();
    }
    QCLevel* Level(const char* pack, size_t index) { return Pack(pack).levels.LevelAt(index); }
};

// The fixtures cover the uneven pairings of files and grid items. In pack2 the third item has no
// file, so it keeps the default name "empty", an empty path and number 0, yet still has its own
// gui_number 4 and tag "third". That default name is also why the key "empty.tag" finds it.
TEST_F(QCPackTest, QueriesAgainstTheFixtureTree) {
    // Filled by the row that saves progress and read back by the last row, after pack2 was
    // refreshed. The refresh resets the pack's own is_open and number but leaves its first level
    // open, hence "001".
    QCPlayer winner;
    // The wins give pack1 3, 2 and 1 stars. After two of them the total is 5 and the fraction 2/3,
    // printed as 0.666667; the tutorial's 3 stars are left out, or the total would be 8. pack2
    // asks for 6, so TryUnlock(5) changes nothing, and the third win makes 6, which opens the pack
    // and its first level but not its second: "true110". Moving or removing one of these rows
    // changes what the later ones see.
    const std::vector<Row> rows = {
        // What the folders give.
        {"ordinary packs", [&] { return Text(&manager.GetGroup(0)[0], "name") + "," + Text(&manager.GetGroup(0)[1], "name"); }, "pack1,pack2"},
        {"ordinary count", [&] { return std::to_string(manager.GetGroup(0).size()); }, "2"},
        {"tutorial packs", [&] { return std::to_string(manager.GetGroup(1).size()) + " " + Text(&manager.GetGroup(1)[0], "name"); }, "1 tutorial"},
        {"pack numbers", [&] { return Text(&Pack("pack1"), "number") + Text(&Pack("pack2"), "number") + Text(&Pack("tutorial"), "number"); }, "121"},
        {"no group 5", [&] { return std::to_string(manager.GetGroup(5).size()); }, "0"},
        {"levelsOpen", [&] { return std::to_string(Pack("pack1").levelsOpen) + std::to_string(Pack("tutorial").levelsOpen); }, "01"},
        // Files paired with grid items: pack1 has four files and three items, pack2 two and three.
        {"pack1 names", [&] { return Text(Level("pack1", 0), "name") + " " + Text(Level("pack1", 1), "name") + " " + Text(Level("pack1", 2), "name"); }, "pack1.01 pack1.02 pack1.03"},
        {"stem ends at the first full stop", [&] { return Text(Level("pack1", 2), "path"); }, "pack1 03.v2.xml"},
        {"extra files ignored", [&] { return std::to_string(Pack("pack1").levels.LevelCount()); }, "3"},
        {"pack2 level a", [&] { return Text(Level("pack2", 0), "name") + "|" + Text(Level("pack2", 0), "path") + "|" + Text(Level("pack2", 0), "number"); }, "pack2.a|pack2 a.lvl|1"},
        {"pack2 level b", [&] { return Text(Level("pack2", 1), "name") + "|" + Text(Level("pack2", 1), "path") + "|" + Text(Level("pack2", 1), "number"); }, "pack2.b|pack2 b.lvl|2"},
        {"item without a file", [&] { return Text(Level("pack2", 2), "name") + "|" + Text(Level("pack2", 2), "path") + "|" + Text(Level("pack2", 2), "number"); }, "empty||0"},
        {"defaults win over pages properties", [&] { return Text(Level("pack2", 2), "gui_number") + " " + Text(Level("pack2", 2), "tag"); }, "4 third"},
        {"new level time", [&] { return Text(Level("pack1", 0), "time") + " " + Text(Level("pack1", 0), "play_count"); }, "9999 0"},
        {"ordinary levels closed", [&] { return Text(Level("pack1", 0), "is_open") + Text(Level("pack2", 1), "is_open"); }, "00"},
        {"tutorial levels open", [&] { return Text(Level("tutorial", 0), "is_open") + Text(Level("tutorial", 1), "is_open"); }, "11"},
        {"level index", [&] { return std::to_string(Level("pack2", 2)->Index()) + " " + std::to_string(QCLevel::Default().Index()); }, "2 -1"},
        // The pack file.
        {"pack file properties", [&] { return Text(&Pack("pack2"), "is_lock") + " " + Text(&Pack("pack2"), "condition_to_pass") + " " + Text(&Pack("pack2"), "price") + " " + Text(&Pack("pack2"), "inapp"); }, "1 6 40 pack2"},
        {"pack defaults", [&] { return Text(&Pack("pack1"), "is_lock") + Text(&Pack("pack1"), "is_open") + "[" + Text(&Pack("pack1"), "inapp") + "]" + Text(&Pack("pack1"), "price"); }, "00[]0"},
        {"pack size", [&] { return std::to_string(Pack("pack1").width) + "x" + std::to_string(Pack("pack1").height); }, "220x160"},
        {"pack labels localised", [&] { return LabelText(&Pack("pack1"), 13); }, "Pack"},
        {"level labels not", [&] { return LabelText(Level("pack1", 0), 4); }, "LEVEL_TITLE"},
        // Resource names the levels and tutorials hand on.
        {"level file resolves", [&] { return Yes(QOR::GetXml(Level("pack1", 2)->properties.GetString("path")) != nullptr); }, "true"},
        {"pack image resolves", [&] { return Yes(folder.repository.Find(Pack("pack1").properties.GetString("background")) != nullptr); }, "true"},
        {"tutorial files", [&] { const auto& f = Level("tutorial", 0)->tutorialFiles; return f.size() == 2 ? f[0] + "|" + f[1] : "<" + std::to_string(f.size()) + ">"; }, "tutorial/tutorial/01 step1.xml|tutorial/tutorial/01 step2.xml"},
        {"tutorial folder mounted", [&] { return Level("tutorial", 0)->tutorialFolder + " " + Yes(QOR::GetXml("tutorial/tutorial/01 step2.xml") != nullptr); }, "tutorial/tutorial/01 true"},
        {"level without tutorial", [&] { return "[" + Level("tutorial", 1)->tutorialFolder + "]" + std::to_string(Level("tutorial", 1)->tutorialFiles.size()); }, "[]0"},
        // Lookups.
        {"GetProperty of the pack", [&] { return Text(Pack("pack2").GetProperty("is_lock")); }, "1"},
        {"GetProperty of a level", [&] { return Text(Pack("pack2").GetProperty("empty.tag")); }, "third"},
        {"a dotted level name reads the default level", [&] { return Text(Pack("pack2").GetProperty("pack2.a.stars")) + "|" + Text(Pack("pack2").GetProperty("pack2.stars.x")); }, "<none>|0"},
        {"unknown key", [&] { return Text(Pack("pack2").GetProperty("nothing")); }, "<none>"},
        {"FindLevel", [&] { return Yes(Pack("pack2").FindLevel("pack2.b") == Level("pack2", 1)) + " " + Yes(Pack("pack2").FindLevel("pack2.B") == &QCLevel::Default()); }, "true true"},
        {"first and next level", [&] { return Text(Pack("pack1").GetFirstLevel(), "name") + " " + Text(Pack("pack1").GetNextLevel(), "name"); }, "pack1.01 pack1.01"},
        {"next after 02", [&] { Pack("pack1").currentLevel = Level("pack1", 1); return Text(Pack("pack1").GetNextLevel(), "name"); }, "pack1.03"},
        {"no next after the last", [&] { Pack("pack1").currentLevel = Level("pack1", 2); return Text(Pack("pack1").GetNextLevel(), "name"); }, "<no level>"},
        {"fraction before wins", [&] { return std::to_string(Pack("pack1").GetCompletedFraction()); }, "0.000000"},
        // Wins: stars and the unlocking of pack2 by stars.
        {"win 01 with 3 stars", [&] { Level("pack1", 0)->properties.Find("stars")->SetUInt(3); Level("pack1", 1)->properties.SetBool("is_open", true); return Text(Level("pack1", 1), "is_open"); }, "1"},
        {"win 02 with 2 stars", [&] { Level("pack1", 1)->properties.Find("stars")->SetUInt(2); return std::to_string(Pack("pack1").GetTotalStars()) + " " + std::to_string(Pack("pack1").CountThreeStarLevels()); }, "5 1"},
        {"fraction", [&] { return std::to_string(Pack("pack1").GetCompletedFraction()); }, "0.666667"},
        {"manager totals", [&] { return std::to_string(manager.GetTotalStars()) + " " + std::to_string(manager.CountThreeStarLevels()); }, "5 1"},
        {"tutorial stars do not count", [&] { Level("tutorial", 0)->properties.Find("stars")->SetUInt(3); return std::to_string(manager.GetTotalStars()) + " " + std::to_string(manager.CountThreeStarLevels()); }, "5 1"},
        {"TryUnlock below", [&] { const bool opened = Pack("pack2").TryUnlock(5); return Yes(opened) + Text(&Pack("pack2"), "is_open") + Text(Level("pack2", 0), "is_open"); }, "false00"},
        {"win 03 with 1 star", [&] { Level("pack1", 2)->properties.Find("stars")->SetUInt(1); return std::to_string(manager.GetTotalStars()); }, "6"},
        {"TryUnlock at the threshold", [&] { const bool opened = Pack("pack2").TryUnlock(static_cast<uint32_t>(manager.GetTotalStars())); return Yes(opened) + Text(&Pack("pack2"), "is_open") + Text(Level("pack2", 0), "is_open") + Text(Level("pack2", 1), "is_open"); }, "true110"},
        {"TryUnlock keeps the lock", [&] { return Text(&Pack("pack2"), "is_lock"); }, "1"},
        {"progress saved", [&] { manager.SavePlayerProgress(&winner); const QCPropertyMap* l = winner.FindLevelProperties("pack1.01"); return l ? Text(l->Find("stars")) + Text(l->Find("is_open")) + Text(l->Find("score")) + "/" + Text(l->Find("time")) : "<none>"; }, "300/9999"},
        {"pack progress saved", [&] { const QCPropertyMap* p = winner.FindPackProperties("pack2"); return p ? Text(p->Find("is_lock")) + " " + std::to_string(p->GetEntries().size()) : "<none>"; }, "1 1"},
        {"refresh restores the pack file", [&] { Pack("pack2").Refresh(); return Text(&Pack("pack2"), "is_open") + Text(&Pack("pack2"), "number") + Text(Level("pack2", 0), "is_open"); }, "001"},
        {"progress after wins reapplied", [&] { manager.ApplyPlayerProgress(&winner); return Text(Level("pack1", 0), "stars") + Text(Level("pack1", 1), "stars") + Text(Level("pack1", 2), "stars") + " open " + Text(Level("pack1", 1), "is_open") + Text(Level("pack2", 0), "is_open") + " packs " + Text(&Pack("pack1"), "is_open") + Text(&Pack("pack2"), "is_open"); }, "321 open 11 packs 11"},
    };
    // A failed row does not stop the loop, so one early failure can bring others after it; start
    // with the first one reported.
    for (const Row& row : rows) EXPECT_EQ(row.ask(), row.expected) << row.what;
}

TEST(QCPackDefaults, EmptyPackAndDefaultLevel) {
    QCPack pack;
    EXPECT_EQ(pack.Name(), "empty");
    // Without levels the first and the next level are null, whereas FindLevel below answers an
    // unknown name with the address of the shared default level. Callers have to test for the two
    // differently.
    EXPECT_EQ(pack.GetFirstLevel(), nullptr);
    EXPECT_EQ(pack.GetNextLevel(), nullptr);
    // With no levels the fraction must be a plain 0 and not the result of dividing zero by zero.
    EXPECT_FLOAT_EQ(pack.GetCompletedFraction(), 0.0f);
    EXPECT_FALSE(pack.TryUnlock(100));  // no level to open: nothing changes
    EXPECT_EQ(pack.properties.GetInt("is_open"), 0);
    EXPECT_EQ(pack.FindLevel("x"), &QCLevel::Default());
    EXPECT_EQ(pack.GetProperty(""), nullptr);
    const QCLevel& level = QCLevel::Default();
    EXPECT_EQ(level.properties.GetString("name"), "empty");
    // The same value is read as a number and as text: the text has no decimals, and the table
    // expects that "9999" from a level not yet played.
    EXPECT_FLOAT_EQ(level.properties.GetFloat("time"), 9999.0f);
    EXPECT_EQ(level.properties.GetString("time"), "9999");
}
}  // namespace
