/*
 * Connects the type name of each screen with a function that creates its window, so that windows
 * can be made from a name alone. gcRegisterScreens walks through the classes, and each goes by one
 * of two routes: Registered enters it in the engine's type registry, InFactory sets its creator in
 * the game's own factory. Both routes store a pointer to an instance of Make, so no window is
 * created here.
 */
#include "game/screens/gcScreens.h"

#include <new>

#include "engine/gui/QORWindowTypes.h"
#include "game/app/gcCreateWindow.h"
#include "game/screens/gcWindow_BarHealth.h"
#include "game/screens/gcWindow_BarMoney.h"
#include "game/screens/gcWindow_ConfirmEx.h"
#include "game/screens/gcWindow_GameFinish.h"
#include "game/screens/gcWindow_GameMenu.h"
#include "game/screens/gcWindow_GameStart.h"
#include "game/screens/gcWindow_Help.h"
#include "game/screens/gcWindow_HelpEx.h"
#include "game/screens/gcWindow_Level.h"
#include "game/screens/gcWindow_Offerwall.h"
#include "game/screens/gcWindow_Options.h"
#include "game/screens/gcWindow_Pack.h"
#include "game/screens/gcWindow_PackTutorial.h"
#include "game/screens/gcWindow_Players.h"
#include "game/screens/gcWindow_Shop.h"
#include "game/screens/gcWindow_Sidebar.h"
#include "game/screens/gcWindow_Title.h"
#include "game/screens/gcWindow_TitleTop.h"
#include "game/screens/gcWindow_Trophy.h"
#include "game/screens/gcWindow_TrophyGet.h"
#include "game/screens/gcWindow_TutorialStep.h"

namespace {
// A window of the class, or null when memory runs out.
template <typename Window>
QCWindow* Make() {
    // The class needs a default constructor and QCWindow as a base. The return type is the same
    // for every class, which lets one kind of function pointer serve them all.
    return new (std::nothrow) Window;
}

template <typename Window>
void Registered() {
    // The key is the class's own kTypeName, so a changed constant changes the name the window is
    // found under.
    QOR::RegisterWindowType(Window::kTypeName, &Make<Window>);
}

template <typename Window>
void InFactory() {
    // For gcWindow_BarHealth this stores &Make<gcWindow_BarHealth> under "GG_WINDOW_HEALTH".
    gcSetWindowCreator(Window::kTypeName, &Make<Window>);
}
}  // namespace

void gcRegisterScreens() {
    // In-level windows, bars, title, sidebar, players and the extended confirmation
    Registered<gcWindow_GameStart>();
    Registered<gcWindow_GameMenu>();
    Registered<gcWindow_GameFinish>();
    // The route is chosen for each class, not for each group: the two bars go to the factory while
    // their neighbours go to the registry.
    InFactory<gcWindow_BarHealth>();
    InFactory<gcWindow_BarMoney>();
    Registered<gcWindow_Title>();
    Registered<gcWindow_TitleTop>();
    InFactory<gcWindow_Sidebar>();
    Registered<gcWindow_Players>();
    Registered<gcWindow_ConfirmEx>();
    // Shop, offerwall and trophies
    InFactory<gcWindow_Shop>();
    InFactory<gcWindow_Offerwall>();
    InFactory<gcWindow_Trophy>();
    InFactory<gcWindow_TrophyGet>();
    // Packs, levels, help pages, options and the tutorial's steps
    Registered<gcWindow_Pack>();
    Registered<gcWindow_PackTutorial>();
    InFactory<gcWindow_Level>();
    InFactory<gcWindow_Help>();
    Registered<gcWindow_HelpEx>();
    InFactory<gcWindow_Options>();
    Registered<gcWindow_TutorialStep>();
}
