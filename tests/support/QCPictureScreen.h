#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>

#include "engine/platform/QS_IMAGE.h"
#include "tests/support/QCHeadlessEngine.h"
#include "tests/support/QCManualClock.h"
#include "tests/support/QORDrawProbes.h"

// The real engine headless on a repository of its own: the picture fixtures mounted as the group
// "graphics" and the game's cursor content as "data/share/main/other". Each frame moves a manual
// clock by a fixed time; the last frame of a run is read back before it is presented.
class QCPictureScreen : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Runs `count` update and draw passes of `milliseconds` each; `frame` holds the last picture.
    void Frames(int count, uint32_t milliseconds = 25);
    // Repository references of the entry; -1000 when there is no such entry.
    int32_t References(const char* resourceName);

    std::function<void()> update;  // called by the update hook
    std::function<void()> draw;    // called by the draw hook, before the read-back
    QS_IMAGE frame;

private:
    std::filesystem::path previous;
    std::filesystem::path start;
    std::unique_ptr<QCManualClock> clock;
    std::unique_ptr<QCHeadlessEngine> engine;
    bool readBack = false;
};

namespace QOR::Test {
// The renderer's clear colour: where nothing was drawn.
constexpr uint32_t kBackground = 0xFF444444;
// The fixture quadrants.png unscaled with its upper-left corner at (left, top): its red, green,
// blue and white blocks of 8 x 8, probed away from the blocks' borders.
void ExpectQuadrantsAt(const QS_IMAGE& frame, int left, int top);
}  // namespace QOR::Test
