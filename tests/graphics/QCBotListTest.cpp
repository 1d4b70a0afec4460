/*
 * Tests two ways of running bots: a QCBotList, which ticks, sorts, draws and messages many bots,
 * and a deque in which the front bot holds back the rest. Scripted bots write each message they
 * get into a journal and return preset answers, so a test compares the journal, the deletion count
 * and the remaining names with what the pass should have done. A bot's answer steers the pass:
 * kFinished has it deleted, kTaken ends the pass early, and 0 lets it go on. Bots are heap objects
 * handed over as raw pointers, and a test deletes only those it has detached.
 */
#include <gtest/gtest.h>

#include <bit>
#include <deque>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engine/graphics/QCBotList.h"
#include "engine/graphics/QORBotQueue.h"

namespace {
// A bot that writes what it was sent into a shared journal and answers as told.
struct Journal {
    std::vector<std::string> entries;
    // Counts destructor runs, so a test can tell a bot that was deleted from one that merely left
    // its list.
    int deleted = 0;
};

// Answers tick, draw and other messages from three separate fields. A test can therefore make a
// bot stop the draw pass while it still ticks normally.
class ScriptedBot : public QC_BASE {
public:
    ScriptedBot(Journal& journal, std::string label, float priorityValue)
        : journal_(journal), label_(std::move(label)) {
        priority = priorityValue;
    }
    ~ScriptedBot() override { ++journal_.deleted; }

    int32_t HandleMessage(int32_t id, float, float, float, intptr_t) override {
        // Entries read label, colon, message: "p0:tick", "p0:draw", or the bare number for other
        // ids, as in "a:56".
        journal_.entries.push_back(label_ + (id == kTick ? ":tick" : id == kDraw ? ":draw" : ":" + std::to_string(id)));
        if (id == kTick) {
            // The hook runs before tickAnswer is read, so it may change the list or the answer,
            // but it must not delete this bot.
            if (onTick) onTick();
            return tickAnswer;
        }
        return id == kDraw ? drawAnswer : otherAnswer;
    }

    int32_t tickAnswer = 0;
    int32_t drawAnswer = 0;
    int32_t otherAnswer = 0;
    std::function<void()> onTick;

private:
    // Held by reference, and the destructor still writes to it, so the journal must outlive the
    // bot. Each test declares it before the list or queue.
    Journal& journal_;
    std::string label_;
};

// Reads the list in its present order, front first, which shows the effect of sorting and removal
// without sending any message.
std::vector<std::string> Labels(const QCBotList& list) {
    std::vector<std::string> out;
    for (size_t i = 0; i < list.Size(); ++i) out.push_back(list.At(i)->name);
    return out;
}

// Sets the label for journal entries and the bot's name for Labels. The caller owns the result
// until it is added to a list or queue.
ScriptedBot* Make(Journal& journal, const char* label, float priority) {
    auto* bot = new ScriptedBot(journal, label, priority);
    bot->name = label;
    return bot;
}
}  // namespace

TEST(QCBotList, EngineBotPriorityHasItsExactBits) {
    // Checks the bit pattern as well as the value, so a slightly different literal fails. It lies
    // just below the largest float, whose bits are 0x7F7FFFFF.
    EXPECT_EQ(std::bit_cast<uint32_t>(QC_BASE::kEnginePriority), 0x7F7FC99Eu);
    EXPECT_EQ(QC_BASE::kEnginePriority, 3.4e38f);
    EXPECT_LT(QC_BASE::kEnginePriority, std::numeric_limits<float>::max());
}

TEST(QCBotList, TicksInQueueOrderThenSortsHighestFirstAndDrawsBackToFront) {
    Journal journal;
    QCBotList list;
    list.Add(Make(journal, "p0", 0));
    list.Add(Make(journal, "p5", 5));
    list.Add(Make(journal, "p3", 3));
    list.Update();
    // Ticks follow the order of adding (0, 5, 3) because sorting comes after the pass. The new
    // order 5, 3, 0 shows in Labels at once, and Draw then walks it from the end, so the highest
    // priority is drawn last, on top.
    EXPECT_EQ(journal.entries, (std::vector<std::string>{"p0:tick", "p5:tick", "p3:tick"}));
    EXPECT_EQ(Labels(list), (std::vector<std::string>{"p5", "p3", "p0"}));
    EXPECT_EQ(list.outOfOrder, 0);
    EXPECT_EQ(list.current, nullptr);

    journal.entries.clear();
    list.Draw();
    EXPECT_EQ(journal.entries, (std::vector<std::string>{"p0:draw", "p3:draw", "p5:draw"}));
}

TEST(QCBotList, EqualPrioritiesKeepTheirOrderWhenSorted) {
    Journal journal;
    QCBotList list;
    const char* labels[] = {"a", "b", "c", "d", "e"};
    // Five equal bots go in before the higher one. The sort must move "high" past all of them
    // without changing their order among themselves, which also decides who is drawn over whom.
    for (const char* label : labels) list.Add(Make(journal, label, 1));
    list.Add(Make(journal, "high", 2));
    list.Update();
    EXPECT_EQ(Labels(list), (std::vector<std::string>{"high", "a", "b", "c", "d", "e"}));
}

