#include "game/screens/gcScreens.h"

#include <new>

#include "engine/gui/QORWindowTypes.h"
#include "game/app/gcCreateWindow.h"
#include "game/screens/gcWindow_ConfirmEx.h"

namespace {
// A window of the class, or null when memory runs out.
template <typename Window>
QCWindow* Make() {
    return new (std::nothrow) Window;
}

template <typename Window>
void Registered() {
    QOR::RegisterWindowType(Window::kTypeName, &Make<Window>);
}

template <typename Window>
void InFactory() {
    gcSetWindowCreator(Window::kTypeName, &Make<Window>);
}
}  // namespace

void gcRegisterScreens() {
    // In-level windows, bars, title, sidebar, players and the extended confirmation
    Registered<gcWindow_ConfirmEx>();
}
