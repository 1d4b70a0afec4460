// The packs screen fading into the levels screen on the real game, read back mid-fade: the tiles
// of each paged grid fade with the window that holds them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/gui/QCGuiContainer.h"
#include "engine/gui/QCWindow.h"
#include "engine/services/QCLevel.h"
#include "engine/services/QCPack.h"
#include "engine/services/QCPackManager.h"
#include "game/app/gcCore.h"
#include "tests/screens/gcPlayDriver.h"

namespace {
struct Rect {
    int left, top, right, bottom;
    bool Holds(int x, int y) const { return left <= x && x < right && top <= y && y < bottom; }
};

Rect Around(std::pair<int, int> centre, int halfWidth, int halfHeight) {
    return {centre.first - halfWidth, centre.second - halfHeight, centre.first + halfWidth, centre.second + halfHeight};
}

bool InAny(const std::vector<Rect>& rects, int x, int y) {
    for (const Rect& rect : rects)
        if (rect.Holds(x, y)) return true;
    return false;
}

int Channel(uint32_t argb, int shift) { return static_cast<int>((argb >> shift) & 0xFF); }

// How many pixels of the area, among those where the screens before and after differ clearly,
// show the blend of the two by the fading window's alpha (from at alpha 1, to at alpha 0). A
// picture over another in the same tile (a lock on its card) blends twice, so not every pixel
// follows the one blend.
struct BlendCheck {
    int compared = 0;
    int blended = 0;
};

BlendCheck CheckBlend(const QS_IMAGE& mid, const QS_IMAGE& from, const QS_IMAGE& to, float shareOfFrom,
                      const std::vector<Rect>& inside, const std::vector<Rect>& outside) {
    constexpr int kClearly = 24;
    constexpr int kTolerance = 5;
    BlendCheck check;
    for (int y = 0; y < mid.height; ++y)
        for (int x = 0; x < mid.width; ++x) {
            if (!InAny(inside, x, y) || InAny(outside, x, y)) continue;
            const uint32_t a = from.PixelARGB(x, y), b = to.PixelARGB(x, y), m = mid.PixelARGB(x, y);
            bool clear = false, near = true;
            for (int shift : {0, 8, 16}) {
                const int ca = Channel(a, shift), cb = Channel(b, shift);
                clear = clear || std::abs(ca - cb) >= kClearly;
                const float expected = static_cast<float>(cb) + shareOfFrom * static_cast<float>(ca - cb);
                near = near && std::abs(static_cast<float>(Channel(m, shift)) - expected) <= kTolerance;
            }
            if (!clear) continue;
            ++check.compared;
            check.blended += near;
        }
    return check;
}

class gcScreenCrossFade : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(driver.StartWithPlayer()); }

    QCPackManager& Packs() { return driver.session.Core().packs; }
    float Alpha(const char* window) { return driver.FindOpen(window)->gui->root->alpha; }
    QS_IMAGE Frame(const std::string& name) {
        driver.MoveTo(1000, 760);
        driver.Frames(5);
        return driver.Snapshot(name);
    }

    // Packs to levels by the first pack's tile, the packs fading out.
    void ShowTheFirstPacksLevels() {
        driver.ClickItem(Packs().GetGroup(QCPackManager::kOrdinaryGroup).front());
        ASSERT_TRUE(driver.FramesUntil([&] { return driver.IsShown("Levels") && !driver.IsOpen("Packs"); }));
    }
    void ShowThePacksFromTheTitle() {
        driver.ClickControl("Title", 1);
        ASSERT_TRUE(driver.FramesUntil([&] { return driver.IsShown("Packs") && !driver.IsOpen("Fade_Transition"); }));
    }

    gcPlayDriver driver;
};

int Differing(const QS_IMAGE& a, const QS_IMAGE& b, const Rect& area) {
    int count = 0;
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x) count += a.PixelARGB(x, y) != b.PixelARGB(x, y);
    return count;
}

