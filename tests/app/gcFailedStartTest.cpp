// Starts that go wrong, each in a process of its own with the game's executable: the exit status
// the shell sees, the message on standard error, and the saved players left as they were.
#include <gtest/gtest.h>

#include <signal.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <thread>

#include "tests/app/gcGameSession.h"
#include "tests/support/QCChildProcess.h"

namespace fs = std::filesystem;

namespace {
// Linux shows the low 8 bits of the process result.
constexpr int kNormalEnd = 148;    // 100500: the loop ran and ended
constexpr int kRefused = 108;      // -100500: the start was refused
constexpr int kFatalLoad = 255;    // -1: a required file is missing or broken

constexpr const char* kPlayers =
    "\xEF\xBB\xBF<?xml version=\"1.0\"?>\n<Players current=\"Ann\">\n\t<player name=\"Ann\" sound_volume=\"0.5\" "
    "music_volume=\"0.5\" passed_tutorial=\"false\" game_cursor=\"true\" />\n</Players>\n";
constexpr const char* kBrokenPlayers = "<Players current=\"Ann\"><player name=\"Ann\"";

std::string ReadText(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

struct FailedStart {
    const char* name;
    std::function<void(gcGameSession&)> prepare;
    int status;
    const char* message;  // a part of what standard error must say
    bool closeOnceSaid;   // the game runs: the test closes it once the message is there
    int closeAfterMs = 0; // ... and no sooner than this after its start
};

void PrintTo(const FailedStart& start, std::ostream* out) { *out << start.name; }

class gcFailedStart : public testing::TestWithParam<FailedStart> {};

TEST_P(gcFailedStart, EndsWithItsCodeAndItsMessageAndLeavesThePlayersAlone) {
    const FailedStart& start = GetParam();
    gcGameSession session;
    const bool broken = std::string(start.name) == "broken_players";
    const std::string players = broken ? kBrokenPlayers : kPlayers;
    session.WriteSaved("players.xml", players);
    start.prepare(session);

    const fs::path errors = session.start / "stderr.txt";
    QCChildProcess game({QOR_GAME_PROGRAM}, {.folder = session.start.string(), .environment = {}, .errorFile = errors.string()});
    if (start.closeOnceSaid) {
        std::this_thread::sleep_for(std::chrono::milliseconds(start.closeAfterMs));
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (ReadText(errors).find(start.message) == std::string::npos && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        game.Signal(SIGTERM);  // SDL's quit request: the window's close
    }
    EXPECT_EQ(game.Wait(), start.status);
    const std::string said = ReadText(errors);
    EXPECT_NE(said.find(start.message), std::string::npos) << said;
    if (broken) {
        EXPECT_EQ(session.ReadSaved("players.xml.broken"), players) << "the unreadable file is kept aside as it was";
    } else {
        EXPECT_EQ(session.ReadSaved("players.xml"), players);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, gcFailedStart,
    testing::Values(
        FailedStart{"missing_game_xml", [](gcGameSession& s) { s.RemoveResource("game.xml"); }, kFatalLoad, "game.xml", false},
        FailedStart{"unknown_edition",
                    [](gcGameSession& s) {
                        s.WriteResource("game.xml",
                                        "<game><param key=\"lang\" value=\"en\"/><param key=\"edition\" value=\"phone\"/>"
                                        "<param key=\"company\" value=\"DuskQOR\"/><param key=\"product\" value=\"Nonogram\"/></game>");
                    },
                    kRefused, "\"phone\"", false},
        FailedStart{"missing_companion",
                    [](gcGameSession& s) {
                        std::string editions = ReadText(s.resources / "data/share/main/other/editions.xml");
                        const std::string from = "<param key=\"run_if_url_lost\" value=\"1\"/>";
                        editions.replace(editions.find(from), from.size(),
                                         "<param key=\"run_if_url_lost\" value=\"0\"/><param key=\"url_file\" value=\"site.url\"/>");
                        s.WriteResource("data/share/main/other/editions.xml", editions);
                    },
                    kRefused, "Error: Some files are corrupt. The game may not run. Please reinstall the game", false},
        FailedStart{"missing_strings",
                    [](gcGameSession& s) { s.RemoveResource("data/en/strings.xml"); }, kFatalLoad, "strings.xml", false},
        FailedStart{"missing_trophies",
                    [](gcGameSession& s) { s.RemoveResource("data/share/main/other/trophies.xml"); }, kNormalEnd,
                    "data/share/main/other trophies.xml", false},
        FailedStart{"missing_fonts",
                    [](gcGameSession& s) { s.RemoveResource("data/share/font/fonts.xml"); }, kNormalEnd,
                    "data/share/font fonts.xml: cannot be loaded; the game does not start", false},
        FailedStart{"broken_players", [](gcGameSession&) {}, kNormalEnd, "players.xml: cannot be read", true},
        // Closed while its first splash shows: nothing is shut down or saved under the worker.
        FailedStart{"closed_while_loading", [](gcGameSession&) {}, kNormalEnd, "", true, 300}),
    [](const testing::TestParamInfo<FailedStart>& info) { return std::string(info.param.name); });
}  // namespace

namespace {
// The companion files open at exit through the desktop's opener, each path one argument: a
// stand-in opener on the PATH writes down what it was given.
TEST(gcCompanionFiles, OpenAtExitEachAsOneArgument) {
    gcGameSession session;
    const fs::path bin = session.start / "bin";
    fs::create_directories(bin);
    const fs::path opened = session.start / "opened.txt";
    std::ofstream(bin / "xdg-open") << "#!/bin/sh\nprintf '%s|%s\\n' \"$#\" \"$1\" >> '" << opened.string() << "'\n";
    fs::permissions(bin / "xdg-open", fs::perms::owner_all);
    std::ofstream(session.start / "visit us; rm -rf x.url") << "link";
    std::string editions = ReadText(session.resources / "data/share/main/other/editions.xml");
    for (const auto& [from, to] : {std::pair<std::string, std::string>{"<param key=\"url_file\" value=\"\"/>",
                                                                       "<param key=\"url_file\" value=\"visit us; rm -rf x.url\"/>"},
                                   {"<param key=\"run_if_url_lost\" value=\"1\"/>", "<param key=\"run_if_url_lost\" value=\"0\"/>"}})
        editions.replace(editions.find(from), from.size(), to);
    session.WriteResource("data/share/main/other/editions.xml", editions);

    const std::string path = std::string("PATH=") + bin.string() + ":" + getenv("PATH");
    QCChildProcess game({QOR_GAME_PROGRAM}, {.folder = session.start.string(), .environment = {path}, .errorFile = ""});
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    game.Signal(SIGTERM);
    EXPECT_EQ(game.Wait(), kNormalEnd);
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (ReadText(opened).empty() && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(ReadText(opened), "1|" + session.start.string() + "/visit us; rm -rf x.url\n");
}
}  // namespace
