/*
 * Checks the order in which a command history runs, undoes and deletes the commands it is given.
 * Step writes each execute, undo and delete into a journal owned by the test, and comparing that
 * journal with an exact sequence proves both order and ownership. Commands are made with new and
 * handed over for good: the history deletes them after an undo, after a failed run, on Clear and
 * at its own end. The last two tests call back into the history from inside a running undo,
 * through the duringUndo hook.
 */
#include "engine/core/QCCommandHistory.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {
// A command that writes what happens to it into a journal.
class Step : public QICommandBase {
public:
    Step(std::string name, std::vector<std::string>& journal, bool runs = true, bool undoable = true)
        : QICommandBase(std::move(name)), journal(journal), runs(runs), undoable(undoable) {}
    // The destructor still writes to the journal, so a journal has to outlive the history; the
    // tests get this by declaring it first.
    ~Step() override { journal.push_back("delete " + name); }

    bool Execute() override {
        journal.push_back("execute " + name);
        return runs;
    }
    void Undo() override {
        // The hook below may clear the history that owns this step. The guard puts the deletion
        // off until this scope ends, so the "delete" entry comes after everything the hook wrote.
        QICommandBase::KeepAlive alive(*this);
        journal.push_back("undo " + name);
        if (duringUndo) duringUndo();
    }
    bool CanUndo() const override { return undoable; }

    std::vector<std::string>& journal;
    bool runs;
    bool undoable;
    std::function<void()> duringUndo;
};

using Journal = std::vector<std::string>;

std::vector<std::string> Names(const QCCommandHistory& history) {
    std::vector<std::string> names;
    for (const QICommandBase* command : history.Commands()) names.push_back(command->name);
    return names;
}

TEST(CommandHistory, UndoesTheMostRecentUndoableCommandFirst) {
    Journal journal;
    QCCommandHistory history;
    EXPECT_FALSE(history.Undo());
    ASSERT_TRUE(history.Execute(new Step("A", journal)));
    ASSERT_TRUE(history.Execute(new Step("B", journal)));
    EXPECT_TRUE(history.Undo());
    EXPECT_TRUE(history.Undo());
    EXPECT_FALSE(history.Undo());
    EXPECT_EQ(journal, (Journal{"execute A", "execute B", "undo B", "delete B", "undo A", "delete A"}));
}

TEST(CommandHistory, CommandThatCannotBeUndoneYetIsSkippedAndStays) {
    Journal journal;
    QCCommandHistory history;
    history.Execute(new Step("A", journal));
    auto* b = new Step("B", journal, true, false);
    history.Execute(b);
    // B is newer but refuses, so the search passes over it and undoes A.
    EXPECT_TRUE(history.Undo());
    EXPECT_EQ(Names(history), (std::vector<std::string>{"B"}));
    EXPECT_FALSE(history.Undo());  // only B is left and it cannot be undone
    EXPECT_EQ(Names(history), (std::vector<std::string>{"B"}));
    b->undoable = true;
    EXPECT_TRUE(history.Undo());
    EXPECT_EQ(history.Size(), 0u);
}

TEST(CommandHistory, FailedCommandIsDeletedAndNeverKept) {
    Journal journal;
    QCCommandHistory history;
    EXPECT_FALSE(history.Execute(nullptr));
    // A false result also means the pointer is dead: "delete A" is written before Execute returns.
    EXPECT_FALSE(history.Execute(new Step("A", journal, false)));
    EXPECT_EQ(journal, (Journal{"execute A", "delete A"}));
    EXPECT_EQ(history.Size(), 0u);
}

TEST(CommandHistory, ClearAndDestructionDeleteEveryCommand) {
    Journal journal;
    {
        QCCommandHistory history;
        history.Execute(new Step("A", journal));
        history.Clear();
        EXPECT_EQ(history.Size(), 0u);
        EXPECT_FALSE(history.Undo());
        history.Execute(new Step("B", journal));
    }
    EXPECT_EQ(journal, (Journal{"execute A", "delete A", "execute B", "delete B"}));
}

TEST(CommandHistory, ListenerHearsExecutionsAndUndos) {
    struct Told : QCCommandHistory::Listener {
        Journal said;
        void OnExecuted(QICommandBase& command) override { said.push_back("ran " + command.name); }
        void OnUndone(QICommandBase& command) override { said.push_back("undid " + command.name); }
    } told;
    Journal journal;
    QCCommandHistory history;
    history.SetListener(&told);
    // A fails, so the listener must hear nothing of it; only B appears in the expected list.
    history.Execute(new Step("A", journal, false));
    history.Execute(new Step("B", journal));
    history.Undo();
    EXPECT_EQ(told.said, (Journal{"ran B", "undid B"}));
}

TEST(CommandHistory, CommandClearedDuringItsOwnUndoLivesUntilItsUndoEnds) {
    Journal journal;
    QCCommandHistory history;
    history.Execute(new Step("A", journal));
    auto* b = new Step("B", journal);
    history.Execute(b);
    // B's undo posts an event whose listener restarts the level: the history is cleared while
    // B is still inside its undo.
    b->duringUndo = [&] {
        history.Clear();
        journal.push_back("cleared");
        EXPECT_EQ(b->name, "B");  // still alive
    };
    EXPECT_TRUE(history.Undo());
    EXPECT_EQ(journal, (Journal{"execute A", "execute B", "undo B", "delete A", "cleared", "delete B"}));
    EXPECT_EQ(history.Size(), 0u);
}

TEST(CommandHistory, NestedUndoDuringAnUndoTakesTheNextCommand) {
    Journal journal;
    QCCommandHistory history;
    history.Execute(new Step("A", journal));
    auto* b = new Step("B", journal);
    history.Execute(b);
    // B must no longer be on offer while its own undo runs, otherwise this call would pick B again
    // instead of A.
    b->duringUndo = [&] { EXPECT_TRUE(history.Undo()); };
    EXPECT_TRUE(history.Undo());
    // The inner undo finishes first, so A is deleted while B is still alive, and B goes last.
    EXPECT_EQ(journal, (Journal{"execute A", "execute B", "undo B", "undo A", "delete A", "delete B"}));
}
}  // namespace
