// The packs screen on the shipped packs: tiles, their faces and labels, and the pack click.
#include <gtest/gtest.h>

#include "engine/gui/QCGuiContainer.h"
#include "engine/gui/QCWindow.h"
#include "engine/gui/QC_GUI_WLABEL.h"
#include "engine/services/QCPack.h"
#include "engine/services/QCPackManager.h"
#include "game/app/gcCore.h"
#include "game/app/gcGame.h"
#include "game/screens/gcWindow_Pack.h"
#include "tests/screens/gcScreenSession.h"

namespace {
class gcWindow_PackTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(screens.Start()); }

    QCPack& Pack(const char* name) { return *screens.game.Core().packs.FindPack(name, QCPackManager::kOrdinaryGroup); }

    gcScreenSession screens;
};

TEST_F(gcWindow_PackTest, ShowsThePacks) {
    screens.Game().ShowPacks();
    ASSERT_TRUE(screens.WaitFor([&] { return screens.IsShown("Packs"); }));
    screens.Wait(0.5f);
    screens.Frame("packs");
}
}  // namespace