TEST_F(gcScreenCrossFade, TheTilesOfThePacksAndTheLevelsFadeWithTheirWindows) {
    ShowThePacksFromTheTitle();
    const QS_IMAGE packs = Frame("cross_fade_packs");
    // Pack tiles 240 x 210; level tiles 112 x 112 with their shadow, the mark on the level to
    // play 136 x 136.
    // The first pack's tile, pressed, keeps its pressed face while its window fades.
    std::vector<Rect> packTiles, otherPacks, levelTiles, levelPlaces;
    for (const QCPack& pack : Packs().GetGroup(QCPackManager::kOrdinaryGroup)) {
        const auto place = gcPlayDriver::ItemPlace(pack);
        packTiles.push_back(Around(place, 124, 109));
        if (&pack != &Packs().GetGroup(QCPackManager::kOrdinaryGroup).front()) otherPacks.push_back(Around(place, 116, 101));
    }
    QCPack& first = Packs().GetGroup(QCPackManager::kOrdinaryGroup).front();
    driver.ClickItem(first);
    driver.MoveTo(1000, 760);
    // Half-way, where the blend tells the most.
    ASSERT_TRUE(driver.FramesUntil([&] { return !driver.IsOpen("Packs") || Alpha("Packs") < 0.6f; }, 20));
    ASSERT_TRUE(driver.IsOpen("Packs") && driver.IsOpen("Levels"));
    const QS_IMAGE mid = driver.Snapshot("cross_fade_mid");
    const float packsAlpha = Alpha("Packs");
    const float levelsAlpha = Alpha("Levels");
    ASSERT_GT(packsAlpha, 0.3f);
    ASSERT_LT(packsAlpha, 0.7f);
    ASSERT_GT(levelsAlpha, 0.3f);
    ASSERT_LT(levelsAlpha, 0.7f);
    for (size_t i = 0; i < 12; ++i) {
        const auto place = gcPlayDriver::ItemPlace(*first.levels.LevelAt(i));
        levelTiles.push_back(Around(place, 52, 52));
        const int reach = i == 0 ? 70 : 58;
        levelPlaces.push_back(Around(place, reach, reach));
    }

    ASSERT_TRUE(driver.FramesUntil([&] { return driver.IsShown("Levels") && !driver.IsOpen("Packs"); }));
    const QS_IMAGE levels = Frame("cross_fade_levels");

    const BlendCheck fadingOut = CheckBlend(mid, packs, levels, packsAlpha, otherPacks, levelPlaces);
    EXPECT_GT(fadingOut.compared, 5000);
    EXPECT_GT(fadingOut.blended, fadingOut.compared * 9 / 10) << "the closed packs' tiles, at the packs' alpha " << packsAlpha;
    const BlendCheck fadingIn = CheckBlend(mid, levels, packs, levelsAlpha, levelTiles, packTiles);
    EXPECT_GT(fadingIn.compared, 3000);
    EXPECT_GT(fadingIn.blended, fadingIn.compared * 9 / 10) << "the level tiles, at the levels' alpha " << levelsAlpha;
}

// The packs faded out with the levels' coming; back from the trophies to the title and Play
// again, they open at once and show every tile.
TEST_F(gcScreenCrossFade, PacksThatFadedOutShowTheirTilesWhenTheyOpenAtOnce) {
    ShowThePacksFromTheTitle();
    const QS_IMAGE first = Frame("packs_first_shown");
    ShowTheFirstPacksLevels();
    driver.ClickControl("Sidebar", 3);  // the trophies
    ASSERT_TRUE(driver.FramesUntil([&] { return driver.IsShown("Trophy") && !driver.IsOpen("Levels"); }));
    driver.ClickControl("Sidebar", 5);  // back to the title
    ASSERT_TRUE(driver.FramesUntil([&] { return driver.IsShown("Title") && !driver.IsOpen("Fade_Transition"); }));
    ShowThePacksFromTheTitle();
    const QS_IMAGE again = Frame("packs_shown_again");
    EXPECT_EQ(Differing(first, again, {240, 180, 790, 650}), 0);
}
}  // namespace
