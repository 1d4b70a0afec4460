/*
 * Feeds argument arrays to the command line parser and compares the global property map it leaves
 * in QOR::gCommandLine with the expected entries. The tests delete that map and clear the pointer,
 * so no entries pass from one case to the next.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/core/QCPropertyMap.h"
#include "engine/core/QS_APP_HOOKS.h"
#include "engine/shell/QORCommandLine.h"

namespace {
struct CommandLineCase {
    std::vector<const char*> arguments;
    std::map<std::string, std::string> expected;  // key -> text view
};

class CommandLine : public testing::TestWithParam<CommandLineCase> {
protected:
    // Runs after a failed assertion as well.
    void TearDown() override {
        delete QOR::gCommandLine;
        QOR::gCommandLine = nullptr;
    }
};

TEST_P(CommandLine, StoresKeysAndValues) {
    const CommandLineCase& c = GetParam();
    QOR::ParseCommandLine(static_cast<int>(c.arguments.size()), c.arguments.data());
    ASSERT_NE(QOR::gCommandLine, nullptr);
    std::map<std::string, std::string> stored;
    for (const auto& [key, property] : QOR::gCommandLine->GetEntries()) stored[key] = property.text;
    EXPECT_EQ(stored, c.expected);
}

// A key loses its dash and takes the next argument as its value, unless that begins with a dash or
// is missing; then it becomes "1". A repeated key keeps the last value, and words without a key
// are ignored. No arguments at all still create an empty map.
INSTANTIATE_TEST_SUITE_P(
    Cases, CommandLine,
    testing::Values(CommandLineCase{{"game", "-window", "-lang", "en"}, {{"window", "1"}, {"lang", "en"}}},
                    CommandLineCase{{"game", "a", "b"}, {}}, CommandLineCase{{"game", "-x"}, {{"x", "1"}}},
                    CommandLineCase{{"game", "v", "-k"}, {{"k", "1"}}},
                    CommandLineCase{{"game", "-k", "a", "-k", "b"}, {{"k", "b"}}},
                    // the program path counts like any other argument
                    CommandLineCase{{"-path", "value"}, {{"path", "value"}}},
                    CommandLineCase{{}, {}}));

TEST(CommandLineFlags, AFlagReadsAsTrueInEveryView) {
    const char* arguments[] = {"game", "-window"};
    QOR::ParseCommandLine(2, arguments);
    const QCProperty& window = *QOR::gCommandLine->Find("window");
    EXPECT_EQ(window.intValue, 1);
    EXPECT_FLOAT_EQ(window.floatValue, 1.0f);
    delete QOR::gCommandLine;
    QOR::gCommandLine = nullptr;
}

TEST(RunMain, WithoutMainHookReturnsNoHook) {
    // The hook is global, so it is put back afterwards; EXPECT lets the test go on to do so even
    // when the check fails.
    QS_DELEGATE* saved = QOR::gHooks.onMain;
    QOR::gHooks.onMain = nullptr;
    const char* arguments[] = {"game"};
    EXPECT_EQ(QOR::RunMain(1, arguments), -108);
    QOR::gHooks.onMain = saved;
    delete QOR::gCommandLine;
    QOR::gCommandLine = nullptr;
}
}  // namespace
