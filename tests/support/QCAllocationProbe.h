#pragma once
#include <cstddef>

// Watches the heap requests made through operator new on its thread while it lives: how many
// there were and the largest. A program that uses the probe links its replacement of operator
// new, which reports to it; other programs keep the library's.
class QCAllocationProbe {
public:
    QCAllocationProbe();
    ~QCAllocationProbe();
    QCAllocationProbe(const QCAllocationProbe&) = delete;
    QCAllocationProbe& operator=(const QCAllocationProbe&) = delete;

    void Record(size_t size);
    size_t Count() const { return count_; }
    size_t Largest() const { return largest_; }

private:
    QCAllocationProbe* previous_;
    size_t count_ = 0;
    size_t largest_ = 0;
};
