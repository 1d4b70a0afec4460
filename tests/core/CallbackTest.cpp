/*
 * Checks that a callback record pairs an object pointer with a method or free function named at
 * compile time, forwards the arguments, and compares by that pair. The journal in Counter is the
 * evidence: targets append a line as they run, so the tests can tell both what was called and in
 * which order.
 */
#include "engine/core/Callback.h"

#include <gtest/gtest.h>

#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Closure.h"

namespace {
struct Counter {
    std::vector<std::string> calls;
    int32_t Add(int32_t amount) {
        calls.push_back("add " + std::to_string(amount));
        return amount + 1;
    }
    void Note() { calls.push_back("note"); }
    bool IsEmpty(const std::string& text) const { return text.empty(); }
};

// A free function receives the bound object as its first parameter, ahead of the call's own
// arguments.
void NoteFor(Counter* counter, int32_t value) { counter->calls.push_back("free " + std::to_string(value)); }

// Records live by value in bots, windows and listener maps of a steady frame.
static_assert(std::is_trivially_copyable_v<Callback<int32_t(int32_t)>>);
static_assert(std::is_same_v<Closure<int32_t>, Callback<void(int32_t)>>);

TEST(Callback, CallsTheBoundMethodOrFunctionWithItsObject) {
    Counter counter;
    EXPECT_EQ(Callback<int32_t(int32_t)>::Of<&Counter::Add>(&counter)(4), 5);
    Callback<void(int32_t)>::Of<&Counter::Add>(&counter)(2);  // the answer is dropped
    EXPECT_EQ(Callback<int32_t()>::Of<&Counter::Note>(&counter)(), 0);  // nothing answered: 0
    Callback<void(int32_t)>::Of<&NoteFor>(&counter)(7);
    EXPECT_TRUE(Callback<bool(const std::string&)>::Of<&Counter::IsEmpty>(&counter)(""));
    EXPECT_EQ(counter.calls, (std::vector<std::string>{"add 4", "add 2", "note", "free 7"}));
}

TEST(Callback, AnEmptyRecordIsFalseAndAnswersTheDefault) {
    const Callback<int32_t(int32_t)> empty;
    EXPECT_FALSE(empty);
    EXPECT_EQ(empty(3), 0);
    Closure<std::string>{}("nobody hears this");
    Counter counter;
    const auto bound = Callback<int32_t(int32_t)>::Of<&Counter::Add>(&counter);
    EXPECT_TRUE(bound);
    // Binding and testing a record must not call its target, so the journal is still empty here.
    EXPECT_TRUE(counter.calls.empty());
}

TEST(Callback, RecordsOfTheSameBindingAreEqual) {
    Counter first;
    Counter second;
    using Hook = Callback<void()>;
    EXPECT_EQ(Hook::Of<&Counter::Note>(&first), Hook::Of<&Counter::Note>(&first));
    // The method is the same and only the object differs, which is enough to make two records
    // unequal.
    EXPECT_NE(Hook::Of<&Counter::Note>(&first), Hook::Of<&Counter::Note>(&second));
    EXPECT_NE(Hook::Of<&Counter::Note>(&first), Hook{});
}
}  // namespace
