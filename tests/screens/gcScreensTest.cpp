// The screens' window classes are where the window manager looks for them.
#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <memory>
#include <string>

#include "engine/gui/QCWindow.h"
#include "engine/gui/QORWindowTypes.h"
#include "game/app/gcCreateWindow.h"
#include "game/gameplay/gcLevelResultReceiver.h"
#include "game/screens/gcScreens.h"
#include "game/screens/gcWindow_BarHealth.h"
#include "game/screens/gcWindow_BarMoney.h"
#include "game/screens/gcWindow_ConfirmEx.h"
#include "game/screens/gcWindow_GameFinish.h"
#include "game/screens/gcWindow_GameMenu.h"
#include "game/screens/gcWindow_GameStart.h"
#include "game/screens/gcWindow_Players.h"
#include "game/screens/gcWindow_Sidebar.h"
#include "game/screens/gcWindow_Title.h"
#include "game/screens/gcWindow_TitleTop.h"

namespace {
// Builds a window from a one-element description for each type string and checks which class comes
// out. Create turns a type into an owned window, and Makes casts it to the expected class and
// compares its name. The test registers the screens before it makes the first window. It then goes
// through the type strings one by one.
std::unique_ptr<QCWindow> Create(const std::string& type) {
    pugi::xml_document description;
    description.load_string(("<window _type=\"" + type + "\" _name=\"W\"/>").c_str());
    QCWindow* window = QOR::CreateWindowFromXml(description);
    // The engine's own window types are asked first, and its null hands the same description on to
    // gcCreateWindow. The caller owns whichever window results.
    return std::unique_ptr<QCWindow>(window ? window : gcCreateWindow(description));
}

template <typename Window>
bool Makes(const std::string& type) {
    std::unique_ptr<QCWindow> window = Create(type);
    // The cast of a null pointer gives null and the && stops there, so a type that nobody makes
    // reads as false instead of reaching for a name.
    return dynamic_cast<Window*>(window.get()) != nullptr && window->name == "W";
}

TEST(gcScreens, EveryTypeMakesItsClass) {
    gcRegisterScreens();
    // The second call checks that registering twice still leaves every type below making its
    // class.
    gcRegisterScreens();
    EXPECT_TRUE(Makes<gcWindow_GameStart>("TWindow_GameStart"));
    EXPECT_TRUE(Makes<gcWindow_GameMenu>("TWindow_GameMenu"));
    EXPECT_TRUE(Makes<gcWindow_GameFinish>("TWindow_GameFinish"));
    EXPECT_TRUE(Makes<gcWindow_BarHealth>("GG_WINDOW_HEALTH"));
    EXPECT_TRUE(Makes<gcWindow_BarMoney>("GG_WINDOW_SUNIME"));
    EXPECT_TRUE(Makes<gcWindow_Title>("GG_WINDOW_TITLE"));
    EXPECT_TRUE(Makes<gcWindow_TitleTop>("GG_WINDOW_TITLE_TOP"));
    EXPECT_TRUE(Makes<gcWindow_Sidebar>("WindowSidebar"));
    EXPECT_TRUE(Makes<gcWindow_Players>("GG_WINDOW_PLAYERS"));
    EXPECT_TRUE(Makes<gcWindow_ConfirmEx>("GG_WINDOW_CONFIRM_EX"));
    // The finish window is what the gameplay hands a won level's result to.
    EXPECT_NE(dynamic_cast<gcLevelResultReceiver*>(Create("TWindow_GameFinish").get()), nullptr);
}
}  // namespace
