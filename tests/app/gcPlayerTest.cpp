/*
 * Checks the game's player profile: its counters with their maxima, its hearts with their timed
 * refill, and its XML and binary forms. The fixture sets a player with five hearts and a 100 s
 * period on a manual clock, and the tests move that clock to times relative to T. The heart tests
 * compare one line of text holding the whole heart state, so a change in count, flag, countdown or
 * start times shows up together. The storage tests write a player, read it into a new one, and
 * carry on from there to see that the state still works.
 */
#include "game/app/gcPlayer.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/services/QCPlayerManager.h"
#include "engine/services/QORXmlFile.h"
#include "tests/support/QCManualClock.h"

namespace {
namespace fs = std::filesystem;

// Given to the player manager's Load, so that the profiles it creates are gcPlayers; the casts
// after loading depend on that.
std::unique_ptr<QCPlayer> MakePlayer() { return std::make_unique<gcPlayer>(); }

// Formats a whole document around the player element, declaration included, so that results can be
// compared as exact text.
std::string Saved(const gcPlayer& player) {
    pugi::xml_document document;
    player.SaveXml(document.append_child("player"));
    return QOR::FormatXmlDocument(document);
}

std::string ReadFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

// Writes the start times relative to base: a start 100 s after it becomes "T+100", and one 10 s
// before it "T-10", where the minus comes from the number itself. No start times give "[]".
std::string Starts(const gcHealth& hearts, int64_t base) {
    std::string text;
    for (int64_t start : hearts.startTimes) text += (text.empty() ? "" : ",") + std::string("T") + (start >= base ? "+" : "") + std::to_string(start - base);
    return "[" + text + "]";
}

// The listener's untyped pointer must be a vector of strings, as the test that installs it passes.
void RecordKey(void* journal, const std::string& key, QCProperty*) {
    static_cast<std::vector<std::string>*>(journal)->push_back(key);
}

class gcPlayerTest : public ::testing::Test {
protected:
    // Declared before the player, so the manual clock is there before the player is built and
    // outlives it.
    QCManualClock clock;
    const int64_t T = QCManualClock::kStartSeconds;
    gcPlayer player;

