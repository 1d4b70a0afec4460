#include "engine/core/QCCommandHistory.h"

bool QCCommandHistory::Execute(QICommandBase* command) {
    if (command == nullptr) return false;
    if (!command->Execute()) {
        QICommandBase::Dispose(command);
        return false;
    }
    commands.push_back(command);
    if (listener != nullptr) listener->OnExecuted(*command);
    return true;
}

bool QCCommandHistory::Undo() {
    for (auto it = commands.rbegin(); it != commands.rend(); ++it) {
        QICommandBase* command = *it;
        if (!command->CanUndo()) continue;
        // Unlinked first: an undo or a clear started by the command's own events must not reach it.
        commands.erase(std::next(it).base());
        command->Undo();
        if (listener != nullptr) listener->OnUndone(*command);
        QICommandBase::Dispose(command);
        return true;
    }
    return false;
}

void QCCommandHistory::Clear() {
    // Emptied before deleting, so a command's destructor never sees a half-cleared history.
    std::list<QICommandBase*> dropped;
    dropped.swap(commands);
    for (QICommandBase* command : dropped) QICommandBase::Dispose(command);
}
