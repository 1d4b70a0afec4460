// What the shop sells shows on a real level of the shipped game: the hint badge's own picture for
// every count a level can hold and its last picture past the strip; the error panel's slot for
// each error allowed and its locks past the player's allowance.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/graphics/QS_TRANSFORM3.h"
#include "engine/gui/QCWindow.h"
#include "engine/platform/QS_IMAGE.h"
#include "game/app/gcGame.h"
#include "game/app/gcPlayer.h"
#include "game/gameplay/gcControl_ButtonHint.h"
#include "game/gameplay/gcControl_ButtonStore.h"
#include "game/gameplay/gcControls.h"
#include "tests/screens/gcScreenDriver.h"

namespace {
constexpr int kPicture = 64;
constexpr int kPicturesARow = 5;

struct Place {
    int x;
    int y;
};

int Channel(uint32_t argb, int shift) { return static_cast<int>((argb >> shift) & 0xFF); }

bool Near(uint32_t a, uint32_t b, int tolerance) {
    for (int shift : {0, 8, 16})
        if (std::abs(Channel(a, shift) - Channel(b, shift)) > tolerance) return false;
    return true;
}

class gcLevelCounts : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(driver.Start());
        driver.FindOpen("Title")->Close(true);
        ASSERT_TRUE(driver.FramesUntil([&] { return !driver.IsOpen("Title"); }));
    }

    gcGame& Game() { return driver.session.Game(); }

    // The level with the player's hints at its start and errors allowed, its start card closed
    // and its controls in their places.
    void Play(const char* level, int32_t hints, int32_t errors) {
        gcPlayer& player = *Game().Players().CurrentPlayer();
        player.SetItemCount("hint_start", hints);
        player.SetItemCount("error", errors);
        ASSERT_TRUE(Game().StartLevel(level));
        driver.DeclineTheTutorial();
        ASSERT_TRUE(driver.FramesUntil([&] { return driver.IsShown("GP_Start"); }));
        driver.ClickControl("GP_Start", 1);
        ASSERT_TRUE(driver.FramesUntil([&] { return !driver.IsOpen("GP_Start"); }));
        driver.Frames(40);  // the hint and store buttons slide in 0.35 s
    }

    // The number of pixels of the square (x, y, size) of the frame that differ from the square
    // (px, py, size) of the picture by more than the filtering of a drawn picture changes them.
    int Differing(int x, int y, const QS_IMAGE& picture, int px, int py, int size) const {
        int differing = 0;
        for (int dy = 0; dy < size; ++dy)
            for (int dx = 0; dx < size; ++dx)
                differing += !Near(driver.Pixel(x + dx, y + dy), picture.PixelARGB(px + dx, py + dy), 40);
        return differing;
    }
    // The same between two squares of frames.
    static int Differing(const QS_IMAGE& a, Place at, const QS_IMAGE& b, Place other, int size) {
        int differing = 0;
        for (int dy = 0; dy < size; ++dy)
            for (int dx = 0; dx < size; ++dx)
                differing += !Near(a.PixelARGB(at.x + dx, at.y + dy), b.PixelARGB(other.x + dx, other.y + dy), 6);
        return differing;
    }

    gcScreenDriver driver;
};

