/*
 * Checks how leaderboard names are mapped to ids: the fixture writes an XML file into a resource
 * folder and mounts it, Load reads it, and GetId answers by name. A file that is missing or does
 * not parse ends the process, which is tested in a child.
 */
#include "engine/services/QCLeaderboardMap.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/QORResult.h"
#include "tests/support/QORResourceTestSupport.h"

namespace {
class QCLeaderboardMapTest : public QCResourceTest {
protected:
    QCLeaderboardMap map;

    void SetUp() override {
        // The base comes first, as the resource folder written to below is its work.
        QCResourceTest::SetUp();
        WriteBytes(resources / "other" / "leaderboards.xml", TextBytes(R"(<leaderboards>
            <board name="Score" leaderboard_id="score.first"/>
            <!-- a note -->
            <board name="Stars"/>
            <board leaderboard_id="nameless"/>
            <board name="Score" leaderboard_id="score.second"/>
            <entry name="Stars" leaderboard_id="stars.board"/>
            <board name="Empty" leaderboard_id=""/>
        </leaderboards>)"));
        ASSERT_EQ(QOR::MountRepository("other"), QOR::kSuccess);
    }
};

TEST_F(QCLeaderboardMapTest, EntriesNeedBothAttributesAndTheFirstOfANameStays) {
    map.Load("other leaderboards.xml");
    struct Row {
        const char* name;
        const char* id;
    };
    // Stars takes its id from the later entry, because the board without an id was skipped and did
    // not claim the name. An unknown name gives the same empty text as Empty, so the size below
    // tells how many were stored.
    const Row rows[] = {{"Score", "score.first"}, {"Stars", "stars.board"}, {"Empty", ""},
                        {"score", ""},            {"Coins", ""},            {"", ""}};
    for (const Row& row : rows) EXPECT_EQ(map.GetId(row.name), row.id) << row.name;
    EXPECT_EQ(map.ids.size(), 3u);
}

using QCLeaderboardMapDeathTest = QCLeaderboardMapTest;

TEST_F(QCLeaderboardMapDeathTest, AMissingOrBrokenFileEndsTheProcess) {
    // Forked where it stands, so that the child uses (and the parent removes) this test's folder.
    GTEST_FLAG_SET(death_test_style, "fast");
    EXPECT_EXIT(map.Load("other boards.xml"), ::testing::ExitedWithCode(255), "other boards.xml");
    WriteBytes(resources / "other" / "broken.xml", TextBytes("<leaderboards><board name=\"Score\""));
    // Mounted again because broken.xml was written after the first mount.
    ASSERT_EQ(QOR::MountRepository("other"), QOR::kSuccess);
    EXPECT_EXIT(map.Load("other broken.xml"), ::testing::ExitedWithCode(255), "other broken.xml");
}
}  // namespace
