// The application's start and end: the two steps that make and free the game controller, which
// itself stands on the application.
#include <pugixml.hpp>

#include "engine/platform/QS_APP_SETTINGS.h"
#include "engine/resources/QCResourceManager.h"
#include "engine/resources/QCXmlHandle.h"
#include "game/app/gcApplication.h"
#include "game/app/gcCore.h"
#include "game/app/gcGame.h"

bool gcApplication::Startup() {
    mainThread = std::this_thread::get_id();
    if (!core) Create();
    QOR::gSettings->stretch = true;
    QOR::MountRepository("");
    QOR::MountRepository("data");
    MountShareFolders();

    game.LoadXml(QCXmlHandle::Required("game.xml").Root());
    // Before anything is read from the save folder.
    if (!HoldSaveFolder()) return false;

    if (!LoadEditions()) return false;
    LoadLanguage();
    if (!LoadLetterbox()) return false;
    LoadSavedSettings();
    ApplyDisplayMode();
    core->game = new gcGame(*this);
    return true;
}

void gcApplication::Shutdown() {
    if (!core) return;
    DeleteLetterbox();
    if (core->game) core->game->Shutdown();
    core->windows.DeleteAll();
    core->packs.UnloadAll();
    core->language.Unmount();
    QOR::PurgeResources();
    UnmountShareFolders();
    QOR::UnmountRepository("data");
    QOR::UnmountRepository("");
    QOR::PurgeResources();
    // The game has nothing left to do once it has shut down; it goes with the core it lives on.
    delete core->game;
    delete core;
    core = nullptr;
}
