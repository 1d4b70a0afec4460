#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/graphics/QC_BASE.h"

// An ordered set of owned bots, kept sorted by priority (highest first). Ticks go front to back,
// draws back to front, so the highest priority runs first and is drawn on top.
class QCBotList {
public:
    // Filter modes, comparing a bot's group with the list's; any other mode passes every bot.
    static constexpr int32_t kAtMost = 2;    // bot group <= list group
    static constexpr int32_t kEqual = 3;
    static constexpr int32_t kAtLeast = 5;   // bot group >= list group
    static constexpr int32_t kDifferent = 6;

    QCBotList() = default;
    QCBotList(const QCBotList&) = delete;
    QCBotList& operator=(const QCBotList&) = delete;
    // Deletes the bots still held, so that no owner can leak them.
    ~QCBotList();

    // The list owns the bot from now on; a bot added during a pass is reached in that pass.
    void Add(QC_BASE* bot);

    // The tick pass: sends kTick front to back, deletes the bots that answer kFinished, stops at
    // kTaken, and sorts afterwards when a bot of higher priority was met behind a lower one.
    void Update();
    // The draw pass: kDraw back to front to the bots that pass the draw filter, up to a kTaken.
    void Draw();
    // Sends a message to every bot (tag 0) or to the bots with that id tag, in queue order;
    // returns the last answer, 0 when no bot got it.
    int32_t SendMessage(int32_t id, float x, float y, float z, intptr_t data, uint32_t tag);
    // Takes the bot out without deleting it; false when it is not here.
    bool Detach(QC_BASE* bot);
    // Deletes every bot and frees the storage; the list can be filled again.
    void DeleteAll();

    static bool ComparePriority(const QC_BASE* a, const QC_BASE* b);
    static bool PassesFilter(uint8_t botGroup, uint8_t listGroup, int32_t mode);

    size_t Size() const { return bots.size(); }
    bool Empty() const { return bots.empty(); }
    QC_BASE* At(size_t index) const { return bots[index]; }

    QC_BASE* current = nullptr;   // the bot being handled; null between passes
    int32_t outOfOrder = 0;
    QC_BASE* previous = nullptr;  // the one handled before it in this pass
    uint8_t tickGroup = 1;
    int32_t tickMode = kAtLeast;
    uint8_t drawGroup = 1;
    int32_t drawMode = kAtLeast;
    std::vector<QC_BASE*> bots;   // in priority order
    uint8_t locked = 0;           // while set, Update does nothing

private:
    void SortByPriority();
};
