#include "engine/platform/QORFatalLoadError.h"

#include <gtest/gtest.h>

namespace {
TEST(QORFatalLoadErrorDeathTest, ShowsTheRussianMessageAndExitsWithMinusOne) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // -1 is seen as 255; the box is also written to standard error with the name as its caption.
    EXPECT_EXIT(QOR::FatalLoadError("game.xml"), ::testing::ExitedWithCode(255),
                "game.xml: Ошибка загрузки \"game.xml\"\\.\nФайл не найден или ошибка синтаксиса\\. "
                "Например: не закрыт какой-либо узел");
}
}  // namespace
