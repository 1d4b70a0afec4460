/*
 * Checks that a delegate record calls its function with the right argument, and that the hook
 * helpers go through it. Record is the function under call: it notes its argument and the number
 * of calls in globals, which SetUp resets because the tests share them. A passed 0 stands for the
 * stored user data, and this rule runs through all of the calls.
 */
#include "engine/core/QS_DELEGATE.h"

#include <gtest/gtest.h>

#include "engine/core/QS_APP_HOOKS.h"

namespace {
intptr_t gLastValue = 0;
int gCalls = 0;

int32_t Record(intptr_t value) {
    gLastValue = value;
    ++gCalls;
    // The added 100 tells the function's return value apart from its argument: 107 means that it
    // ran with 7.
    return static_cast<int32_t>(value) + 100;
}

class Delegate : public testing::Test {
protected:
    void SetUp() override {
        gLastValue = 0;
        gCalls = 0;
        // The record is allocated on the heap and belongs to the fixture, which deletes it in
        // TearDown.
        record = QS_DELEGATE::Create(Record);
        record->userData = 7;
    }
    void TearDown() override { delete record; }
    QS_DELEGATE* record = nullptr;
};

TEST_F(Delegate, CreateStartsWithNoUserDataAndAnEmptyScript) {
    QS_DELEGATE* fresh = QS_DELEGATE::Create(Record);
    EXPECT_EQ(fresh->userData, 0);
    EXPECT_TRUE(fresh->script.empty());
    EXPECT_EQ(fresh->function, &Record);
    delete fresh;
}

TEST_F(Delegate, InvokePassesTheValueOrTheUserDataForZero) {
    EXPECT_EQ(QS_DELEGATE::Invoke(record, 0), 107);
    EXPECT_EQ(gLastValue, 7);
    EXPECT_EQ(QS_DELEGATE::Invoke(record, 3), 103);
    EXPECT_EQ(gLastValue, 3);
}

TEST_F(Delegate, InvokeWithoutRecordOrFunction) {
    // A missing record gives an error code, while a record without a function gives a plain 0.
    EXPECT_EQ(QS_DELEGATE::Invoke(nullptr, 5), -108);
    QS_DELEGATE empty;
    EXPECT_EQ(QS_DELEGATE::Invoke(&empty, 5), 0);
    EXPECT_EQ(gCalls, 0);
}

TEST_F(Delegate, UserDataCarriesAPointer) {
    int target = 0;
    record->userData = reinterpret_cast<intptr_t>(&target);
    // Passing 0 is what makes Invoke hand over the stored pointer.
    QS_DELEGATE::Invoke(record, 0);
    EXPECT_EQ(reinterpret_cast<int*>(gLastValue), &target);
}

TEST_F(Delegate, HooksPassUserDataAndKeyHooksPassTheCode) {
    QOR::RaiseHook(record);
    EXPECT_EQ(gLastValue, 7);
    QOR::RaiseKeyHook(record, 65);
    EXPECT_EQ(gLastValue, 65);
    // Key code 0 can't reach the function, because it is replaced by the user data, here 7.
    QOR::RaiseKeyHook(record, 0);
    EXPECT_EQ(gLastValue, 7);

    QS_DELEGATE empty;
    QOR::RaiseHook(nullptr);
    QOR::RaiseHook(&empty);
    QOR::RaiseKeyHook(&empty, 1);
    // The three calls come from the real record above. The null and empty hooks must add none.
    EXPECT_EQ(gCalls, 3);
}
}  // namespace
