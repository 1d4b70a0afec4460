#pragma once
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>

// One store of a draw list: elements one after another from the start, and room after the end
// where the next ones are written in place. The room is never cleared, so that only what was
// written takes the process's memory; and when the lists have long used a small part of what was
// written once (a frame with a huge mesh), the store starts again at the size they ask for now.
// A steady frame neither grows nor settles it, so it allocates nothing.
template <typename T>
class QCDrawStore {
public:
    QCDrawStore() = default;
    // A copy holds the elements alone.
    QCDrawStore(const QCDrawStore& other) {
        if (other.end == 0) return;
        std::memcpy(Room(other.end), other.Data(), static_cast<size_t>(other.end) * sizeof(T));
        Advance(other.end);
    }
    QCDrawStore& operator=(const QCDrawStore& other) { return *this = QCDrawStore(other); }
    QCDrawStore(QCDrawStore&&) = default;
    QCDrawStore& operator=(QCDrawStore&&) = default;

    // Room for count elements after the end; the pointer holds until the next call for room or
    // the next reset.
    T* Room(int32_t count) {
        const size_t needed = static_cast<size_t>(end) + static_cast<size_t>(count);
        asked = std::max(asked, needed);
        if (needed > capacity) {
            const size_t grown = std::max(needed, 2 * capacity);
            std::unique_ptr<T[]> larger = std::make_unique_for_overwrite<T[]>(grown);
            if (end > 0) std::memcpy(larger.get(), elements.get(), static_cast<size_t>(end) * sizeof(T));
            elements = std::move(larger);
            capacity = grown;
        }
        return elements.get() + end;
    }
    // The count elements written in the room join the store.
    void Advance(int32_t count) {
        end += count;
        written = std::max(written, static_cast<size_t>(end));
    }
    // Empties the store; once a while of lists has passed, gives back what those lists left unused.
    void Reset() {
        used = std::max(used, static_cast<size_t>(end));
        end = 0;
        if (++resets < kSettleResets) return;
        if (written * sizeof(T) >= kSettleBytes && written > kFarBeyond * used) {
            elements = std::make_unique_for_overwrite<T[]>(asked);
            capacity = asked;
            written = 0;
        }
        resets = 0;
        used = asked = 0;
    }

    const T* Data() const { return elements.get(); }
    int32_t End() const { return end; }
    // The bytes written since the store last started.
    size_t WrittenBytes() const { return written * sizeof(T); }

private:
    // A while of lists: a second of frames.
    static constexpr int32_t kSettleResets = 60;
    // What the lists left unused is given back only when it is this large and so many times
    // what they used.
    static constexpr size_t kSettleBytes = 64 * 1024;
    static constexpr size_t kFarBeyond = 4;

    std::unique_ptr<T[]> elements;
    size_t capacity = 0;
    int32_t end = 0;
    size_t written = 0;
    // Over the lists of the while so far: the most used, and the most asked for with room.
    size_t used = 0;
    size_t asked = 0;
    int32_t resets = 0;
};
