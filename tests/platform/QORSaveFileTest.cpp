// The bottom of every save: a temporary file of the save's own, and the clean-up of those that
// killed saves left behind, which never takes one a live writer holds.
#include "engine/platform/QORSaveFile.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {
namespace fs = std::filesystem;

// A file that can't be opened reads as an empty string, so a missing save shows up as a failed
// comparison and not as an exception.
std::string ReadFile(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

// Each test gets a fresh folder of its own, so Names() lists exactly what the test and the code it
// calls left there.
class QORSaveFileTest : public testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the final name over the six X's, so this must be a writable array and not
        // a pointer to a literal.
        char name[] = "/tmp/qor-savefile-XXXXXX";
        ASSERT_TRUE(::mkdtemp(name));
        root = name;
        path = (root / "players.xml").string();
    }
    void TearDown() override { fs::remove_all(root); }

    // Directory iteration has no defined order, so the names are sorted before they are compared
    // with a list.
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const fs::directory_entry& entry : fs::directory_iterator(root)) names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    void Write(const std::string& name, const std::string& text) { std::ofstream(root / name, std::ios::binary) << text; }

    fs::path root;
    std::string path;
};

TEST_F(QORSaveFileTest, ReplacesTheFileAndLeavesNoTemporary) {
    ASSERT_TRUE(QOR::ReplaceFile(path, "first"));
    // The umask belongs to the whole process. With 022 a file asked for as 0666 ends up 0644,
    // whatever the caller's shell had set. It is put back before the assertion, which would leave
    // the test early on failure.
    const mode_t before = ::umask(022);
    const bool saved = QOR::ReplaceFile(path, "second save");
    ::umask(before);
    ASSERT_TRUE(saved);
    EXPECT_EQ(ReadFile(path), "second save");
    EXPECT_EQ(Names(), std::vector<std::string>{"players.xml"});
    EXPECT_EQ(fs::status(path).permissions() & fs::perms::all, fs::perms(0644)) << "as the saves were made before";
}

// A temporary from an earlier writer of this process number is no obstacle: the save takes
// another name.
TEST_F(QORSaveFileTest, ATakenTemporaryNameIsPassedOver) {
    const std::string mine = "players.xml.tmp." + std::to_string(::getpid()) + ".";
    // Folders take the numbers 0 to 2 for this process.
    for (int i = 0; i < 3; ++i) fs::create_directory(root / (mine + std::to_string(i)));
    ASSERT_TRUE(QOR::ReplaceFile(path, "saved"));
    EXPECT_EQ(ReadFile(path), "saved");
    EXPECT_EQ(Names().size(), 4u) << "the three names in the way, and the save";
}

TEST_F(QORSaveFileTest, TheCleanUpTakesOnlyTheFilesTemporariesNobodyWrites) {
    Write("players.xml", "kept");
    for (const char* stale : {"players.xml.tmp", "players.xml.tmp.4242.0", "players.xml.tmp.4242.1"}) Write(stale, "half a sa");
    // Near misses: another suffix, another save's temporary, an unrelated file, and a name one
    // letter short of the save's.
    for (const char* other : {"players.xml.broken", "game.xml.tmp.4242.0", "notes.tmp", "players.xm.tmp"}) Write(other, "other");
    // The folder and the link both carry the temporary's prefix but are not regular files, so they
    // must stay, and so must the save the link points to.
    fs::create_directory(root / "players.xml.tmp.folder");
    fs::create_symlink(root / "players.xml", root / "players.xml.tmp.link");
    // A writer that is alive holds its temporary locked.
    Write("players.xml.tmp.99.0", "being written");
    // An flock belongs to the open file, not to the process, so another open of this file meets
    // the lock even within this test.
    const int writer = ::open((root / "players.xml.tmp.99.0").c_str(), O_WRONLY | O_CLOEXEC);
    ASSERT_GE(writer, 0);
    ASSERT_EQ(::flock(writer, LOCK_EX), 0);

    EXPECT_EQ(QOR::RemoveStaleTemporaries(path), 3);
    EXPECT_EQ(Names(), (std::vector<std::string>{"game.xml.tmp.4242.0", "notes.tmp", "players.xm.tmp", "players.xml",
                                                 "players.xml.broken", "players.xml.tmp.99.0", "players.xml.tmp.folder",
                                                 "players.xml.tmp.link"}));
    EXPECT_EQ(ReadFile(path), "kept");
    ::close(writer);
    // Closing the only descriptor dropped the lock, so the file counts as stale now.
    EXPECT_EQ(QOR::RemoveStaleTemporaries(path), 1) << "once its writer is gone";
    EXPECT_EQ(QOR::RemoveStaleTemporaries((root / "missing" / "players.xml").string()), 0);
}
}  // namespace
