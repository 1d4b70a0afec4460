#include "game/app/gcMain.h"

#include <string>

#include "QORBuildConfig.h"
#include "engine/core/QORResult.h"
#include "engine/core/QS_APP_HOOKS.h"
#include "engine/core/QS_DELEGATE.h"
#include "engine/gui/QCWindow.h"
#include "engine/platform/QCAppWindow.h"
#include "engine/platform/QCRenderer.h"
#include "engine/platform/QORFileSystem.h"
#include "engine/platform/QORMessageBox.h"
#include "engine/platform/QORProcess.h"
#include "engine/platform/QS_APP_SETTINGS.h"
#include "engine/platform/QS_FRAME_TIMER.h"
#include "engine/resources/QCResourceManager.h"
#include "engine/resources/QS_APP_PATHS.h"
#include "engine/shell/QC_LOADER.h"
#include "engine/shell/QORMainLoop.h"
#include "game/app/gcApplication.h"
#include "game/app/gcCore.h"
#include "game/app/gcGame.h"
#include "game/app/gcLoaderScreen.h"

uint8_t gcAppState = 0;

namespace {
constexpr uint32_t kClearColour = 0xff444444u;
constexpr int32_t kRateCap = 60;
// At the cap of 60 a frame lasts about 0.0167 seconds, so this limit of 0.0333 is two such frames.
constexpr float kLongestFrame = 1.0f / 30.0f;
constexpr float kPlaylistInterval = 2.5f;
constexpr const char* kCorruptFiles = "Some files are corrupt. The game may not run. Please reinstall the game";

// The hooks gcOnExit frees; the two focus hooks stay installed.
QS_DELEGATE** const kFreedHooks[] = {&QOR::gHooks.onUpdate,  &QOR::gHooks.onDraw,    &QOR::gHooks.onInit,
                                     &QOR::gHooks.onKeyDown, &QOR::gHooks.onKeyUp,   &QOR::gHooks.onMouseMove,
                                     &QOR::gHooks.onExit,    &QOR::gHooks.onClose};

// Deletes the record already in the slot, so installing again does not leak; the slot must be null
// or own its record.
void Install(QS_DELEGATE*& slot, QS_DELEGATE::Function function) {
    delete slot;
    slot = QS_DELEGATE::Create(function);
}

// The cast holds because gcOnInit stores a gcLoaderScreen there. Null once loading is over.
gcLoaderScreen* Loader() { return static_cast<gcLoaderScreen*>(QOR::gLoader); }

// Null as long as there is no core or no game, so each hook tests the answer before using it.
gcGame* Game() {
    gcCore* core = gcApplication::Get().core;
    return core ? core->game : nullptr;
}

// The companion file of an edition key is there, or the edition lets the game start without it.
bool CompanionPresent(const char* mayBeLost, const char* fileKey) {
    const QCPropertyMap& edition = gcApplication::Get().edition;
    // A nonzero flag settles it without looking at the disk.
    if (edition.GetInt(mayBeLost) != 0) return true;
    return QOR::PathExists(QOR::AppPaths().baseFolder + edition.GetString(fileKey));
}

void OpenCompanion(const char* fileKey) {
    const std::string& file = gcApplication::Get().edition.GetString(fileKey);
    if (!file.empty()) QOR::OpenWithDesktop(QOR::AppPaths().baseFolder + file);
}
}  // namespace

int32_t gcMain(intptr_t) {
    // The hooks must be in place before Init, because a refusal by gcOnInit makes the
    // initialisation fail. The clear colour waits until after it, when the renderer exists.
    gcInstallHooks();
    if (QOR::Init("") < 0) return QOR::kInitFailed;
    QOR::gRenderer->clearColour = kClearColour;
    QOR::Run();
    return QOR::kNormalEnd;
}

void gcInstallHooks() {
    // Being a static local, the engine state is set up on the first call only; a repeated call
    // reuses the same record while the hooks and the state start afresh.
    static QS_APP_SETTINGS* const settings = QOR::InitEngineState();
    QOR::gSettings = settings;
    gcAppState = 0;
    QS_APP_HOOKS& hooks = QOR::gHooks;
    Install(hooks.onUpdate, &gcOnUpdate);
    Install(hooks.onDraw, &gcOnDraw);
    Install(hooks.onInit, &gcOnInit);
    Install(hooks.onKeyDown, &gcOnKeyDown);
    Install(hooks.onKeyUp, &gcOnKeyUp);
    Install(hooks.onMouseMove, &gcOnMouseMove);
    Install(hooks.onExit, &gcOnExit);
    Install(hooks.onClose, &gcOnClose);
    Install(hooks.onDeactivate, &gcOnFocusLost);
    Install(hooks.onActivate, &gcOnFocusGained);
}

// The game updates inside the draw hook.
int32_t gcOnUpdate(intptr_t) { return 1; }

int32_t gcOnInit(intptr_t) {
    QOR::gResources->password = QOR_ARCHIVE_PASSWORD;
    QOR::gSettings->updateCap = kRateCap;
    QOR::gSettings->drawCap = kRateCap;
    QOR::gFrameTimer->maxDeltaSeconds = kLongestFrame;
    gcApplication& application = gcApplication::Get();
    if (!application.Startup()) return QOR::kRefused;
    // Either companion can refuse the start on its own, and this happens before the loader exists,
    // so there is no worker to stop.
    if (!CompanionPresent("run_if_url_lost", "url_file") || !CompanionPresent("run_if_exe_lost", "exe_file")) {
        QOR::ShowMessageBox(QOR::MessageKind::Error, "Error", kCorruptFiles);
        return QOR::kRefused;
    }
    // Owned through QOR::gLoader; gcOnDraw deletes it when loading ends, gcOnExit when the game
    // closes first.
    auto* loader = new gcLoaderScreen(&application.core->windows);
    QOR::gLoader = loader;
    // Drawn from the first frame on, before the worker has done anything.
    loader->AcquirePictures();
    loader->Start();
    return QOR::kSuccess;
}

