#pragma once
#include <string>

// An exclusive advisory lock (flock) on a file, taken without waiting and held for as long as the
// object lives. The kernel drops it when the process ends, however it ends, so a holder that was
// killed never blocks the next one. The file is made when missing and left in place afterwards:
// removing it would let two holders lock two different files of one name.
class QCFileLock {
public:
    enum class State {
        kHeld,        // this object holds the lock
        kTaken,       // another open of the file holds it: another process, or another lock object
        kUnavailable  // the file cannot be opened or locked; the reason went to standard error
    };

    explicit QCFileLock(std::string path);
    ~QCFileLock();
    QCFileLock(const QCFileLock&) = delete;
    QCFileLock& operator=(const QCFileLock&) = delete;

    State GetState() const { return state; }
    bool IsHeld() const { return state == State::kHeld; }
    const std::string& GetPath() const { return path; }

private:
    std::string path;
    int descriptor = -1;
    State state = State::kUnavailable;
};