TEST(QCBotList, AFinishedBotIsDeletedInThePassAndTheNextOneStillTicks) {
    Journal journal;
    QCBotList list;
    list.Add(Make(journal, "a", 0));
    auto* done = Make(journal, "done", 0);
    // The finished bot sits in the middle: once it is removed, "c" moves into its place and must
    // still get its tick in the same pass.
    done->tickAnswer = QC_BASE::kFinished;
    list.Add(done);
    list.Add(Make(journal, "c", 0));
    list.Update();
    EXPECT_EQ(journal.entries, (std::vector<std::string>{"a:tick", "done:tick", "c:tick"}));
    EXPECT_EQ(journal.deleted, 1);
    EXPECT_EQ(Labels(list), (std::vector<std::string>{"a", "c"}));
}

TEST(QCBotList, ATakenAnswerStopsThePassWithoutSorting) {
    Journal journal;
    QCBotList list;
    list.Add(Make(journal, "low", 0));
    auto* stopper = Make(journal, "stop", 4);
    // "behind" has the highest priority but stands after the stopper, so it is neither ticked nor
    // moved forward. outOfOrder stays 1 because the sort that clears it did not run.
    stopper->tickAnswer = QC_BASE::kTaken;
    list.Add(stopper);
    list.Add(Make(journal, "behind", 9));
    list.Update();
    EXPECT_EQ(journal.entries, (std::vector<std::string>{"low:tick", "stop:tick"}));
    EXPECT_EQ(Labels(list), (std::vector<std::string>{"low", "stop", "behind"}));
    EXPECT_EQ(list.outOfOrder, 1);
}

TEST(QCBotList, ABotAddedDuringThePassIsTickedInThatPass) {
    Journal journal;
    QCBotList list;
    auto* spawner = Make(journal, "spawner", 0);
    spawner->onTick = [&] {
        // The size check limits the spawner to one child. The child lands behind the spawner, so
        // the running pass must notice that the list has grown.
        if (list.Size() == 1) list.Add(Make(journal, "child", 0));
    };
    list.Add(spawner);
    list.Update();
    EXPECT_EQ(journal.entries, (std::vector<std::string>{"spawner:tick", "child:tick"}));
}

TEST(QCBotList, ABotThatLeavesItsListDuringItsTickIsNotDeletedByIt) {
    Journal journal;
    QCBotList list;
    auto* leaver = Make(journal, "leaver", 0);
    leaver->tickAnswer = QC_BASE::kFinished;
    // The bot detaches itself and then still answers kFinished. The list no longer owns it and
    // must not delete it, nor skip "other", which has moved up to the front. The test deletes the
    // leaver itself.
    leaver->onTick = [&] { list.Detach(leaver); };
    list.Add(leaver);
    list.Add(Make(journal, "other", 0));
    list.Update();
    EXPECT_EQ(journal.entries, (std::vector<std::string>{"leaver:tick", "other:tick"}));
    EXPECT_EQ(journal.deleted, 0);
    EXPECT_EQ(Labels(list), (std::vector<std::string>{"other"}));
    delete leaver;
}

TEST(QCBotList, FiltersSkipBotsByGroup) {
    // The bot's group is compared with the list's: with list group 1, kAtLeast passes bots 1 and
    // 2, kAtMost passes 0 and 1. Mode 0 filters nothing.
    struct Case {
        int32_t mode;
        uint8_t listGroup;
        std::vector<std::string> ticked;
    };
    const Case cases[] = {
        {QCBotList::kAtLeast, 1, {"g1", "g2"}},
        {QCBotList::kAtMost, 1, {"g0", "g1"}},
        {QCBotList::kEqual, 1, {"g1"}},
        {QCBotList::kDifferent, 1, {"g0", "g2"}},
        {0, 1, {"g0", "g1", "g2"}},
    };
    for (const Case& c : cases) {
        Journal journal;
        QCBotList list;
        list.tickMode = c.mode;
        list.tickGroup = c.listGroup;
        for (uint8_t g = 0; g < 3; ++g) {
            auto* bot = Make(journal, ("g" + std::to_string(g)).c_str(), 0);
            bot->tickGroup = g;
            list.Add(bot);
        }
        list.Update();
        std::vector<std::string> ticked;
        // Cuts each entry at the colon, so "g1:tick" becomes "g1".
        for (const std::string& e : journal.entries) ticked.push_back(e.substr(0, e.find(':')));
        EXPECT_EQ(ticked, c.ticked) << "mode " << c.mode;
    }
}

