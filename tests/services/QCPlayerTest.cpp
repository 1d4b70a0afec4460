/*
 * Checks one player profile in its two stored forms, the XML element and the binary record.
 * Expected texts and bytes are written out in full, so a change of layout shows even where writing
 * and reading still agree with each other. The binary tests go on to cut the record at every
 * length and to claim sizes that the stream does not hold, and the reader must then fail without
 * large allocations.
 */
#include "engine/services/QCPlayer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

#include "engine/services/QORXmlFile.h"
#include "tests/support/QCAllocationProbe.h"

namespace {
// Puts the player element into a document of its own and formats it as a file would be, byte order
// mark and declaration included.
std::string Saved(const QCPlayer& player) {
    pugi::xml_document document;
    player.SaveXml(document.append_child("player"));
    return QOR::FormatXmlDocument(document);
}

std::string Binary(const QCPlayer& player) {
    std::ostringstream out;
    player.WriteBinary(out);
    return out.str();
}

// A stream that cannot seek, so the reader cannot know how much it holds.
class OneWayBuffer : public std::streambuf {
public:
    // The get area covers the whole string and nothing refills it, so reading ends at the last
    // byte. The base class answers a seek with failure, which is what makes the stream one way.
    explicit OneWayBuffer(std::string bytes) : bytes_(std::move(bytes)) { setg(bytes_.data(), bytes_.data(), bytes_.data() + bytes_.size()); }

private:
    // Holds the bytes that the get area points into, so it has to live as long as the buffer.
    std::string bytes_;
};

// Lowest byte first whatever the machine: 1000 is 0x3E8 and becomes E8 03 00 00.
std::string U32(uint32_t value) {
    std::string bytes(4, '\0');
    for (int i = 0; i < 4; ++i) bytes[i] = static_cast<char>(value >> (8 * i));
    return bytes;
}

TEST(QCPlayer, ConstructionValues) {
    QCPlayer player;
    EXPECT_FLOAT_EQ(player.soundVolume, 50.0f);
    EXPECT_FLOAT_EQ(player.musicVolume, 50.0f);
    EXPECT_FALSE(player.passedTutorial);
    EXPECT_TRUE(player.gameCursor);
    EXPECT_EQ(player.GetItemCount("life"), 0);
    player.SetItemCount("life", 5);
    player.SetItemCount("life", 4);
    // Setting a count replaces the old one: 5 and then 4 gives 4, not 9.
    EXPECT_EQ(player.GetItemCount("life"), 4);
}

TEST(QCPlayer, SavesThePlayerElementInItsExactForm) {
    QCPlayer player;
    player.name = u"Ann & \"Bob\"";
    player.soundVolume = 0.8f;
    player.musicVolume = 1.0f;
    // An empty playeritems element is still written, while levels and packs are left out until
    // they have entries.
    EXPECT_EQ(Saved(player), "\xEF\xBB\xBF<?xml version=\"1.0\"?>\n"
                             "<player name=\"Ann &amp; &quot;Bob&quot;\" sound_volume=\"0.8\" music_volume=\"1\" "
                             "passed_tutorial=\"false\" game_cursor=\"true\">\n"
                             "\t<playeritems />\n"
                             "</player>\n");

    player.SetItemCount("life", 5);
    player.SetItemCount("error", -1);
    QCPropertyMap level;
    level.SetBool("is_open", true);
    level.SetFloat("time", 41.5f);
    // Added before pack1.01 but expected after it: the saved order goes by name, not by insertion.
    // A bool in a param is written as 1 or 0, while the player's own flags are written as true or
    // false.
    player.SetLevelProperties("pack1.02", level);
    player.SetLevelProperties("pack1.01", level);
    QCPropertyMap pack;
    pack.SetBool("is_lock", false);
    player.SetPackProperties("pack1", pack);
    player.passedTutorial = true;
    EXPECT_EQ(Saved(player), "\xEF\xBB\xBF<?xml version=\"1.0\"?>\n"
                             "<player name=\"Ann &amp; &quot;Bob&quot;\" sound_volume=\"0.8\" music_volume=\"1\" "
                             "passed_tutorial=\"true\" game_cursor=\"true\">\n"
                             "\t<playeritems>\n"
                             "\t\t<item name=\"error\" count=\"-1\" />\n"
                             "\t\t<item name=\"life\" count=\"5\" />\n"
                             "\t</playeritems>\n"
                             "\t<levels>\n"
                             "\t\t<level name=\"pack1.01\">\n"
                             "\t\t\t<param key=\"is_open\" value=\"1\" />\n"
                             "\t\t\t<param key=\"time\" value=\"41.5\" />\n"
                             "\t\t</level>\n"
                             "\t\t<level name=\"pack1.02\">\n"
                             "\t\t\t<param key=\"is_open\" value=\"1\" />\n"
                             "\t\t\t<param key=\"time\" value=\"41.5\" />\n"
                             "\t\t</level>\n"
                             "\t</levels>\n"
                             "\t<packs>\n"
                             "\t\t<pack name=\"pack1\">\n"
                             "\t\t\t<param key=\"is_lock\" value=\"0\" />\n"
                             "\t\t</pack>\n"
                             "\t</packs>\n"
                             "</player>\n");
}

// Loading over a used profile has two effects. Items and levels are merged into what is there, but
// volumes and flags are always set, so a missing attribute turns the volume 50 into 0 and the
// cursor flag from true to false.
TEST(QCPlayer, LoadingReadsIntoTheProfileAsItIs) {
    pugi::xml_document document;
    ASSERT_TRUE(document.load_string(R"(<player name="B"><playeritems><item name="life" count="2"/></playeritems>
        <levels><level name="pack1.01"><param key="stars" value="1"/></level></levels></player>)"));
    QCPlayer player;
    player.SetItemCount("error", 5);
    QCPropertyMap kept;
    kept.SetString("stars", "3");
    player.SetLevelProperties("pack1.01", kept);
    player.LoadXml(document.document_element());
    EXPECT_EQ(player.GetItemCount("error"), 5);  // nothing is cleared first
    EXPECT_EQ(player.GetItemCount("life"), 2);
    EXPECT_EQ(player.FindLevelProperties("pack1.01")->GetString("stars"), "3");  // the first entry stays
    EXPECT_FLOAT_EQ(player.soundVolume, 0.0f);
    EXPECT_FALSE(player.gameCursor);
}

TEST(QCPlayer, CopiesEverything) {
    QCPlayer player;
    player.name = u"Zoë";
    player.soundVolume = 0.3f;
    player.gameCursor = false;
    player.SetItemCount("life", 5);
    QCPropertyMap map;
    map.SetString("stars", "2");
    player.SetLevelProperties("pack1.01", map);
    player.SetPackProperties("pack1", map);
    const QCPlayer copy(player);
    // Compares the saved forms, which take in the name, volumes, flags, items, levels and packs at
    // once.
    EXPECT_EQ(Saved(copy), Saved(player));
}

TEST(QCPlayerBinary, LayoutAndRoundTripWithoutProgress) {
    QCPlayer player;
    player.name = u"Al";
    player.soundVolume = 0.5f;
    player.musicVolume = 1.0f;
    player.passedTutorial = true;
    player.gameCursor = false;
    player.SetItemCount("x", 7);
    // A length and the name, the two volumes as floats, two flag bytes, the item count, then name
    // length, name and count for an item. 0.5 is 0x3F000000 and 1.0 is 0x3F800000, both lowest
    // byte first. The length 10 is given because the literal contains zero bytes.
    const std::string expected = U32(2) + "Al" + std::string("\x00\x00\x00\x3F\x00\x00\x80\x3F\x01\x00", 10) + U32(1) +
                                 U32(1) + "x" + U32(7);
    EXPECT_EQ(Binary(player), expected);

    player.name = u"Zoë 日本";
    // A negative count shows that the sign survives the four-byte field.
    player.SetItemCount("life", -3);
    QCPropertyMap map;
    map.SetString("stars", "2");
    player.SetLevelProperties("pack1.01", map);
    std::istringstream in(Binary(player));
    QCPlayer read;
    EXPECT_TRUE(read.ReadBinary(in));
    EXPECT_EQ(read.name, u"Zoë 日本");
    EXPECT_FLOAT_EQ(read.soundVolume, 0.5f);
    EXPECT_FLOAT_EQ(read.musicVolume, 1.0f);
    EXPECT_TRUE(read.passedTutorial);
    EXPECT_FALSE(read.gameCursor);
    EXPECT_EQ(read.items, player.items);
    // The level set above is not part of the binary record, so it does not come back; progress is
    // kept in the XML form.
    EXPECT_TRUE(read.levels.empty());
    EXPECT_TRUE(read.packs.empty());
}

TEST(QCPlayerBinary, EveryTruncationFails) {
    QCPlayer player;
    player.name = u"Ann";
    player.SetItemCount("error", 5);
    player.SetItemCount("life", 5);
    const std::string bytes = Binary(player);
    // The record has 46 bytes: 7 for the name, 10 for volumes and flags, 4 for the item count, 13
    // for "error" and 12 for "life". Lengths 0 to 45 are tried, and the whole record is left out
    // because it would succeed.
    for (size_t length = 0; length < bytes.size(); ++length) {
        std::istringstream in(bytes.substr(0, length));
        QCPlayer read;
        EXPECT_FALSE(read.ReadBinary(in)) << length;
        // The stream itself must be left failed too, so a caller that reads on from it notices.
        EXPECT_TRUE(in.fail()) << length;
    }
}

TEST(QCPlayerBinary, LyingLengthsAndCountsFailWithoutAllocatingWhatTheyClaim) {
    // The ten bytes between the name and the item count: both volumes and the two flags, valid so
    // that the damage lies elsewhere.
    const std::string head = std::string("\x00\x00\x00\x3F\x00\x00\x80\x3F\x01\x00", 10);
    struct Case {
        const char* what;
        std::string bytes;
    };
    // A case breaks one claim and keeps what comes before it valid, so the reader gets as far as
    // that field. In the second, 1000 bytes are claimed and 13 follow.
    const std::vector<Case> cases = {
        {"name of 4 GB", U32(0xFFFFFFFFu) + "Ann"},
        {"name longer than the stream", U32(1000) + "Ann" + head},
        {"item count of 4 G", U32(3) + "Ann" + head + U32(0xFFFFFFFFu) + U32(1) + "x" + U32(7)},
        {"item name of 4 GB", U32(3) + "Ann" + head + U32(1) + U32(0xFFFFFFFFu) + "life"},
        {"item without its count", U32(3) + "Ann" + head + U32(1) + U32(4) + "life"},
    };
    for (const Case& c : cases) {
        // With a seekable stream a claim can be compared with the bytes left; with the other it
        // shows as false only when the data runs out. Both ways must fail cheaply.
        for (bool seekable : {true, false}) {
            OneWayBuffer oneWay(c.bytes);
            std::istringstream seeking(c.bytes);
            std::istream oneWayStream(&oneWay);
            std::istream& in = seekable ? static_cast<std::istream&>(seeking) : oneWayStream;
            QCPlayer read;
            bool ok = true;
            {
                // The inner block limits the probe to the read, and the limit is checked while it
                // is still alive. 64u << 10 is 65536 bytes, far below the 4294967295 that some
                // cases claim.
                QCAllocationProbe probe;
                ok = read.ReadBinary(in);
                EXPECT_LT(probe.Largest(), 64u << 10) << c.what << (seekable ? "" : " (one way)");
            }
            EXPECT_FALSE(ok) << c.what << (seekable ? "" : " (one way)");
            // The case with the huge item count holds one complete item, "x" with 7, which may
            // already be stored when the next one fails.
            EXPECT_LE(read.items.size(), 1u) << c.what;
        }
    }
}
}  // namespace
