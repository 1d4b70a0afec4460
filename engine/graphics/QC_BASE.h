#pragma once
#include <bit>
#include <cstdint>
#include <string>

#include "engine/core/QORResult.h"

namespace QOR {
// A bot's id tag: four characters in one word, the first in the highest byte.
constexpr uint32_t MakeTag(const char (&text)[5]) {
    return (uint32_t(uint8_t(text[0])) << 24) | (uint32_t(uint8_t(text[1])) << 16) |
           (uint32_t(uint8_t(text[2])) << 8) | uint32_t(uint8_t(text[3]));
}
}  // namespace QOR

// The base of every bot: a small heap object that answers integer messages through one handler.
// Lists tick, draw and feed input to their bots with these messages and delete the ones that
// answer kFinished.
class QC_BASE {
public:
    // Messages; the arguments are x, y, z and a pointer-sized data word.
    static constexpr int32_t kTick = 1;
    static constexpr int32_t kDraw = 2;
    static constexpr int32_t kSetPosition = 12;       // x, y
    static constexpr int32_t kItemWidth = 23;         // answers the width
    static constexpr int32_t kItemHeight = 24;        // answers the height
    static constexpr int32_t kSetParentTransform = 32;  // data: QS_TRANSFORM3*
    static constexpr int32_t kSetCompletion = 38;     // data: const QS_DELEGATE*
    static constexpr int32_t kFinishNow = 45;
    static constexpr int32_t kMouseDown = 47;         // data: button code
    static constexpr int32_t kMouseUp = 48;           // data: button code
    static constexpr int32_t kMouseMove = 49;
    static constexpr int32_t kPicturesAcquired = 50;
    static constexpr int32_t kPicturesReleased = 51;
    static constexpr int32_t kRefresh = 56;
    static constexpr int32_t kSetAlpha = 57;          // x: the alpha (0..1) of what it draws

    // Answers with a meaning to lists, the shared result codes under the bots' own names.
    static constexpr int32_t kFinished = QOR::kFinished;  // delete me
    static constexpr int32_t kTaken = QOR::kTaken;        // stop this pass

    // The priority of the engine's own bots: 3.4e38 as its bits give it, just below the largest
    // float, so that they run first in every list.
    static constexpr float kEnginePriority = std::bit_cast<float>(uint32_t{0x7F7FC99E});

    static constexpr uint32_t kNoIdTag = QOR::MakeTag("noid");

    QC_BASE() = default;
    QC_BASE(const QC_BASE&) = delete;
    QC_BASE& operator=(const QC_BASE&) = delete;
    virtual ~QC_BASE() = default;

    virtual int32_t HandleMessage(int32_t id, float x, float y, float z, intptr_t data) = 0;

    std::string name = "nonamed";
    std::string secondName = "nolastname";
    uint32_t idTag = kNoIdTag;
    float priority = 0.0f;
    uint8_t tickGroup = 1;
    uint8_t drawGroup = 1;
};