TEST(QCBotList, DrawGroupZeroNeverDrawsAndTakenStopsTheDrawPass) {
    Journal journal;
    QCBotList list;
    auto* hidden = Make(journal, "hidden", 9);
    // Group 0 keeps this bot out of both draw passes, whatever its priority.
    hidden->drawGroup = 0;
    list.Add(hidden);
    list.Add(Make(journal, "front", 5));
    auto* top = Make(journal, "taker", 3);
    // The bots were added highest first, so drawing starts at "back". The taker is drawn itself,
    // and its answer then keeps "front" from being drawn until the answer is set back to 0.
    top->drawAnswer = QC_BASE::kTaken;
    list.Add(top);
    list.Add(Make(journal, "back", 1));
    list.Draw();
    EXPECT_EQ(journal.entries, (std::vector<std::string>{"back:draw", "taker:draw"}));
    journal.entries.clear();
    top->drawAnswer = 0;
    list.Draw();
    EXPECT_EQ(journal.entries, (std::vector<std::string>{"back:draw", "taker:draw", "front:draw"}));
}

TEST(QCBotList, SendMessageByTagReachesTheDefaultTaggedBotsAndAnswersTheLast) {
    Journal journal;
    QCBotList list;
    auto* a = Make(journal, "a", 0);
    a->otherAnswer = 7;
    auto* tagged = Make(journal, "t", 0);
    tagged->idTag = QOR::MakeTag("grid");
    tagged->otherAnswer = 9;
    auto* b = Make(journal, "b", 0);
    b->otherAnswer = 11;
    list.Add(a);
    list.Add(tagged);
    list.Add(b);
    // kNoIdTag matches the bots whose tag was never set, here a and b, and the result is the last
    // one's answer, 11 rather than 7.
    EXPECT_EQ(list.SendMessage(56, 0, 0, 0, 0, QC_BASE::kNoIdTag), 11);
    EXPECT_EQ(journal.entries, (std::vector<std::string>{"a:56", "b:56"}));
    EXPECT_EQ(list.SendMessage(56, 0, 0, 0, 0, QOR::MakeTag("grid")), 9);
    EXPECT_EQ(list.SendMessage(56, 0, 0, 0, 0, 0), 11);
    // With no bot of that tag there is no answer to pass on, and the result is 0.
    EXPECT_EQ(list.SendMessage(56, 0, 0, 0, 0, QOR::MakeTag("none")), 0);
}

TEST(QCBotList, DetachLeavesTheBotAliveAndDeleteAllEmpties) {
    Journal journal;
    QCBotList list;
    auto* kept = Make(journal, "kept", 0);
    list.Add(kept);
    list.Add(Make(journal, "other", 0));
    EXPECT_TRUE(list.Detach(kept));
    // A second Detach finds nothing and reports false, so a caller can tell whether the bot was in
    // the list.
    EXPECT_FALSE(list.Detach(kept));
    list.DeleteAll();
    // Only "other" was still in the list, so one deletion is counted. The emptied list then
    // accepts new bots.
    EXPECT_EQ(journal.deleted, 1);
    EXPECT_TRUE(list.Empty());
    list.Add(Make(journal, "again", 0));
    EXPECT_EQ(list.Size(), 1u);
    delete kept;
}

TEST(QCBotList, LockedListDoesNotTick) {
    Journal journal;
    QCBotList list;
    list.Add(Make(journal, "a", 0));
    list.locked = 1;
    list.Update();
    EXPECT_TRUE(journal.entries.empty());
}

TEST(QORBotQueue, FinishingBotsRunOneAfterAnotherInOneCall) {
    Journal journal;
    std::deque<QC_BASE*> queue;
    // An empty queue reports false.
    EXPECT_FALSE(QOR::UpdateBotQueue(queue));
    for (const char* label : {"1", "2", "3"}) {
        auto* bot = Make(journal, label, 0);
        bot->tickAnswer = QC_BASE::kFinished;
        queue.push_back(bot);
    }
    // Each finished bot makes way for the next within the same call. The result is true although
    // the queue ends empty, so it does not mean that bots remain.
    EXPECT_TRUE(QOR::UpdateBotQueue(queue));
    EXPECT_TRUE(queue.empty());
    EXPECT_EQ(journal.entries, (std::vector<std::string>{"1:tick", "2:tick", "3:tick"}));
    EXPECT_EQ(journal.deleted, 3);
}

TEST(QORBotQueue, OnlyTheFrontRunsAndDeletesTakeFromEitherEnd) {
    Journal journal;
    std::deque<QC_BASE*> queue;
    for (const char* label : {"1", "2", "3"}) queue.push_back(Make(journal, label, 0));
    // Bot 1 answers 0 and stays in front, so 2 and 3 get no tick.
    EXPECT_TRUE(QOR::UpdateBotQueue(queue));
    EXPECT_EQ(journal.entries, (std::vector<std::string>{"1:tick"}));
    // Takes bot 3 from the back and leaves the running one in front. DeleteAllBots then removes
    // the other two, which makes three deletions.
    QOR::DeleteLastBot(queue);
    EXPECT_EQ(queue.size(), 2u);
    EXPECT_EQ(queue.front()->name, "1");
    QOR::DeleteAllBots(queue);
    EXPECT_TRUE(queue.empty());
    EXPECT_EQ(journal.deleted, 3);
    // On an empty queue this must do nothing.
    QOR::DeleteLastBot(queue);
}
