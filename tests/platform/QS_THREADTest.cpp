/*
 * Checks the exit codes and the registration of worker threads, first directly and then through a
 * loader that owns one. The workers wait on a shared flag, so a test can inspect them while they
 * are certainly running and then let them finish or stop them. Records stay in gThreads until they
 * are unregistered, and several tests expect that list to be empty at the end.
 */
#include "engine/platform/QS_THREAD.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "engine/shell/QC_LOADER.h"

namespace {
// Shared by all waiting workers, so a test that uses them sets it to false before starting one.
std::atomic<bool> gRelease{false};

int32_t ReturnArgument(intptr_t argument) { return static_cast<int32_t>(argument); }

// Returns 1 whether it was released or stopped. The -113 expected after StopAndJoin therefore
// comes from the thread record, not from this function.
int32_t WaitForRelease(intptr_t) {
    while (!gRelease && !QOR::StopRequested()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return 1;
}

// Has no time limit, so a waiting worker must be released before this is called.
void WaitUntilFinished(const QS_THREAD* record) {
    while (record->IsRunning()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

TEST(Thread, ExitCodeIsStillActiveUntilTheFunctionReturns) {
    gRelease = false;
    QS_THREAD* record = QOR::StartThread(WaitForRelease, 0);
    // Reliable only because the worker is still held by gRelease; 259 stands for a function that
    // has not returned.
    EXPECT_EQ(record->exitCode, 259);
    EXPECT_EQ(QOR::gThreads.back(), record);
    gRelease = true;
    WaitUntilFinished(record);
    EXPECT_EQ(record->exitCode, 1);
    record->Unregister();
}

TEST(Thread, StopAndJoinEndsAWaitingThreadWithTheStoppedCode) {
    gRelease = false;
    QS_THREAD* record = QOR::StartThread(WaitForRelease, 0);
    record->StopAndJoin();
    EXPECT_EQ(record->exitCode, -113);
    record->Unregister();
    EXPECT_TRUE(QOR::gThreads.empty());
}

TEST(Thread, UnregisterRemovesOnlyItsOwnRecord) {
    QS_THREAD* first = QOR::StartThread(ReturnArgument, 4);
    QS_THREAD* second = QOR::StartThread(ReturnArgument, 5);
    WaitUntilFinished(first);
    WaitUntilFinished(second);
    EXPECT_EQ(first->exitCode, 4);
    EXPECT_EQ(second->exitCode, 5);
    EXPECT_NE(first->threadId, second->threadId);
    first->Unregister();
    ASSERT_EQ(QOR::gThreads.size(), 1u);
    EXPECT_EQ(QOR::gThreads[0], second);
    second->Unregister();
    EXPECT_TRUE(QOR::gThreads.empty());
}

class TestLoader : public QC_LOADER {
public:
    explicit TestLoader(int32_t result) : result_(result) { workerFunction = Work; }
    // The worker reads result_, so it has to end before this class's part of the object is
    // destroyed. Stopping it in the base destructor would be too late.
    ~TestLoader() override { StopWorker(); }
    void Draw() override {}
    void Update() override {}

private:
    static int32_t Work(intptr_t argument) {
        // The loader's address arrives as an integer, so the object must outlive the worker.
        auto* loader = reinterpret_cast<TestLoader*>(argument);
        loader->progress = 40;
        while (!gRelease && !QOR::StopRequested()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        loader->progress = 100;
        return loader->result_;
    }
    int32_t result_;
};

TEST(Loader, ReportsTheWorkersExitCode) {
    gRelease = false;
    // Without a loader the code is 0, the same as for a loader whose worker has not been started.
    EXPECT_EQ(QOR::GetLoaderThreadExitCode(), 0);
    auto* loader = new TestLoader(-112);
    QOR::gLoader = loader;
    EXPECT_EQ(QOR::GetLoaderThreadExitCode(), 0);  // no worker yet
    loader->Start();
    EXPECT_EQ(QOR::GetLoaderThreadExitCode(), 259);
    EXPECT_FALSE(loader->IsDone());
    gRelease = true;
    WaitUntilFinished(loader->worker);
    EXPECT_TRUE(loader->IsDone());
    EXPECT_EQ(QOR::GetLoaderThreadExitCode(), -112);
    delete loader;
    // The global still points to the deleted loader and must be cleared before anything asks for
    // the exit code again.
    QOR::gLoader = nullptr;
    EXPECT_TRUE(QOR::gThreads.empty());
}

TEST(Loader, DestroyingItWithARunningWorkerStopsTheWorker) {
    gRelease = false;
    auto* loader = new TestLoader(1);
    loader->Start();
    // gRelease stays false, so only the stop request from the destructor can end the worker.
    delete loader;  // must not hang or leave the thread behind
    EXPECT_TRUE(QOR::gThreads.empty());
}
}  // namespace
