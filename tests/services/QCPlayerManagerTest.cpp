/*
 * Checks the list of players and its file, players.xml: adding, selecting, removing, saving,
 * loading and what happens when the disk or the file fails. Each test works in a temporary root,
 * below which Save has to make the folder itself. Load takes a function that makes empty players
 * and hands back the name of the saved current player; selecting that player is a separate step
 * for the caller. Most checks compare bytes or folder listings, so a change in the written form or
 * a leftover file shows up at once.
 */
#include "engine/services/QCPlayerManager.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engine/services/QCPlayer.h"
#include "engine/services/QIPlayerManagerDelegate.h"

namespace {
namespace fs = std::filesystem;

// A file that cannot be opened gives an empty string, the same as an empty file.
std::string ReadFile(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

// The stream is a temporary, closed at the end of the statement, so the bytes are in the file
// before the next step reads it. Zero bytes are written too, since the string carries its length.
void WriteFile(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// A directory iterator promises no order, so the names are sorted to make the comparison stable.
std::vector<std::string> FolderNames(const fs::path& folder) {
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Needs xmllint on the search path; if it is absent, the result is false. The path is put in
// single quotes for the shell and so must not contain one.
bool WellFormed(const fs::path& path) {
    return std::system(("xmllint --noout '" + path.string() + "'").c_str()) == 0;
}

// Passed to Load, which calls it for the players it reads.
std::unique_ptr<QCPlayer> MakePlayer() { return std::make_unique<QCPlayer>(); }

class Journal : public QIPlayerManagerDelegate {
public:
    void OnPlayerSelected(QCPlayerManager*, QCPlayer* player) override { calls.push_back("selected " + player->GetNameUtf8()); }
    void OnPlayersLoaded(QCPlayerManager*) override { calls.push_back("loaded"); }
    std::vector<std::string> calls;
};

class QCPlayerManagerTest : public ::testing::Test {
protected:
    fs::path root;
    std::string folder;  // the save folder, ending with a separator
    QCPlayerManager manager;

    // The root is made here but the two folders below it are not, so the first Save in a test also
    // proves that missing folders are created.
    void SetUp() override {
        char name[] = "/tmp/qor-players-XXXXXX";
        ASSERT_TRUE(::mkdtemp(name));
        root = name;
        folder = (root / "company" / "product").string() + "/";
    }
    // The permissions are restored first, because removing the contents of the root needs write
    // access to it.
    void TearDown() override {
        ::chmod(root.c_str(), 0755);
        fs::remove_all(root);
    }
    // The manager owns the player from here on; the returned pointer is good until that player is
    // removed or the manager goes.
    QCPlayer* Add(const char16_t* name) {
        auto player = std::make_unique<QCPlayer>();
        player->name = name;
        return manager.AddPlayer(std::move(player));
    }
};

// AddPlayer accepts equal names, and the calls that take a name act on the first match.
TEST_F(QCPlayerManagerTest, SelectsAndRemovesTheFirstOfEqualNames) {
    Journal journal;
    manager.delegate = &journal;
    QCPlayer* first = Add(u"A");
    QCPlayer* second = Add(u"A");
    Add(u"b");
    EXPECT_FALSE(manager.SelectPlayer(u"B"));  // exact names only
    EXPECT_EQ(manager.current, nullptr);
    // The object only supplies its name: passing the second "A" makes the first one current.
    EXPECT_TRUE(manager.SelectPlayerByObject(second));
    EXPECT_EQ(manager.current, first);
    EXPECT_EQ(manager.FindPlayer(u"A"), first);
    EXPECT_EQ(manager.GetPlayerNames(), (std::vector<std::u16string>{u"A", u"A", u"b"}));
    // Removing the current player leaves no current one; the other "A" does not take its place.
    // Neither the removal nor the failed selections are reported, so the journal ends with the one
    // "selected A".
    EXPECT_TRUE(manager.RemovePlayer(u"A"));
    EXPECT_EQ(manager.current, nullptr);
    EXPECT_EQ(manager.FindPlayer(u"A"), second);
    EXPECT_FALSE(manager.RemovePlayer(u"nobody"));
    EXPECT_EQ(manager.players.size(), 2u);
    EXPECT_EQ(journal.calls, (std::vector<std::string>{"selected A"}));
    EXPECT_FALSE(manager.SelectPlayerByObject(nullptr));
}

TEST_F(QCPlayerManagerTest, SavesPlayersXmlInTheExactFormAndCreatesTheFolder) {
    QCPlayer* ann = Add(u"Ann");
    ann->soundVolume = 0.8f;
    ann->musicVolume = 0.5f;
    ASSERT_TRUE(manager.Save(folder));
    // The expected text fixes the byte-order mark, line feeds, tabs and the space before "/>".
    // Volumes are written in short form, 0.8 and not the longer digits of the stored float. The
    // current name is empty because adding a player does not select it.
    const std::string expectedEmpty =
        "\xEF\xBB\xBF<?xml version=\"1.0\"?>\n"
        "<Players current=\"\">\n"
        "\t<player name=\"Ann\" sound_volume=\"0.8\" music_volume=\"0.5\" passed_tutorial=\"false\" game_cursor=\"true\">\n"
        "\t\t<playeritems />\n"
        "\t</player>\n"
        "</Players>\n";
    EXPECT_EQ(ReadFile(folder + "players.xml"), expectedEmpty);
    EXPECT_TRUE(WellFormed(folder + "players.xml"));
    EXPECT_EQ(FolderNames(folder), std::vector<std::string>{"players.xml"}) << "no temporary file is left";

    manager.SelectPlayer(u"Ann");
    ASSERT_TRUE(manager.Save(folder));
    EXPECT_NE(ReadFile(folder + "players.xml").find("<Players current=\"Ann\">"), std::string::npos);
    manager.RemovePlayer(u"Ann");
    ASSERT_TRUE(manager.Save(folder));
    // With its last player gone, the root element is written as a single empty tag, and the
    // current name is cleared along with the removed player.
    EXPECT_EQ(ReadFile(folder + "players.xml"), "\xEF\xBB\xBF<?xml version=\"1.0\"?>\n<Players current=\"\" />\n");
}

// Two saves with a load in between must give identical bytes, which catches a value that shifts
// slightly each time it is written and read.
TEST_F(QCPlayerManagerTest, PlayersXmlRoundTripsByteForByte) {
    QCPlayer* ann = Add(u"Ann");
    // More digits than a float can hold, so the written text has to be one that reads back to the
    // same float.
    ann->soundVolume = 0.123456789f;
    ann->musicVolume = 0.0f;
    ann->gameCursor = false;
    ann->SetItemCount("life", 5);
    ann->SetItemCount("error", 3);
    QCPropertyMap level;
    level.SetBool("is_open", true);
    level.SetString("stars", "3");
    level.SetFloat("time", 12.345678f);
    ann->SetLevelProperties("pack1.01", level);
    QCPropertyMap pack;
    pack.SetBool("is_lock", false);
    ann->SetPackProperties("pack1", pack);
    // The name mixes non-ASCII letters with characters that are markup in XML, so it tests both
    // the UTF-8 conversion and the escaping.
    QCPlayer* zoe = Add(u"Zoë 日本 <&>");
    zoe->passedTutorial = true;
    Add(u"");
    // The second player is selected on purpose: Load makes the first one current, so the two can
    // be told apart below.
    manager.SelectPlayer(u"Zoë 日本 <&>");
    ASSERT_TRUE(manager.Save(folder));
    const std::string first = ReadFile(folder + "players.xml");
    EXPECT_TRUE(WellFormed(folder + "players.xml"));

    Journal journal;
    QCPlayerManager fresh;
    fresh.delegate = &journal;
    std::u16string current;
    ASSERT_TRUE(fresh.Load(folder, MakePlayer, current));
    EXPECT_EQ(current, u"Zoë 日本 <&>");
    EXPECT_EQ(fresh.current, fresh.players[0].get());  // the first player read is current at once
    // This must come before the second save; otherwise the file would name Ann as current and
    // differ from the first.
    EXPECT_TRUE(fresh.SelectPlayer(current));
    // Load itself reports the selection of Ann, and there is no "loaded" entry, so OnPlayersLoaded
    // is not raised by Load.
    EXPECT_EQ(journal.calls, (std::vector<std::string>{"selected Ann", "selected Zoë 日本 <&>"}));
    const std::string again = (root / "again").string() + "/";
    ASSERT_TRUE(fresh.Save(again));
    EXPECT_EQ(ReadFile(again + "players.xml"), first);
}

TEST_F(QCPlayerManagerTest, AHandWrittenFileReadsAsTheRulesSay) {
    fs::create_directories(folder);
    fs::copy_file(fs::path(QOR_FIXTURES_DIR) / "services" / "odd_players.xml", folder + "players.xml");
    std::u16string current;
    ASSERT_TRUE(manager.Load(folder, MakePlayer, current));
    EXPECT_EQ(current, u"Zoë 日本");
    ASSERT_EQ(manager.GetPlayerNames(), (std::vector<std::u16string>{u"Ann", u"Zoë 日本", u""}));

    const QCPlayer& ann = *manager.players[0];
    EXPECT_FLOAT_EQ(ann.soundVolume, 0.0f);  // missing: 0, not the construction value
    EXPECT_FLOAT_EQ(ann.musicVolume, 0.25f);
    EXPECT_TRUE(ann.passedTutorial);  // "yes"
    EXPECT_FALSE(ann.gameCursor);     // "no"
    // From the first "item" on, every sibling is an item; a later one of a name replaces it.
    EXPECT_EQ(ann.items, (QCPlayer::Items{{"", 2}, {"coins", 9}, {"hint_start", 0}, {"life", 7}}));
    // Levels follow the opposite rule to items: an entry that repeats a name is ignored here,
    // where a later item replaces the earlier one.
    ASSERT_EQ(ann.levels.size(), 2u);
    EXPECT_EQ(ann.FindLevelProperties("pack1.01")->GetString("stars"), "2");  // the first entry wins
    EXPECT_EQ(ann.FindLevelProperties("pack1.02")->GetString("is_open"), "1");
    EXPECT_EQ(ann.FindPackProperties("pack2")->GetString("is_lock"), "0");
    EXPECT_FLOAT_EQ(manager.players[0]->soundVolume, 0.0f);  // the duplicate "Ann" was dropped

    const QCPlayer& zoe = *manager.players[1];
    EXPECT_FLOAT_EQ(zoe.musicVolume, 1.0f);
    EXPECT_FALSE(zoe.passedTutorial);  // "Nope"
    EXPECT_TRUE(zoe.gameCursor);       // "True"
    const QCPlayer& nameless = *manager.players[2];
    EXPECT_FLOAT_EQ(nameless.soundVolume, 0.0f);
    EXPECT_TRUE(nameless.gameCursor);
    EXPECT_EQ(manager.current, manager.players[0].get());
}

TEST_F(QCPlayerManagerTest, AFailedSaveIsReportedAndKeepsTheOldFile) {
    Add(u"Ann");
    ASSERT_TRUE(manager.Save(folder));
    // Bob is added after this copy is taken, so any later save that gets through would make the
    // file differ from it.
    const std::string old = ReadFile(folder + "players.xml");
    Add(u"Bob");

    // The temporary file cannot be written whole, as on a full disk: a child process saves with
    // files limited to a few bytes, and the temporary it began goes again.
    int errors[2];
    // The pipe carries the child's error output back, so that the text of the report can be
    // checked here.
    ASSERT_EQ(::pipe(errors), 0);
    // The size limit is set in a child because it would otherwise stay in force for the rest of
    // the test process.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::dup2(errors[1], STDERR_FILENO);
        ::signal(SIGXFSZ, SIG_IGN);
        // With SIGXFSZ ignored, a write past the limit fails with an error and does not kill the
        // child. 64 bytes are too few: the byte-order mark, the declaration and the opening
        // Players line already take 46, and the first player's line is longer than the 18 left.
        const rlimit few{64, 64};
        ::setrlimit(RLIMIT_FSIZE, &few);
        // The exit code is turned round: 0 means that Save returned false, as wanted. _exit skips
        // the test's cleanup, so the child does not remove the folder the parent still needs.
        _exit(manager.Save(folder) ? 1 : 0);
    }
    ::close(errors[1]);
    std::string said;
    char buffer[256];
    // Reading ends when the last write end is closed, which is why the parent closes its own copy
    // first. Draining the pipe before waitpid also keeps the child from blocking on a full pipe.
    for (ssize_t got; (got = ::read(errors[0], buffer, sizeof buffer)) > 0;) said.append(buffer, static_cast<size_t>(got));
    ::close(errors[0]);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the save reported its failure";
    EXPECT_NE(said.find("players.xml"), std::string::npos) << said;
    EXPECT_EQ(ReadFile(folder + "players.xml"), old);
    EXPECT_EQ(FolderNames(folder), std::vector<std::string>{"players.xml"}) << "no temporary file is left";

    // The folder cannot be written (the superuser writes anyway).
    if (::geteuid() != 0) {
        ::chmod(folder.c_str(), 0555);
        EXPECT_FALSE(manager.Save(folder));
        ::chmod(folder.c_str(), 0755);
        EXPECT_EQ(ReadFile(folder + "players.xml"), old);
    }

    // The folder cannot be made.
    WriteFile(root / "file", "x");
    // A regular file stands where a folder would be needed, so creating "sub" below it fails for
    // the superuser too.
    EXPECT_FALSE(manager.Save((root / "file" / "sub").string() + "/"));
    // After the failures the same manager can still save, and the file now differs from the old
    // copy because Bob is in it.
    EXPECT_TRUE(manager.Save(folder));
    EXPECT_NE(ReadFile(folder + "players.xml"), old);
}

TEST_F(QCPlayerManagerTest, AnUnreadableFileIsMovedAsideAndTheGameStartsWithoutPlayers) {
    Add(u"Ann");
    Add(u"Bob");
    ASSERT_TRUE(manager.Save(folder));
    const std::string whole = ReadFile(folder + "players.xml");
    // Three kinds of damage: a file cut in half, bytes that are no XML, and an empty file. The
    // second is given its length, 11, because it starts with a zero byte that would otherwise end
    // the string at once.
    const std::vector<std::string> broken = {whole.substr(0, whole.size() / 2), std::string("\x00\xFF\x13 not xml", 11), ""};
    std::vector<std::string> asides;
    for (size_t i = 0; i < broken.size(); ++i) {
        WriteFile(folder + "players.xml", broken[i]);
        QCPlayerManager fresh;
        std::u16string current;
        ::testing::internal::CaptureStderr();
        EXPECT_FALSE(fresh.Load(folder, MakePlayer, current)) << i;
        const std::string report = ::testing::internal::GetCapturedStderr();
        EXPECT_NE(report.find("cannot be read"), std::string::npos) << report;
        EXPECT_TRUE(fresh.players.empty());
        EXPECT_EQ(fresh.current, nullptr);
        // The bad file must be gone from its place, not copied, or the next save would write over
        // it.
        EXPECT_FALSE(fs::exists(folder + "players.xml")) << i;
        // Files set aside earlier are not overwritten; the name gets a number instead. The first
        // is "players.xml.broken", then i = 1 gives "players.xml.broken-2" and i = 2 gives
        // "players.xml.broken-3".
        asides.push_back(i == 0 ? "players.xml.broken" : "players.xml.broken-" + std::to_string(i + 1));
        EXPECT_EQ(ReadFile(folder + asides.back()), broken[i]) << asides.back();
    }
    // A new start saves its players beside the kept files.
    QCPlayerManager restarted;
    std::u16string current;
    EXPECT_FALSE(restarted.Load(folder, MakePlayer, current));  // missing now: nothing to move
    restarted.AddPlayer(MakePlayer());
    ASSERT_TRUE(restarted.Save(folder));
    for (const std::string& aside : asides) EXPECT_TRUE(fs::exists(folder + aside)) << aside;
}
}  // namespace
