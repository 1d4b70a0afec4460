/*
 * Measures the line sweep by frame numbers. A grid of adjoining cells is built, the bot runs in a
 * bot list at a fixed 0.1 s per frame, and a record keeps the first frame in which each cell's
 * effect animation plays and the frame in which the finish callback comes. The tests compare these
 * frames between diagonals and with the sweep's time.
 */
#include "game/gameplay/gcBot_ElementsEffect_Line.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/QS_APP_HOOKS.h"
#include "engine/graphics/G_ANIMATION.h"
#include "engine/graphics/QCBotList.h"
#include "game/gameplay/gcElement.h"

namespace {
// A grid of 30-pixel cells from (100, 100), row-major.
struct Grid {
    Grid(int32_t columns, int32_t rows) {
        for (int32_t r = 0; r < rows; ++r)
            for (int32_t c = 0; c < columns; ++c) {
                owned.push_back(std::make_unique<gcElement>(GEElement::kSquare, r, c));
                gcElement* cell = owned.back().get();
                cell->width = cell->height = 30;
                cell->left = 100.0f + 30.0f * static_cast<float>(c);
                cell->top = 100.0f + 30.0f * static_cast<float>(r);
                cell->transform.position = {cell->left + 15.0f, cell->top + 15.0f, 0.0f};
                cells.push_back(cell);
            }
    }
    std::vector<std::unique_ptr<gcElement>> owned;
    // Raw pointers to the elements in owned, in the same order. They stay valid while that vector
    // grows, since the elements sit on the heap, but the grid must outlive a sweep over it.
    gcCells cells;
};

struct Sweep {
    // The frame in which each cell's animation started (-1: never), and the frame it ended in.
    std::vector<int> started;
    int frame = 0;
    int ended = -1;
};

// Frames of 0.1 s.
Sweep SweepOver(const gcCells& cells, float time, int frames) {
    QOR::gHooks.frameTime = 0.1f;
    G_ANIMATION animation;
    QCBotList list;
    Sweep sweep;
    sweep.started.assign(cells.size(), -1);
    auto* bot = new gcBot_ElementsEffect_Line(time, 0.0f, cells, &animation);
    // The callback reads the frame number from the Sweep it is handed, which is why the loop below
    // counts in sweep.frame and not in a local variable.
    bot->finishCallback = {&sweep, [](void* data) -> int32_t {
                               auto* seen = static_cast<Sweep*>(data);
                               seen->ended = seen->frame;
                               return 0;
                           }};
    list.Add(bot);
    for (sweep.frame = 0; sweep.frame < frames; ++sweep.frame) {
        list.Update();
        for (size_t i = 0; i < cells.size(); ++i)
            if (sweep.started[i] < 0 && cells[i]->effectAnimation.playing != 0) sweep.started[i] = sweep.frame;
    }
    // The frame time is global, so it goes back to zero for whatever runs next.
    QOR::gHooks.frameTime = 0.0f;
    return sweep;
}

TEST(gcBot_ElementsEffect_Line, TheLineSweepsDiagonallyFromTheFirstCellPastTheLast) {
    Grid grid(3, 3);
    const Sweep sweep = SweepOver(grid.cells, 1.0f, 20);
    // Cells on one anti-diagonal start together, each diagonal no earlier than the one before it
    // (the first cell lies on the line from the start and its neighbours cross it at once).
    for (int32_t r = 0; r < 3; ++r)
        for (int32_t c = 0; c < 3; ++c) {
            const int at = sweep.started[static_cast<size_t>(r * 3 + c)];
            ASSERT_GE(at, 0) << c << "," << r;
            EXPECT_EQ(at, sweep.started[static_cast<size_t>(c * 3 + r)]);
            if (c + r > 0) {
                EXPECT_GE(at, sweep.started[static_cast<size_t>(c + r - 1)]);
            }
        }
    // Indices 2, 5 and 8 are the right-hand column, on diagonals 2, 3 and 4, which must start
    // strictly one after another.
    EXPECT_LT(sweep.started[2], sweep.started[5]);
    EXPECT_LT(sweep.started[5], sweep.started[8]);
    EXPECT_GE(sweep.ended, 10);
    EXPECT_LE(sweep.ended, 12);
}

TEST(gcBot_ElementsEffect_Line, ASingleCellIsNeverReachedAndATimeOfZeroSweepsFiveSeconds) {
    Grid one(1, 1);
    const Sweep single = SweepOver(one.cells, 1.0f, 20);
    EXPECT_EQ(single.started[0], -1);
    EXPECT_GE(single.ended, 10);
    EXPECT_LE(single.ended, 12);
    Grid grid(2, 2);
    // Five seconds are 50 frames of 0.1 s, so 60 frames leave room to see the end.
    const Sweep defaulted = SweepOver(grid.cells, 0.0f, 60);
    EXPECT_GE(defaulted.ended, 50);
    EXPECT_LE(defaulted.ended, 52);
}
}  // namespace
