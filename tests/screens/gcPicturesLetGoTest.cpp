// Pictures the game no longer shows leave the repository and the texture table: the loading
// screen's once it has ended, a pack's own once its levels are left (and they come back when the
// pack is entered again); the fade's small black picture covers the whole screen as it fades.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/graphics/G_SPRITE.h"
#include "engine/gui/QCWindow.h"
#include "engine/platform/QCRenderer.h"
#include "engine/resources/QCResourceManager.h"
#include "engine/services/QCLevel.h"
#include "engine/services/QCPack.h"
#include "engine/services/QCPackManager.h"
#include "game/app/gcCore.h"
#include "game/app/gcLoaderScreen.h"
#include "game/app/gcMain.h"
#include "tests/screens/gcPlayDriver.h"

namespace {
// Whether the repository holds the entry's object (a texture, for pictures).
bool Held(const char* resourceName) {
    auto guard = QOR::gResources->Lock();
    const QS_RESOURCE* entry = QOR::gResources->Find(resourceName);
    return entry && entry->loaded;
}

int Brightness(uint32_t argb) { return static_cast<int>((argb >> 16 & 0xFF) + (argb >> 8 & 0xFF) + (argb & 0xFF)); }

class gcPicturesLetGo : public testing::Test {
protected:
    bool AtMenu(const char* screen) {
        return driver.FramesUntil([&] { return driver.IsShown(screen) && !driver.IsOpen("Fade_Transition"); });
    }
    QCPack& Pack1() { return *driver.session.Core().packs.FindPack("pack1", QCPackManager::kOrdinaryGroup); }

    gcPlayDriver driver;
};

TEST_F(gcPicturesLetGo, TheLoadingScreensPicturesGoWhenItEnds) {
    QS_TEXTURE* splash = nullptr;
    const auto readBack = driver.session.afterDraw;
    driver.session.afterDraw = [&] {
        readBack();
        if (auto* loader = dynamic_cast<gcLoaderScreen*>(QOR::gLoader); loader && !loader->splashes.empty())
            splash = loader->splashes.front()->texture;
    };
    ASSERT_EQ(driver.session.Start(), 1);
    driver.session.Frames(1);
    ASSERT_NE(splash, nullptr);
    EXPECT_TRUE(QOR::gRenderer->HasTexture(splash)) << "the splash, while it shows";
    EXPECT_TRUE(Held("data/share/image/splash loading_back.png"));
    EXPECT_TRUE(Held("data/share/image/splash loading_logo.png"));
    EXPECT_TRUE(Held("data/share/image/gui loading_spinner.png"));
    ASSERT_TRUE(driver.session.ReachRunning());
    driver.session.afterDraw = readBack;
    EXPECT_FALSE(Held("data/share/image/splash loading_back.png"));
    EXPECT_FALSE(Held("data/share/image/splash loading_logo.png"));
    EXPECT_FALSE(Held("data/share/image/gui loading_spinner.png"));
    EXPECT_FALSE(QOR::gRenderer->HasTexture(splash));
    ASSERT_TRUE(AtMenu("Title"));
    driver.Snapshot("title_after_loading");
    EXPECT_GT(driver.CountNear(0, 0, 1024, 768, 0xFF2F3A4A, 30), 2000) << "the title still draws its ink";
}

TEST_F(gcPicturesLetGo, TheFadesBlackCoversTheWholeScreenAsItFades) {
    ASSERT_TRUE(driver.StartWithPlayer());
    ASSERT_TRUE(AtMenu("Title"));
    const QS_IMAGE under = driver.Snapshot();
    driver.ClickControl("Title", 1);
    ASSERT_TRUE(driver.FramesUntil([&] { return driver.IsOpen("Fade_Transition"); }, 20));
    // Frame by frame, however short the shipped fade, to the first frame drawn with its black on:
    // partly on there, and every part of the screen dimmed alike, corners and edges included.
    const QCWindow* fade = driver.FindOpen("Fade_Transition");
    const auto alpha = [&] { return fade->background->quad[0].colour >> 24; };
    for (int frame = 0; frame < 20; ++frame) {
        driver.Snapshot("fade_mid");
        if (alpha() > 0) break;
    }
    ASSERT_GT(alpha(), 0u) << "the fade never showed";
    ASSERT_LT(alpha(), 255u) << "no frame drawn mid-fade";
    ASSERT_TRUE(fade->inTransition);
    double least = 1.0, most = 0.0;
    int compared = 0;
    for (int y = 0; y < 768; y += 767 / 8)
        for (int x = 0; x < 1024; x += 1023 / 8) {
            // The buttons answer the pointer meanwhile.
            const bool onButtons = x > 380 && x < 640 && y > 420 && y < 660;
            const int before = Brightness(under.PixelARGB(x, y));
            if (before < 150 || onButtons) continue;
            ++compared;
            const double share = static_cast<double>(Brightness(driver.Pixel(x, y))) / before;
            least = std::min(least, share);
            most = std::max(most, share);
        }
    ASSERT_GT(compared, 20);
    EXPECT_GT(least, 0.1) << "not black yet";
    EXPECT_LT(most, 0.9) << "nowhere left undimmed";
    EXPECT_LT(most - least, 0.05) << "one black over the whole screen";
}

TEST_F(gcPicturesLetGo, APacksOwnPicturesGoWhenItsLevelsAreLeftAndComeBackOnReturn) {
    constexpr const char* kLevelTile = "data/share/image/gui level_tile.png";
    ASSERT_TRUE(driver.StartWithPlayer());
    ASSERT_TRUE(AtMenu("Title"));
    driver.ClickControl("Title", 1);
    ASSERT_TRUE(AtMenu("Packs"));
    EXPECT_FALSE(Held(kLevelTile)) << "the levels' tiles wait for their pack";
    driver.ClickItem(Pack1());
    ASSERT_TRUE(AtMenu("Levels"));
    ASSERT_TRUE(Held(kLevelTile));
    const auto [x, y] = gcPlayDriver::ItemPlace(*Pack1().levels.LevelAt(0));
    driver.Snapshot("levels_first");
    const uint32_t tile = driver.Pixel(x + 40, y + 40);
    driver.ClickControl("Sidebar", 5);
    ASSERT_TRUE(AtMenu("Packs"));
    EXPECT_FALSE(Held(kLevelTile)) << "left with the pack";
    driver.ClickItem(Pack1());
    ASSERT_TRUE(AtMenu("Levels"));
    EXPECT_TRUE(Held(kLevelTile)) << "taken again from the repository";
    driver.Snapshot("levels_again");
    EXPECT_EQ(driver.Pixel(x + 40, y + 40), tile) << "and drawn as before";
}
}  // namespace
