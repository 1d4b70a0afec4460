// The save folder as two copies of the game meet it, each a process of the game's executable:
// one copy at a time saves there, a second is refused while the first runs and starts once the
// first is gone, however it ended. Then what the copy that holds the folder does at its start,
// and a backslash in the folder's path.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <string>
#include <thread>

#include "game/app/gcApplication.h"
#include "tests/app/gcGameSession.h"
#include "tests/support/QCChildProcess.h"

namespace fs = std::filesystem;

namespace {
constexpr int kNormalEnd = 148;  // 100500
constexpr int kRefused = 108;    // -100500
constexpr const char* kRefusal = "another copy of the game is running with the same profiles";

constexpr const char* kPlayers =
    "\xEF\xBB\xBF<?xml version=\"1.0\"?>\n<Players current=\"Ann\">\n\t<player name=\"Ann\" sound_volume=\"0.5\" "
    "music_volume=\"0.5\" passed_tutorial=\"false\" game_cursor=\"true\" />\n</Players>\n";

std::string ReadText(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

// Whether some process holds a flock on the file, as the kernel lists them: asked without
// taking the lock, which would refuse a game starting at that moment.
bool Locked(const fs::path& file) {
    struct stat status {};
    if (::stat(file.c_str(), &status) != 0) return false;
    std::istringstream locks(ReadText("/proc/locks"));
    const std::string inode = ":" + std::to_string(status.st_ino);
    for (std::string line; std::getline(locks, line);) {
        std::istringstream fields(line);
        std::string number, kind, advisory, access, pid, place;
        fields >> number >> kind >> advisory >> access >> pid >> place;
        if (kind == "FLOCK" && place.size() > inode.size() && place.ends_with(inode)) return true;
    }
    return false;
}

bool Eventually(const std::function<bool()>& test) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!test() && std::chrono::steady_clock::now() < until) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    return test();
}

QCChildProcess StartCopy(const gcGameSession& session, const std::string& errors) {
    return QCChildProcess({QOR_GAME_PROGRAM}, {.folder = session.start.string(), .environment = {}, .errorFile = errors});
}

TEST(gcOneCopyPerSaveFolder, ASecondCopyIsRefusedWhileTheFirstRunsAndStartsOnceTheFirstWasKilled) {
    gcGameSession session;  // the folders; the copies are processes of their own
    session.WriteSaved("players.xml", kPlayers);
    const fs::path lock = session.saveFolder / gcApplication::kLockFile;
    const std::string firstErrors = (session.start / "first.txt").string();
    const std::string secondErrors = (session.start / "second.txt").string();
    const std::string thirdErrors = (session.start / "third.txt").string();

    QCChildProcess first = StartCopy(session, firstErrors);
    ASSERT_TRUE(Eventually([&] { return Locked(lock); })) << ReadText(firstErrors);
    QCChildProcess second = StartCopy(session, secondErrors);
    EXPECT_EQ(second.Wait(), kRefused);
    const std::string said = ReadText(secondErrors);
    EXPECT_NE(said.find(std::string("Error: ") + gcApplication::kAnotherCopy), std::string::npos) << "the message box: " << said;
    EXPECT_NE(said.find(kRefusal), std::string::npos) << said;
    EXPECT_EQ(session.ReadSaved("players.xml"), kPlayers);

    first.Signal(SIGKILL);
    EXPECT_EQ(first.Wait(), -1);
    EXPECT_FALSE(Locked(lock)) << "a killed copy holds nothing";
    QCChildProcess third = StartCopy(session, thirdErrors);
    ASSERT_TRUE(Eventually([&] { return Locked(lock); })) << ReadText(thirdErrors);
    third.Signal(SIGTERM);  // the window's close
    EXPECT_EQ(third.Wait(), kNormalEnd);
    EXPECT_EQ(ReadText(thirdErrors).find(kRefusal), std::string::npos) << ReadText(thirdErrors);
    EXPECT_NE(session.ReadSaved("players.xml").find("name=\"Ann\""), std::string::npos);
}

