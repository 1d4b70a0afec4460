// The save folder's lock between processes: one holder at a time, released however the holder
// ends, and never handed down to a program the holder starts.
#include "engine/platform/QCFileLock.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

// POSIX leaves this declaration to the program; posix_spawnp below passes it on as the new
// program's environment.
extern char** environ;

namespace {
namespace fs = std::filesystem;

class QCFileLockTest : public testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the folder's name over the X's, so this has to be an array and not a
        // literal.
        char name[] = "/tmp/qor-lock-XXXXXX";
        ASSERT_TRUE(::mkdtemp(name));
        root = name;
        path = (root / "game.lock").string();
    }
    void TearDown() override { fs::remove_all(root); }

    // A child process that takes the lock, then runs `then` and reports on the pipe.
    template <typename Then>
    pid_t ChildHolding(int& report, Then then) {
        int pipeEnds[2];
        if (::pipe(pipeEnds) != 0) return -1;
        // The lock is taken after the fork, so the parent never shares its descriptor. A failed
        // pipe or fork comes back as -1, which the callers' ASSERT_GT catches.
        const pid_t child = ::fork();
        if (child == 0) {
            ::close(pipeEnds[0]);
            QCFileLock lock(path);
            then(lock, pipeEnds[1]);
            // _exit skips destructors and the test framework's exit work, so the lock is released
            // by the end of the process and not by QCFileLock.
            _exit(0);
        }
        ::close(pipeEnds[1]);
        // With the parent's write end closed, a read returns 0 instead of blocking when the child
        // dies before it reports.
        report = pipeEnds[0];
        return child;
    }

    fs::path root;
    std::string path;
};

TEST_F(QCFileLockTest, OneHolderAtATimeAndTheFileStays) {
    {
        QCFileLock first(path);
        EXPECT_EQ(first.GetState(), QCFileLock::State::kHeld);
        EXPECT_TRUE(fs::is_regular_file(path));
        // The lock has to belong to the open of the file and not to the process; POSIX record
        // locks, which never conflict within one process, would not do.
        QCFileLock second(path);
        EXPECT_EQ(second.GetState(), QCFileLock::State::kTaken) << "a second open of the file, even in this process";
        EXPECT_FALSE(second.IsHeld());
    }
    EXPECT_TRUE(fs::exists(path)) << "the file is left for the next holder";
    QCFileLock next(path);
    EXPECT_TRUE(next.IsHeld());
}

TEST_F(QCFileLockTest, AFolderThatCannotHoldTheFileIsNoLockAndSaysWhy) {
    testing::internal::CaptureStderr();
    QCFileLock lock((root / "missing" / "game.lock").string());
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(lock.GetState(), QCFileLock::State::kUnavailable);
    EXPECT_NE(said.find("missing/game.lock"), std::string::npos) << said;
}

TEST_F(QCFileLockTest, AKilledHolderReleasesIt) {
    int report = -1;
    const pid_t holder = ChildHolding(report, [](QCFileLock& lock, int out) {
        const char state = lock.IsHeld() ? 'h' : 'n';
        if (::write(out, &state, 1) != 1) _exit(2);
        for (;;) ::pause();
    });
    ASSERT_GT(holder, 0);
    char state = 0;
    ASSERT_EQ(::read(report, &state, 1), 1);
    ::close(report);
    EXPECT_EQ(state, 'h');
    EXPECT_EQ(QCFileLock(path).GetState(), QCFileLock::State::kTaken);
    ::kill(holder, SIGKILL);
    int status = 0;
    // Waiting for the end makes sure that the killed process has let go before the lock is tried
    // again.
    ASSERT_EQ(::waitpid(holder, &status, 0), holder);
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_TRUE(QCFileLock(path).IsHeld());
}

// A program the holder starts (the desktop's opener of a companion file) may outlive it; the
// lock must not live on in it.
TEST_F(QCFileLockTest, AProgramTheHolderStartsDoesNotKeepIt) {
    int report = -1;
    const pid_t holder = ChildHolding(report, [](QCFileLock& lock, int out) {
        pid_t program = -1;
        char sleep[] = "sleep";
        // Thirty seconds bound the program's life if the test stops before it kills it.
        char seconds[] = "30";
        char* arguments[] = {sleep, seconds, nullptr};
        if (!lock.IsHeld() || ::posix_spawnp(&program, "sleep", nullptr, nullptr, arguments, environ) != 0) program = -1;
        if (::write(out, &program, sizeof program) != sizeof program) _exit(2);
    });
    ASSERT_GT(holder, 0);
    pid_t program = -1;
    ASSERT_EQ(::read(report, &program, sizeof program), static_cast<ssize_t>(sizeof program));
    ::close(report);
    int status = 0;
    ASSERT_EQ(::waitpid(holder, &status, 0), holder);
    ASSERT_GT(program, 0) << "the holder held the lock and started its program";
    // Signal 0 sends nothing and only asks whether the process exists. Without this the free lock
    // below could be due to the program having ended.
    EXPECT_EQ(::kill(program, 0), 0) << "the program still runs";
    EXPECT_TRUE(QCFileLock(path).IsHeld());
    ::kill(program, SIGKILL);
}
}  // namespace
