#include <gtest/gtest.h>

#include <csignal>

#include "tests/support/QCChildProcess.h"
#include "tests/support/QCHeadlessEngine.h"

namespace {
// Linux shows the low 8 bits of the process result: 100500 -> 148, -100500 -> 108.
constexpr int kNormalEndStatus = 148;
constexpr int kInitFailedStatus = 108;

class SampleApp : public testing::Test {
protected:
    void SetUp() override { QOR::Test::UseHeadlessDrivers(); }
};

TEST_F(SampleApp, ClosingTheWindowEndsNormally) {
    QCChildProcess app({QOR_SAMPLE_APP});
    ASSERT_TRUE(app.WaitForLine("sample: running"));
    app.Signal(SIGTERM);  // SDL turns it into a quit request, the window's close road
    EXPECT_EQ(app.Wait(), kNormalEndStatus);
}

TEST_F(SampleApp, WithoutItsOwnCloseHookTheEngineEndsTheProcess) {
    QCChildProcess app({QOR_SAMPLE_APP, "-default_close"});
    ASSERT_TRUE(app.WaitForLine("sample: running"));
    app.Signal(SIGTERM);
    EXPECT_EQ(app.Wait(), kInitFailedStatus);
}

TEST_F(SampleApp, AFailedInitialisationEndsWithTheInitFailedCode) {
    QCChildProcess app({QOR_SAMPLE_APP, "-fail_init"});
    EXPECT_EQ(app.Wait(), kInitFailedStatus);
}
}  // namespace