// The lock lives as long as the process: a start after an end in the same process keeps it (the
// tests start the game several times in one process), and no other copy gets the folder meanwhile.
TEST(gcOneCopyPerSaveFolder, AStartAgainInTheSameProcessKeepsItsLock) {
    gcGameSession session;
    ASSERT_EQ(session.Start(), 1);
    ASSERT_TRUE(session.ReachRunning());
    const fs::path lock = session.saveFolder / gcApplication::kLockFile;
    EXPECT_TRUE(Locked(lock));
    session.Exit();
    QCChildProcess other = StartCopy(session, (session.start / "other.txt").string());
    EXPECT_EQ(other.Wait(), kRefused);
    EXPECT_EQ(session.Restart(), 1);
    EXPECT_TRUE(session.ReachRunning());
    EXPECT_TRUE(Locked(lock));
}

// Saves killed midway leave their temporary files; the copy that holds the folder removes them
// at its start, and keeps what is not a leftover: a temporary a writer still holds, other files.
TEST(gcOneCopyPerSaveFolder, TheCopyThatHoldsTheFolderRemovesTheTemporariesOfKilledSaves) {
    gcGameSession session;
    session.WriteSaved("players.xml", kPlayers);
    for (const char* stale : {"players.xml.tmp.4242.0", "players.xml.tmp.4243.1", "game.xml.tmp.4242.0", "game.xml.tmp"})
        session.WriteSaved(stale, "<Players current=\"Ann\"><pla");
    for (const char* kept : {"players.xml.broken", "notes.tmp", "players.xml.tmp.77.0"}) session.WriteSaved(kept, "kept");
    const int writer = ::open((session.saveFolder / "players.xml.tmp.77.0").c_str(), O_WRONLY | O_CLOEXEC);
    ASSERT_GE(writer, 0);
    ASSERT_EQ(::flock(writer, LOCK_EX), 0);

    ASSERT_EQ(session.Start(), 1);
    for (const char* stale : {"players.xml.tmp.4242.0", "players.xml.tmp.4243.1", "game.xml.tmp.4242.0", "game.xml.tmp"})
        EXPECT_FALSE(fs::exists(session.saveFolder / stale)) << stale;
    for (const char* kept : {"players.xml.broken", "notes.tmp", "players.xml.tmp.77.0"})
        EXPECT_EQ(session.ReadSaved(kept), "kept") << kept;
    EXPECT_EQ(session.ReadSaved("players.xml"), kPlayers);
    ::close(writer);
    ASSERT_TRUE(session.ReachRunning());
}

// A backslash in the user's data folder, the company or the product is a character of a name:
// the game saves into exactly the folders the path names.
TEST(gcSaveFolder, ABackslashInThePathIsPartOfItsNames) {
    gcGameSession session;
    session.dataHome = session.start / "data\\home";
    ::setenv("XDG_DATA_HOME", session.dataHome.c_str(), 1);
    session.WriteResource("game.xml",
                          "<game><param key=\"lang\" value=\"en\"/><param key=\"edition\" value=\"pc\"/>"
                          "<param key=\"company\" value=\"Dusk\\QOR\"/><param key=\"product\" value=\"Nono\\gram\"/></game>");
    session.saveFolder = session.dataHome / "Dusk\\QOR" / "Nono\\gram";
    ASSERT_EQ(session.Start(), 1);
    ASSERT_TRUE(session.ReachRunning());
    session.Exit();
    EXPECT_NE(session.ReadSaved("players.xml").find("name=\"player\""), std::string::npos);
    EXPECT_NE(session.ReadSaved("game.xml").find("key=\"company\" value=\"Dusk\\QOR\""), std::string::npos);
    EXPECT_TRUE(fs::exists(session.saveFolder / gcApplication::kLockFile));
    for (const char* cut : {"data", "data\\home/Dusk", "data\\home/Dusk\\QOR/Nono"})
        EXPECT_FALSE(fs::exists(session.start / cut)) << "no folder cut at a backslash: " << cut;
}
}  // namespace
