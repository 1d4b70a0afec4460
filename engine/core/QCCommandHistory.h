#pragma once
#include <list>

#include "engine/core/QICommandBase.h"

// Executes commands, keeps the ones that ran (oldest first) and undoes the most recent one that
// can be undone. The history owns its commands.
class QCCommandHistory {
public:
    // Told of every execution and undo.
    class Listener {
    public:
        virtual ~Listener() = default;
        virtual void OnExecuted(QICommandBase& command) = 0;
        virtual void OnUndone(QICommandBase& command) = 0;
    };

    QCCommandHistory() = default;
    QCCommandHistory(const QCCommandHistory&) = delete;
    QCCommandHistory& operator=(const QCCommandHistory&) = delete;
    ~QCCommandHistory() { Clear(); }

    // Takes the command; one that fails to run is deleted and never enters the history.
    bool Execute(QICommandBase* command);
    // Skips newer commands that cannot be undone yet; they stay.
    bool Undo();
    void Clear();

    size_t Size() const { return commands.size(); }
    const std::list<QICommandBase*>& Commands() const { return commands; }
    void SetListener(Listener* value) { listener = value; }

private:
    std::list<QICommandBase*> commands;
    Listener* listener = nullptr;
};
