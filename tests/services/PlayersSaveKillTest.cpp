// A game killed while it saves its players: a child process loads players.xml and saves it over
// and over with new progress until it is killed at a random moment. After every kill the file
// must still parse, hold every profile it held before, and be one whole save, never a mix. The
// same with two such savers on one folder, killed at random, and the file read while they save.
#include <gtest/gtest.h>
#include <pugixml.hpp>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <random>
#include <set>
#include <string>

#include "engine/core/QCPropertyMap.h"
#include "engine/platform/QORSaveFile.h"
#include "engine/services/QCPlayer.h"
#include "engine/services/QCPlayerManager.h"

namespace {
namespace fs = std::filesystem;

constexpr int kPlayers = 5;
constexpr int kLevels = 40;
constexpr int kKills = 100;
// The single saver is killed until this many kills have landed while a save was written (at
// least kKills kills, at most kMostKills): how much of a save's time goes to writing the file
// depends on the build, and only those kills test the writing.
constexpr int kKillsMidSave = kKills / 5;
constexpr int kMostKills = 10 * kKills;

std::unique_ptr<QCPlayer> MakePlayer() { return std::make_unique<QCPlayer>(); }

std::string LevelName(int level) { return "pack1." + std::to_string(level + 1); }

// Every level of every profile gets the save's number as its score.
void RecordProgress(QCPlayerManager& manager, int32_t save) {
    QCPropertyMap progress;
    progress.SetBool("is_open", true);
    progress.SetInt("score", save);
    progress.SetInt("stars", save % 4);
    for (const auto& player : manager.players)
        for (int level = 0; level < kLevels; ++level) player->SetLevelProperties(LevelName(level), progress);
}

// The child: reads what the last run left and saves newer progress until it is killed, the
// scores first, first + step, first + 2 step ... above the last one read. It tells the parent
// through the pipe once it has read the file.
[[noreturn]] void SaveUntilKilled(const std::string& folder, int ready, int32_t first = 1, int32_t step = 1) {
    QCPlayerManager manager;
    std::u16string current;
    if (!manager.Load(folder, MakePlayer, current)) _exit(3);
    const QCPropertyMap* last = manager.players.front()->FindLevelProperties(LevelName(0));
    int32_t save = (last ? last->GetInt("score") : 0) + first - step;
    if (::write(ready, "r", 1) != 1) _exit(4);
    for (;;) {
        save += step;
        RecordProgress(manager, save);
        if (!manager.Save(folder)) _exit(5);
    }
}

// A saver in a child process of its own, started and ready.
struct Saver {
    pid_t pid = -1;
    bool ready = false;
};

Saver StartSaver(const std::string& folder, int32_t first, int32_t step) {
    int ready[2];
    if (::pipe(ready) != 0) return {};
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(ready[0]);
        SaveUntilKilled(folder, ready[1], first, step);
    }
    ::close(ready[1]);
    char byte = 0;
    const bool started = child > 0 && ::read(ready[0], &byte, 1) == 1;
    ::close(ready[0]);
    return {child, started};
}

// True when the saver was still saving: it was killed, not ended by itself.
bool Kill(const Saver& saver) {
    if (saver.pid <= 0) return false;
    ::kill(saver.pid, SIGKILL);
    int status = 0;
    return ::waitpid(saver.pid, &status, 0) == saver.pid && WIFSIGNALED(status);
}

// The temporary files of the players' saves in the folder.
int Temporaries(const fs::path& folder) {
    const std::string prefix = std::string(QCPlayerManager::kFileName) + ".tmp";
    int count = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
        count += entry.path().filename().string().starts_with(prefix) ? 1 : 0;
    return count;
}

struct Saved {
    std::set<std::string> names;
    std::set<int> scores;  // one value when the file is one whole save
    int levelRecords = 0;
};

testing::AssertionResult ReadSaved(const std::string& path, Saved& saved) {
    pugi::xml_document document;
    const pugi::xml_parse_result parsed = document.load_file(path.c_str());
    if (!parsed) return testing::AssertionFailure() << path << ": " << parsed.description() << " at " << parsed.offset;
    for (const pugi::xml_node player : document.child("Players").children("player")) {
        saved.names.insert(player.attribute("name").value());
        for (const pugi::xml_node level : player.child("levels").children("level")) {
            ++saved.levelRecords;
            saved.scores.insert(level.find_child_by_attribute("param", "key", "score").attribute("value").as_int());
        }
    }
    return testing::AssertionSuccess();
}

class PlayersSaveKill : public testing::Test {
protected:
    void SetUp() override {
        char name[] = "/tmp/qor-save-kill-XXXXXX";
        ASSERT_TRUE(::mkdtemp(name));
        root = name;
        folder = root.string() + "/";
        path = folder + QCPlayerManager::kFileName;
    }
    void TearDown() override { fs::remove_all(root); }
    // The players every run starts from, at the save number 0.
    void SaveFirstPlayers() {
        QCPlayerManager manager;
        for (int i = 0; i < kPlayers; ++i) {
            auto player = MakePlayer();
            player->name = u"Player " + std::u16string(1, static_cast<char16_t>(u'A' + i));
            manager.AddPlayer(std::move(player));
        }
        RecordProgress(manager, 0);
        ASSERT_TRUE(manager.Save(folder));
    }

    fs::path root;
    std::string folder;
    std::string path;
};

