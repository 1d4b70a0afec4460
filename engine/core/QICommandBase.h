#pragma once
#include <cstdint>
#include <string>

// An undoable command of the history. A command that posts its own events holds a KeepAlive
// meanwhile: a history that drops it from inside one of those deliveries only marks it, and the
// last KeepAlive deletes it.
class QICommandBase {
public:
    explicit QICommandBase(std::string name) : name(std::move(name)) {}
    QICommandBase(const QICommandBase&) = delete;
    QICommandBase& operator=(const QICommandBase&) = delete;
    virtual ~QICommandBase() = default;

    virtual bool Execute() = 0;
    virtual void Undo() = 0;
    virtual bool CanUndo() const = 0;

    class KeepAlive {
    public:
        explicit KeepAlive(QICommandBase& command) : command(command) { ++command.keepAlive; }
        KeepAlive(const KeepAlive&) = delete;
        KeepAlive& operator=(const KeepAlive&) = delete;
        // Code after the scope must not touch the command: it may be gone.
        ~KeepAlive() {
            if (--command.keepAlive == 0 && command.disposed) delete &command;
        }

    private:
        QICommandBase& command;
    };

    // Deletes the command now, or when its last KeepAlive ends.
    static void Dispose(QICommandBase* command) {
        if (command == nullptr) return;
        if (command->keepAlive > 0) {
            command->disposed = true;
        } else {
            delete command;
        }
    }

    std::string name;

private:
    int32_t keepAlive = 0;
    bool disposed = false;
};