    void SetUp() override {
        player.name = u"Ann";
        // The number of "life" items is the ceiling for the hearts. The hearts start full at 5, so
        // no refill is pending until one is lost.
        player.SetItemCount("life", 5);
        player.hearts.count = 5;
        player.hearts.refillPeriod = 100;
    }
    // "count refilling countdown [start times]" with the times relative to T.
    std::string Hearts() const {
        const gcHealth& h = player.hearts;
        std::ostringstream text;
        text << h.count << " " << int(h.refilling) << " " << h.countdown << " " << Starts(h, T);
        return text.str();
    }
};

TEST_F(gcPlayerTest, ANewPlayerHasItsStatisticsAndNoHearts) {
    const gcPlayer fresh;
    EXPECT_EQ(fresh.statistics.GetEntries().size(), 10u);
    EXPECT_EQ(fresh.statistics.GetString("money"), "0");
    EXPECT_EQ(fresh.statistics.GetString("fail_level_in_row_max"), "0");
    // A best time counts downwards, so it starts high and a first real time can beat it; the other
    // records start at 0.
    EXPECT_FLOAT_EQ(fresh.statistics.GetFloat("level_time_min"), 9999.0f);
    EXPECT_EQ(fresh.hearts.count, 0);
    EXPECT_EQ(fresh.hearts.refillPeriod, 0);
    // The hearts point back to the player that holds them.
    EXPECT_EQ(fresh.hearts.owner, &fresh);
    EXPECT_FALSE(fresh.inappBought);
}

// Walks one player through a table of operations, each starting from the values the previous one
// left: money goes 10, 40, 0, 5 while its maximum goes from 25 to 40 and stays there.
TEST_F(gcPlayerTest, StatisticsKeepTheirMaximum) {
    std::vector<std::string> changed;
    player.statistics.SetListener({&changed, RecordKey});
    struct Step {
        const char* what;
        // A pointer to a member function, so adding and subtracting can share one table and one
        // loop.
        void (gcPlayer::*operation)(std::string_view, int32_t);
        const char* key;
        int32_t amount;
        int32_t value;
        int32_t maximum;  // of key + "_max"; -1 for none
    };
    player.statistics.SetInt("money", 10);
    player.statistics.SetInt("money_max", 25);
    // Set directly, 5 does not lift the maximum of 3. That lets the reset below show that it sets
    // the counter to 0 and neither raises nor clears the maximum.
    player.statistics.SetInt("without_error_in_row", 5);
    player.statistics.SetInt("without_error_in_row_max", 3);
    const std::vector<Step> steps = {
        {"add 30 to 10", &gcPlayer::AddStatistic, "money", 30, 40, 40},
        {"subtract 40", &gcPlayer::SubtractStatistic, "money", 40, 0, 40},
        {"add 5 below the maximum", &gcPlayer::AddStatistic, "money", 5, 5, 40},
        {"no companion", &gcPlayer::AddStatistic, "hint_use", 2, 2, -1},
        {"add to a run", &gcPlayer::AddStatistic, "without_hint_in_row", 1, 1, 1},
    };
    for (const Step& step : steps) {
        (player.*step.operation)(step.key, step.amount);
        EXPECT_EQ(player.statistics.GetInt(step.key), step.value) << step.what;
        // A key without a "_max" companion must not gain one, which the -1 in the table stands
        // for.
        const QCProperty* maximum = player.statistics.Find(std::string(step.key) + "_max");
        EXPECT_EQ(maximum ? maximum->intValue : -1, step.maximum) << step.what;
    }
    player.ResetStatistic("without_error_in_row");
    EXPECT_EQ(player.statistics.GetInt("without_error_in_row"), 0);
    EXPECT_EQ(player.statistics.GetInt("without_error_in_row_max"), 3);
    EXPECT_EQ(player.statistics.GetString("money"), "5");  // integers are saved as integers

    // Setting the value directly leaves money_max at 40. Adding 1 then wraps to the lowest
    // integer, which is below 40, so the maximum stays as well.
    player.statistics.SetInt("money", std::numeric_limits<int32_t>::max());
    player.AddStatistic("money", 1);
    EXPECT_EQ(player.statistics.GetInt("money"), std::numeric_limits<int32_t>::min());
    EXPECT_EQ(player.statistics.GetInt("money_max"), 40);  // a wrapped counter is no new best

    ::testing::internal::CaptureStderr();
    player.AddStatistic("nothing", 1);
    // An unknown key is reported on the error stream by name and is not created.
    EXPECT_NE(::testing::internal::GetCapturedStderr().find("nothing"), std::string::npos);
    EXPECT_EQ(player.statistics.Find("nothing"), nullptr);
    EXPECT_EQ(changed.front(), "money");
    EXPECT_EQ(changed[1], "money_max");
}

// A loss appends a start time: now if none is pending, otherwise the last one plus the period.
// Losses at T and T+10 therefore give T and T+100. The countdown runs to the first start plus the
// period, so at T+10 it is 100 - 10 = 90, and at T+100 both hearts return together.
TEST_F(gcPlayerTest, HeartsComeBackTogetherOnePeriodAfterTheFirstLoss) {
    struct Step {
        int64_t at;  // seconds after T
        const char* action;
        // What the call should return. Update answers true while a refill is still pending and
        // false once the hearts are full; losing or adding answers whether a heart was taken or
        // given.
        bool answer;
        const char* hearts;
    };
    const std::vector<Step> steps = {
        {0, "lose", true, "4 1 100 [T+0]"},
        {10, "lose", true, "3 1 90 [T+0,T+100]"},
        {60, "update", true, "3 1 40 [T+0,T+100]"},
        {100, "update", false, "5 0 0 []"},
        {100, "add", false, "5 0 0 []"},
        // Three losses across a second period: the chain starts at the first of them.
        {150, "lose", true, "4 1 100 [T+150]"},
        {200, "lose", true, "3 1 50 [T+150,T+250]"},
        {240, "lose", true, "2 1 10 [T+150,T+250,T+350]"},
        {249, "update", true, "2 1 1 [T+150,T+250,T+350]"},
        {250, "update", false, "5 0 0 []"},
        // A bought heart takes the newest pending refill.
        {300, "lose", true, "4 1 100 [T+300]"},
        {301, "lose", true, "3 1 99 [T+300,T+400]"},
        {302, "add", true, "4 1 98 [T+300]"},
        {399, "update", true, "4 1 1 [T+300]"},
        // Every heart lost: no more to take.
        {400, "update", false, "5 0 0 []"},
        {400, "lose", true, "4 1 100 [T+400]"},
        {400, "lose", true, "3 1 100 [T+400,T+500]"},
        {400, "lose", true, "2 1 100 [T+400,T+500,T+600]"},
        {400, "lose", true, "1 1 100 [T+400,T+500,T+600,T+700]"},
        {400, "lose", true, "0 1 100 [T+400,T+500,T+600,T+700,T+800]"},
        {400, "lose", false, "0 1 100 [T+400,T+500,T+600,T+700,T+800]"},
        // Back after three periods away.
        {700, "update", false, "5 0 0 []"},
    };
    for (const Step& step : steps) {
        // Each row's time is counted from T, not from the row before. Rows may share a time, as
        // the five losses at T+400 do, and the state carries over from row to row.
        clock.SetSeconds(T + step.at);
        // Made a string so that the comparisons below compare text and not pointers.
        const std::string action = step.action;
        const bool answer = action == "lose" ? player.hearts.LoseHeart()
                            : action == "add" ? player.hearts.AddHeart()
                                              : player.hearts.Update();
        EXPECT_EQ(answer, step.answer) << step.action << " at T+" << step.at;
        EXPECT_EQ(Hearts(), step.hearts) << step.action << " at T+" << step.at;
    }
}

TEST_F(gcPlayerTest, HeartsEdgeCases) {
    player.hearts.refillPeriod = 0;
    // The loss is still accepted, but with a period of 0 the refill is due at once, so the count
    // is back at 5 with nothing pending.
    EXPECT_TRUE(player.hearts.LoseHeart());
    EXPECT_EQ(Hearts(), "5 0 0 []");  // no period: back at once
    // Raises the ceiling above the five hearts, so one can be added with no refill pending; the
    // result is 6 and no countdown starts.
    player.SetItemCount("life", 7);
    EXPECT_TRUE(player.hearts.AddHeart());
    EXPECT_EQ(Hearts(), "6 0 0 []");
    player.hearts.count = -2;  // only a damaged file says so
    // A count below zero is refused like an empty one and is left as it was, not corrected to 0.
    EXPECT_FALSE(player.hearts.LoseHeart());
    EXPECT_EQ(player.hearts.count, -2);
    // Periods and times from a file may be anything: no overflow.
    player.hearts.count = 1;
    player.hearts.refillPeriod = std::numeric_limits<int64_t>::max();
    player.hearts.startTimes = {T};
    // T plus the largest period does not fit in 64 bits. The sum has to stay at the top of the
    // range and the refill stay pending; wrapped around, it would lie in the past and return the
    // heart at once.
    EXPECT_TRUE(player.hearts.Update());
    EXPECT_TRUE(player.hearts.LoseHeart());
    // The next start is the last one plus the period, and it too stops at the largest value.
    EXPECT_EQ(player.hearts.startTimes.back(), std::numeric_limits<int64_t>::max());
    player.hearts.refillPeriod = std::numeric_limits<int64_t>::min();
    // The same at the other end: -10 plus the lowest value must not wrap into the far future, so
    // this refill counts as long over.
    player.hearts.startTimes = {-10};
    player.hearts.count = 1;
    EXPECT_TRUE(player.hearts.Update());  // without pending refills the flag stays as it was
    // One pending refill gives back one heart, from 1 to 2, although the ceiling of 7 would allow
    // more.
    EXPECT_EQ(player.hearts.count, 2);
    EXPECT_TRUE(player.hearts.startTimes.empty());
}

TEST_F(gcPlayerTest, CopiesTakeTheHeartsAsTheirOwn) {
    player.inappBought = true;
    player.AddStatistic("money", 12);
    clock.SetSeconds(T);
    player.hearts.LoseHeart();
    const gcPlayer copy(player);
    // A pointer copied as it stands would still name the source player, and would dangle once that
    // player is gone.
    EXPECT_EQ(copy.hearts.owner, &copy);
    // Comparing the saved text covers the flag, the statistics and the hearts at once.
    EXPECT_EQ(Saved(copy), Saved(player));
}

TEST_F(gcPlayerTest, SavesItsAdditionsInTheExactForm) {
    clock.SetSeconds(T);
    player.hearts.refillPeriod = 1800;
    player.hearts.LoseHeart();
    clock.SetSeconds(T + 5);
    // Lost at T+5, but its saved start is 1700001800, the first start plus the period of 1800,
    // because the refills form a chain.
    player.hearts.LoseHeart();
    // Set by hand to a value with a fraction, to show that the fraction is kept in the file.
    player.hearts.countdown = 1795.25;
    player.soundVolume = 0.8f;
    player.musicVolume = 0.5f;
    EXPECT_EQ(Saved(player),
              "\xEF\xBB\xBF<?xml version=\"1.0\"?>\n"
              "<player name=\"Ann\" sound_volume=\"0.8\" music_volume=\"0.5\" passed_tutorial=\"false\" game_cursor=\"true\" inapp_bought=\"false\">\n"
              "\t<playeritems>\n"
              "\t\t<item name=\"life\" count=\"5\" />\n"
              "\t</playeritems>\n"
              "\t<health increment=\"true\" count=\"3\" countdown=\"1795.25\" time_refill_heart=\"1800\">\n"
              "\t\t<lost_name value=\"1700000000\" />\n"
              "\t\t<lost_name value=\"1700001800\" />\n"
              "\t</health>\n"
              "\t<statistic>\n"
              "\t\t<param key=\"fail_level_in_row\" value=\"0\" />\n"
              "\t\t<param key=\"fail_level_in_row_max\" value=\"0\" />\n"
              "\t\t<param key=\"hint_use\" value=\"0\" />\n"
              "\t\t<param key=\"level_time_min\" value=\"9999\" />\n"
              "\t\t<param key=\"money\" value=\"0\" />\n"
              "\t\t<param key=\"money_max\" value=\"0\" />\n"
              "\t\t<param key=\"without_error_in_row\" value=\"0\" />\n"
              "\t\t<param key=\"without_error_in_row_max\" value=\"0\" />\n"
              "\t\t<param key=\"without_hint_in_row\" value=\"0\" />\n"
              "\t\t<param key=\"without_hint_in_row_max\" value=\"0\" />\n"
              "\t</statistic>\n"
              "</player>\n");
}

TEST_F(gcPlayerTest, ReadsTheHealthElementAsTheRulesSay) {
    pugi::xml_document document;
    ASSERT_TRUE(document.load_string(R"(<list>
        <player name="A" inapp_bought="yes"><statistic><param key="money" value="70"/></statistic></player>
        <player name="B"><health increment="1" count="2" countdown="0.1" time_refill_heart="1e3">
            <lost_name value="-5"/><other value="4294967295"/><lost_name/></health></player>
        <player name="C"><health/></player></list>)"));
    gcPlayer a, b, c;
    a.LoadXml(document.first_child().child("player"));
    EXPECT_TRUE(a.inappBought);
    EXPECT_EQ(a.hearts.count, 0);  // no "health": no hearts and no period
    // The period is 0 as in a new player; the caller has to supply one before refills take time.
    EXPECT_EQ(a.hearts.refillPeriod, 0);
    EXPECT_EQ(a.statistics.GetInt("money"), 70);
    // The file has no such entry; reading sets the keys it finds and leaves the others. It does
    // not raise the maximum to the 70 read for money either.
    EXPECT_EQ(a.statistics.GetInt("money_max"), 0);  // kept from the new player's statistics
    b.hearts.startTimes = {9};                        // start times are not emptied first
    b.LoadXml(document.first_child().child("player").next_sibling());
    EXPECT_EQ(b.hearts.refilling, 1);
    EXPECT_EQ(b.hearts.count, 2);
    // The nearest float to 0.1 differs from the nearest double, so a comparison with a plain 0.1
    // would fail.
    EXPECT_EQ(b.hearts.countdown, static_cast<double>(0.1f));  // read in single precision
    EXPECT_EQ(b.hearts.refillPeriod, 1000);
    // The three new times follow the 9 that was there. The child's element name does not matter,
    // as "other" is read too. 4294967295 is held at the largest 32-bit integer, and a missing
    // value reads as 0.
    EXPECT_EQ(b.hearts.startTimes, (std::deque<int64_t>{9, -5, 2147483647, 0}));
    // Shows that an empty "health" element overwrites the count: the 4 becomes 0.
    c.hearts.count = 4;
    c.LoadXml(document.first_child().last_child());
    EXPECT_EQ(c.hearts.count, 0);
    EXPECT_EQ(c.hearts.refilling, 0);
}

TEST_F(gcPlayerTest, StoredTimesKeepTheirLow32Bits) {
    // Past 2038-01-19 03:14:07 UTC a time no longer fits: it is saved wrapped, and read back it
    // lies before 1970, so its refill is long over.
    const int64_t after2038 = int64_t(1) << 31;
    // Gives 2147483653. Less 2 to the power 32, that is -2147483643, the number expected in the
    // file.
    clock.SetSeconds(after2038 + 5);
    // The low 32 bits of this period are 60, so the saved file says 60.
    player.hearts.refillPeriod = (int64_t(1) << 32) + 60;
    player.hearts.LoseHeart();
    const std::string saved = Saved(player);
    EXPECT_NE(saved.find("time_refill_heart=\"60\""), std::string::npos);
    EXPECT_NE(saved.find("<lost_name value=\"-2147483643\" />"), std::string::npos);
    pugi::xml_document document;
    ASSERT_TRUE(document.load_string(saved.c_str()));
    gcPlayer read;
    read.SetItemCount("life", 5);
    read.LoadXml(document.document_element());
    EXPECT_EQ(read.hearts.startTimes.front(), -2147483643);
    // The start lies far in the past, so even with 60 s added the refill is due, and the one lost
    // heart comes back.
    EXPECT_FALSE(read.hearts.Update());
    EXPECT_EQ(read.hearts.count, 5);
}

// Saves through the player manager, loads into another manager and lets time go on. The first
// manager is gone before the load, so whatever the second one knows comes from the file.
TEST_F(gcPlayerTest, AProfileSavedMidCountdownRestoresIt) {
    char name[] = "/tmp/qor-gcplayer-XXXXXX";
    ASSERT_TRUE(::mkdtemp(name));
    const std::string folder = std::string(name) + "/";
    {
        QCPlayerManager manager;
        auto* saved = static_cast<gcPlayer*>(manager.AddPlayer(std::make_unique<gcPlayer>(player)));
        clock.SetSeconds(T);
        saved->hearts.LoseHeart();
        clock.SetSeconds(T + 10);
        saved->hearts.LoseHeart();
        saved->AddStatistic("money", 1000000);
        saved->inappBought = true;
        clock.SetSeconds(T + 30);
        // Brings the countdown up to date before saving: 30 s after the first loss, 100 - 30 = 70
        // are left.
        saved->hearts.Update();
        EXPECT_DOUBLE_EQ(saved->hearts.countdown, 70.0);
        manager.SelectPlayer(u"Ann");
        ASSERT_TRUE(manager.Save(folder));
    }
    const std::string first = ReadFile(folder + "players.xml");
    QCPlayerManager manager;
    std::u16string current;
    ASSERT_TRUE(manager.Load(folder, MakePlayer, current));
    // Valid because MakePlayer creates gcPlayers.
    auto* read = static_cast<gcPlayer*>(manager.players.at(0).get());
    EXPECT_EQ(read->hearts.count, 3);
    EXPECT_EQ(read->hearts.refilling, 1);
    EXPECT_DOUBLE_EQ(read->hearts.countdown, 70.0);
    EXPECT_EQ(read->statistics.GetInt("money_max"), 1000000);
    EXPECT_TRUE(read->inappBought);
    EXPECT_EQ(read->hearts.owner, read);
    // Byte for byte again.
    ASSERT_TRUE(manager.Save(folder + "again/"));
    EXPECT_EQ(ReadFile(folder + "again/players.xml"), first);
    // The countdown goes on from where it was.
    clock.SetSeconds(T + 60);
    EXPECT_TRUE(read->hearts.Update());
    // Worked out from the saved start T, not from the 70 that was read: at T+60 there are 40 s
    // left.
    EXPECT_DOUBLE_EQ(read->hearts.countdown, 40.0);
    clock.SetSeconds(T + 100);
    EXPECT_FALSE(read->hearts.Update());
    // Both hearts return at T+100, although the second start is T+100 itself.
    EXPECT_EQ(read->hearts.count, 5);
    fs::remove_all(name);
}

TEST_F(gcPlayerTest, BinaryFormAddsTheFlagAndTheHearts) {
    clock.SetSeconds(T);
    player.inappBought = true;
    player.hearts.LoseHeart();
    player.hearts.LoseHeart();
    player.AddStatistic("money", 3);
    std::ostringstream out;
    player.WriteBinary(out);
    const std::string bytes = out.str();
    // After the engine's part: flag, refilling, count, countdown, period, two start times.
    const std::string engine = bytes.substr(0, 4 + 3 + 4 + 4 + 1 + 1 + 4 + 4 + 4 + 4);
    // The hearts and the flag add 42 bytes: six of fixed fields before the countdown, 8 each for
    // countdown and period, 4 for the number of start times and 8 for each of the two.
    EXPECT_EQ(bytes.size(), engine.size() + 1 + 1 + 4 + 8 + 8 + 4 + 2 * 8);
    // The bought flag, the refilling flag, then the count 3 as four bytes with the lowest first.
    // The explicit length is needed, since the text would otherwise end at the first zero byte.
    EXPECT_EQ(bytes.substr(engine.size(), 6), std::string("\x01\x01\x03\x00\x00\x00", 6));

    std::istringstream in(bytes);
    gcPlayer read;
    ASSERT_TRUE(read.ReadBinary(in));
    EXPECT_TRUE(read.inappBought);
    EXPECT_EQ(read.hearts.count, 3);
    EXPECT_EQ(read.hearts.refilling, 1);
    EXPECT_EQ(read.hearts.refillPeriod, 100);
    EXPECT_DOUBLE_EQ(read.hearts.countdown, 100.0);
    EXPECT_EQ(read.hearts.startTimes, player.hearts.startTimes);
    // The player written had 3; the one read keeps a new player's 0.
    EXPECT_EQ(read.statistics.GetInt("money"), 0);  // the statistics are not in the binary form

    // Cuts the data after the engine's part at each possible length, from none of the added bytes
    // to one byte short. Each cut must be refused, wherever in a field it falls.
    for (size_t length = engine.size(); length < bytes.size(); ++length) {
        std::istringstream cut(bytes.substr(0, length));
        gcPlayer partial;
        EXPECT_FALSE(partial.ReadBinary(cut)) << length;
    }
    // A count of start times larger than the stream.
    std::string lying = bytes.substr(0, bytes.size() - 2 * 8 - 4) + std::string("\xFF\xFF\xFF\x7F", 4) + bytes.substr(bytes.size() - 16);
    // The stream announces 2147483647 start times but holds 16 bytes of them. Reading has to fail.
    std::istringstream lie(lying);
    gcPlayer liar;
    EXPECT_FALSE(liar.ReadBinary(lie));
    // The two times that could be read are not kept either.
    EXPECT_TRUE(liar.hearts.startTimes.empty());
}
}  // namespace