TEST_F(PlayersSaveKill, EveryKillLeavesAWholeSaveWithEveryProfile) {
    ASSERT_NO_FATAL_FAILURE(SaveFirstPlayers());
    std::mt19937 random(22);
    std::uniform_int_distribution<int> delayMicroseconds(0, 30000);
    Saved before;
    ASSERT_TRUE(ReadSaved(path, before));
    int killedMidSave = 0;
    int kill = 0;
    for (; kill < kMostKills && (kill < kKills || killedMidSave < kKillsMidSave); ++kill) {
        // A half-written file from the kill before is dropped, so that the next one is counted.
        QOR::RemoveStaleTemporaries(path);
        ASSERT_EQ(Temporaries(root), 0) << "kill " << kill << ": the saver that wrote it is gone";
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(ready[0]);
            SaveUntilKilled(folder, ready[1]);
        }
        ::close(ready[1]);
        char byte = 0;
        const bool started = ::read(ready[0], &byte, 1) == 1;
        ::close(ready[0]);
        ::usleep(static_cast<useconds_t>(delayMicroseconds(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(started) << "kill " << kill << ": the child ended with " << WEXITSTATUS(status) << " before saving";
        ASSERT_TRUE(WIFSIGNALED(status)) << "kill " << kill << ": the child ended by itself with " << WEXITSTATUS(status);

        killedMidSave += Temporaries(root) > 0 ? 1 : 0;
        Saved after;
        ASSERT_TRUE(ReadSaved(path, after)) << "kill " << kill;
        EXPECT_EQ(after.names, before.names) << "kill " << kill;
        EXPECT_EQ(after.levelRecords, kPlayers * kLevels) << "kill " << kill;
        ASSERT_EQ(after.scores.size(), 1u) << "kill " << kill << ": progress of two saves in one file";
        EXPECT_GE(*after.scores.begin(), *before.scores.begin()) << "kill " << kill << ": progress went back";
        before = after;
    }
    EXPECT_FALSE(fs::exists(path + ".broken")) << "no load found the file unreadable";
    // The test is worth its time only if kills land while a save is written.
    EXPECT_GE(killedMidSave, kKillsMidSave) << "in " << kill << " kills";
}

// Two copies of the game that do not know of each other save into one folder (the game itself
// refuses to start a second copy there; these savers go straight to the save): each writes a
// temporary file of its own, so players.xml is one whole save whenever it is read, and after
// both are killed at random moments.
TEST_F(PlayersSaveKill, TwoSaversOnOneFolderKilledAtRandomLeaveAWholeSaveEveryTime) {
    constexpr int kRounds = 50;
    ASSERT_NO_FATAL_FAILURE(SaveFirstPlayers());
    Saved first;
    ASSERT_TRUE(ReadSaved(path, first));
    const auto whole = [&](const Saved& saved) {
        return saved.names == first.names && saved.levelRecords == kPlayers * kLevels && saved.scores.size() == 1;
    };
    std::mt19937 random(26);
    std::uniform_int_distribution<int> runMicroseconds(2000, 40000);
    std::uniform_int_distribution<int> apartMicroseconds(0, 10000);
    int samples = 0, wholeSamples = 0, kills = 0, wholeAfterKills = 0, leftTemporaries = 0;
    for (int round = 0; round < kRounds; ++round) {
        // What the next start of the game does before it saves.
        QOR::RemoveStaleTemporaries(path);
        ASSERT_EQ(Temporaries(root), 0) << "round " << round;
        // Odd and even scores: a file that mixes the two savers' saves holds both.
        const Saver odd = StartSaver(folder, 1, 2);
        const Saver even = StartSaver(folder, 2, 2);
        const auto until = std::chrono::steady_clock::now() + std::chrono::microseconds(runMicroseconds(random));
        while (std::chrono::steady_clock::now() < until) {
            Saved sample;
            ++samples;
            wholeSamples += ReadSaved(path, sample) && whole(sample) ? 1 : 0;
        }
        const bool oddFirst = random() % 2 == 0;
        const bool firstKilled = Kill(oddFirst ? odd : even);
        ::usleep(static_cast<useconds_t>(apartMicroseconds(random)));
        const bool secondKilled = Kill(oddFirst ? even : odd);
        ASSERT_TRUE(odd.ready && even.ready) << "round " << round << ": a saver ended before it saved";
        ASSERT_TRUE(firstKilled && secondKilled) << "round " << round << ": a saver ended by itself";
        kills += 2;
        leftTemporaries += Temporaries(root);
        Saved after;
        const bool read = ReadSaved(path, after);
        EXPECT_TRUE(read) << "round " << round;
        EXPECT_TRUE(read && whole(after)) << "round " << round << ": " << after.scores.size() << " saves' progress in one file";
        wholeAfterKills += read && whole(after) ? 1 : 0;
    }
    std::printf("two savers on one folder: %d samples read, %d whole; %d kills in %d rounds, players.xml whole after %d "
                "of %d rounds; %d temporary files left by the kills\n",
                samples, wholeSamples, kills, kRounds, wholeAfterKills, kRounds, leftTemporaries);
    EXPECT_EQ(wholeSamples, samples);
    EXPECT_EQ(wholeAfterKills, kRounds);
    EXPECT_FALSE(fs::exists(path + ".broken"));
    // Kills that land while a save is written leave its temporary: the test is worth its time only if they do.
    EXPECT_GE(leftTemporaries, kRounds / 5);
}
}  // namespace