int32_t gcOnDraw(intptr_t) {
    gcApplication& application = gcApplication::Get();
    if (gcAppState == 0) {
        if (gcLoaderScreen* loader = Loader()) loader->Update();
    } else if (gcGame* game = Game()) {
        game->Update();
        application.core->sounds.Update();
    }
    if (gcAppState == 0) {
        if (gcLoaderScreen* loader = Loader()) {
            loader->Draw();
            if (loader->IsDone()) {
                // The outcome was stored before the progress said done.
                if (loader->result.load() < 0) QOR::gSettings->running = false;
                gcOnFirstFrame();
                gcAppState = 1;
                loader->ReleasePictures();
                delete loader;
                QOR::gLoader = nullptr;
                // The loading screen's pictures are nobody's any more.
                QOR::PurgeResources();
            }
        }
    } else if (gcGame* game = Game()) {
        game->Draw();
    }
    application.DrawLetterbox();
    return 1;
}

// Runs once, between loading and play, and does what had to wait for the worker: a pending display
// mode, the cursor, the first window and the music.
void gcOnFirstFrame() {
    gcApplication& application = gcApplication::Get();
    gcGame* game = Game();
    if (!game) return;
    gcCore& core = *application.core;
    if (application.displayModePending) application.ApplyDisplayMode();
    const QCPlayer* player = core.players.current;
    // The system cursor appears only for a current player who has the game cursor turned off;
    // without a player it is hidden.
    game->SetSystemCursorVisible(player && !player->gameCursor);
    for (QCWindow* window : core.windows.loaded) window->Refresh();
    if (!application.IsMobilePlatform())
        core.windows.Open("Title", false);
    else
        game->ShowPacks();
    core.sounds.playlistEnabled = true;
    if (QCSoundGroup* music = core.sounds.FindGroup("music")) {
        core.sounds.playlistInterval = kPlaylistInterval;
        core.sounds.playlistElapsed = 0.0f;
        music->StartPlaylist();
    }
    if (QOR::gWindow) QOR::gWindow->SetTitle(std::string(core.strings.Lookup("windowname_txt_premium")));
}

int32_t gcOnKeyDown(intptr_t code) {
    if (gcAppState == 0) {
        if (gcLoaderScreen* loader = Loader()) loader->SkipSplash();
    } else if (gcGame* game = Game()) {
        game->OnKeyOrButtonDown(static_cast<int32_t>(code));
    }
    return 1;
}

int32_t gcOnKeyUp(intptr_t code) {
    if (gcAppState == 1)
        if (gcGame* game = Game()) game->OnKeyOrButtonUp(static_cast<int32_t>(code));
    return 1;
}

int32_t gcOnMouseMove(intptr_t) {
    if (gcAppState == 1)
        if (gcGame* game = Game()) game->OnMouseMove();
    return 1;
}

// Only asks the loop to end; the cleaning up is left to gcOnExit.
int32_t gcOnClose(intptr_t) {
    QOR::gSettings->running = false;
    return 1;
}

int32_t gcOnFocusLost(intptr_t) {
    gcGame* game = Game();
    if (!game) return 0;
    // The game object may already exist, but the worker is still building it, so nothing of it is
    // touched or saved.
    if (gcAppState == 0) return 1;
    const gcGameplay& gameplay = game->gameplay;
    // Pauses only a level that is loaded, unfinished and not yet paused: a progress of 0.4 opens
    // the menu, 1.0 does not. Saving and muting follow in either case.
    if (gameplay.loaded && gameplay.process.GetProgress() < 1.0f && !gameplay.paused) {
        game->ExecuteCommand("gameplay::pause");
        game->core.windows.Open("GP_Menu", false);
    }
    gcSaveProgress();
    gcApplication::Get().MuteSound();
    return 0;
}

// Brings the sound back but leaves a paused level paused; the player resumes it.
int32_t gcOnFocusGained(intptr_t) {
    gcGame* game = Game();
    if (!game) return 0;
    if (gcAppState == 0) return 1;
    game->ExecuteCommand("focus_lost::show_ad");
    gcApplication::Get().RestoreVolumes();
    // Refills run on the calendar clock, so some may have ended while the game was in the
    // background.
    if (gcPlayer* player = game->CurrentPlayer()) player->hearts.Update();
    return 0;
}

int32_t gcOnExit(intptr_t) {
    OpenCompanion("url_file");
    OpenCompanion("exe_file");
    if (gcLoaderScreen* loader = Loader()) {
        // Closed while loading: nothing is shut down under the worker; main ends the process
        // without the static destructors.
        if (!loader->IsDone()) return 1;
        // The loader's destructor stops the worker, so it must run before Shutdown takes down the
        // application the worker uses.
        delete loader;
        QOR::gLoader = nullptr;
    }
    // Taken down from the top: the application first, then the resources it used, the
    // repositories, the hook records and at last the engine.
    gcApplication::Get().Shutdown();
    QOR::PurgeResources();
    for (const char* name : {"data/share/main/other", "data/share/image/gui", "data", ""}) QOR::UnmountRepository(name);
    for (QS_DELEGATE** slot : kFreedHooks) {
        // The slot is also nulled, since a later Install would otherwise delete the same record
        // twice.
        delete *slot;
        *slot = nullptr;
    }
    QOR::Shutdown();
    return 1;
}