TEST_F(gcLevelCounts, TheHintBadgeShowsEachCountItsOwnPictureAndTheLastOnePastTheStrip) {
    QS_IMAGE strip;
    ASSERT_TRUE(strip.Load(std::string(QOR_RESOURCES_DIR) + "/data/share/image/game/hint_count.png"));
    const int rows = strip.height / kPicture;
    ASSERT_EQ(rows, 2) << "pictures for 0 to 9 hints";
    for (int32_t count : {0, 4, 5, 6, 9, 12}) {
        SCOPED_TRACE(std::to_string(count) + " hints");
        Play("pack1.03", count, 5);
        const gcControl_ButtonHint& hint = Game().Gameplay().controls.Hint();
        ASSERT_EQ(hint.hintCount, count);
        EXPECT_EQ(hint.stripRows, rows);
        const int shown = std::min(count, kPicturesARow * rows - 1);
        const int column = shown % kPicturesARow, row = shown / kPicturesARow;
        const QS_VERTEX* quad = hint.buttonSprite.quad;
        EXPECT_FLOAT_EQ(quad[0].u, 0.2f * static_cast<float>(column));
        EXPECT_FLOAT_EQ(quad[2].u, 0.2f * static_cast<float>(column + 1));
        EXPECT_FLOAT_EQ(quad[0].v, static_cast<float>(row) / static_cast<float>(rows));
        EXPECT_FLOAT_EQ(quad[2].v, static_cast<float>(row + 1) / static_cast<float>(rows));
        EXPECT_EQ(hint.buttonSprite.width, static_cast<float>(kPicture));
        EXPECT_EQ(hint.buttonSprite.height, static_cast<float>(kPicture));

        driver.Snapshot("hint_badge_" + std::to_string(count));
        QS_TRANSFORM3 world;
        hint.buttonSprite.transform->GetWorld(world);
        const int left = static_cast<int>(world.position.x - world.anchor.x);
        const int top = static_cast<int>(world.position.y - world.anchor.y);
        if (count == 0) {
            // No hint: the store button stands in the badge's place and the badge is gone.
            EXPECT_TRUE(Game().Gameplay().controls.Store().button->visible);
            for (int picture = 1; picture < kPicturesARow * rows; ++picture)
                EXPECT_GT(Differing(left + 44, top + 6, strip, (picture % 5) * kPicture + 44, (picture / 5) * kPicture + 6, 12), 40);
            continue;
        }
        // The count's round label (the opaque middle of the badge's corner) is that of its own picture,
        // and no other's.
        for (int picture = 0; picture < kPicturesARow * rows; ++picture) {
            const int differing =
                Differing(left + 44, top + 6, strip, (picture % 5) * kPicture + 44, (picture / 5) * kPicture + 6, 12);
            if (picture == shown)
                EXPECT_LE(differing, 2) << "picture " << picture;
            else
                EXPECT_GT(differing, 10) << "picture " << picture;
        }
    }
}

TEST_F(gcLevelCounts, TheErrorPanelShowsASlotForEachErrorTheShopSellsAndLocksThoseNotOwned) {
    std::vector<QS_IMAGE> frames;
    std::vector<Place> slots;
    for (int32_t allowance : {5, 8}) {
        Play("pack4.01", 3, allowance);
        const gcErrorPanel& panel = Game().Gameplay().decor.errorPanel;
        ASSERT_EQ(Game().Gameplay().settings.columns, 15) << "the largest board";
        ASSERT_EQ(panel.allowance, allowance);
        ASSERT_EQ(panel.columns * panel.rows, 8);
        slots.clear();
        for (int32_t n = 0; n < 8; ++n) {
            const QS_VECTOR2 at = panel.Slot(n);
            slots.push_back({static_cast<int>(at.x) - 12, static_cast<int>(at.y) - 12});
        }
        frames.push_back(driver.Snapshot("error_panel_allowance_" + std::to_string(allowance)));
    }
    // Every slot of the panel ground looks alike while it is free; a lock lies on each slot past
    // the allowance.
    for (size_t n = 0; n < slots.size(); ++n) {
        EXPECT_EQ(Differing(frames[1], slots[n], frames[1], slots[0], 24), 0) << "slot " << n << " with 8 allowed";
        if (n < 5)
            EXPECT_EQ(Differing(frames[0], slots[n], frames[0], slots[0], 24), 0) << "slot " << n << " with 5 allowed";
        else
            EXPECT_GT(Differing(frames[0], slots[n], frames[0], slots[0], 24), 100) << "slot " << n << " with 5 allowed";
    }
}
}  // namespace
