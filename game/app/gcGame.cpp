/*
 * Builds the game from its data files, drives each frame and joins the menu, the levels, the
 * tutorial and the services. Init must succeed before the frame methods have anything to work on;
 * then Update and Draw run in turn, and input goes to the windows first and the gameplay second.
 * While a purchase is busy, both input and game time stand still. Text commands are split here and
 * passed to the gameplay, the windows or the advertising. Shutdown saves and releases, and must
 * run while the core still exists.
 */
#include "game/app/gcGame.h"

#include <pugixml.hpp>

#include "engine/core/QORLog.h"
#include "engine/core/QORString.h"
#include "engine/gui/QCWindow.h"
#include "engine/gui/QCWindow_Confirm.h"
#include "engine/platform/QCAppWindow.h"
#include "engine/resources/QCResourceManager.h"
#include "engine/resources/QCXmlHandle.h"
#include "engine/services/QCAdManager.h"
#include "engine/services/QCIgpManager.h"
#include "engine/services/QCLevel.h"
#include "engine/services/QCPack.h"
#include "game/app/gcApplication.h"
#include "game/app/gcCore.h"
#include "game/app/gcTutorialManager.h"

namespace {
constexpr const char* kSounds = "data/share/main/other sound.xml";
constexpr const char* kFonts = "data/share/font fonts.xml";
constexpr const char* kCursor = "data/share/main/other gCursor.xml";

// The windows the second loading stage prepares and the shutdown unloads, after the title's two.
constexpr const char* kTitleWindows[] = {"Title", "Title_Top"};
constexpr const char* kPreparedWindows[] = {"Options", "Confirm_Exit", "Players", "Packs", "Sidebar", "Trophy", "Levels"};
// The menu bar's windows that carry a continuation, in the order they are tried.
constexpr const char* kBarWindows[] = {"Sumie", "Stars", "Heart", "Sidebar"};

// Each menu screen with its title window.
struct MenuScreen {
    const char* title;
    const char* main;
};
constexpr MenuScreen kMenuScreens[] = {
    {"Pack_Title", "Packs"}, {"Level_Title", "Levels"}, {"Tutorial_Title", "Tutorial"}, {"Trophy_Title", "Trophy"}};

// Logs and returns false, so a loading step can report and refuse in one return statement.
bool Fails(std::string_view what) {
    QOR::LogError(what, "cannot be loaded; the game does not start");
    return false;
}
}  // namespace

// The owner's core is dereferenced here, so it must exist already; Startup makes it when it is
// missing.
gcGame::gcGame(gcApplication& owner)
    : application(owner),
      core(*owner.core),
      edition(owner.edition),
      gameplay(gcGameplay::Setup{.dispatcher = core.dispatcher,
                                 .windows = &core.windows,
                                 .sounds = &core.sounds,
                                 .packs = &core.packs,
                                 .players = &core.players,
                                 .edition = &owner.edition,
                                 .gameplaySettings = &owner.gameplay,
                                 .fonts = &core.fonts,
                                 .strings = &core.strings}),
      trophies(core),
      players(owner, core, gameplay, cursor, trophies),
      advertising(owner, core, gameplay, players),
      purchases(owner, core, gameplay, players, advertising) {
    cursor.drawn = 1;
    // The host and the store are set in the body, because the purchases are constructed with a
    // reference to the gameplay and cannot be part of its setup.
    gameplay.SetHost(this);
    gameplay.SetStore(&purchases);
}

// Saving and releasing are the work of Shutdown, which has to be called before this.
gcGame::~gcGame() = default;

// --- building the game

bool gcGame::Init() {
    // Failures come in two kinds: a file fetched through Required ends the process when it is
    // missing, while the other loaders return false, which is logged and refuses the start.
    players.LoadTemplate(QCXmlHandle::Required(edition.GetString("player")).Root());

    if (!core.packs.LoadPacks(&core.strings, edition.GetString("pack_item"))) return Fails("the packs");

    {
        // The handle lives only for this block, so it is let go as soon as the sounds have been
        // read.
        const QCXmlHandle soundFile = QCXmlHandle::Required(kSounds);
        core.sounds.LoadXml(soundFile->child("sound"));
        for (const char* group : {"music", "sounds"})
            if (QCSoundGroup* sounds = core.sounds.FindGroup(group)) sounds->LoadSounds();
    }

    const std::string& trophies = edition.GetString("trophies");
    if (!core.trophies.Load(trophies)) return Fails(trophies);

    if (!core.fonts.LoadFromResource(kFonts)) return Fails(kFonts);

    // Set before LoadPlayers, so anything the manager reports while loading already has a
    // receiver.
    core.players.delegate = &players;
    players.LoadPlayers(application.GetSaveFolder());

    // An edition without this entry has no store, and the service is never started; the "ad" entry
    // below works the same way.
    if (const std::string& inapp = edition.GetString("inapp"); !inapp.empty()) {
        const QCXmlHandle products = QCXmlHandle::Required(inapp);
        QCIgpManager& store = QCIgpManager::Get();
        // Before the service starts: the test service reports its products at once.
        store.delegate = &purchases;
        store.Init(products.Root(), QCIgpManager::DefaultKey(), QOR::gWindow);
    }
    if (const std::string& ad = edition.GetString("ad"); !ad.empty()) {
        {
            const QCXmlHandle networks = QCXmlHandle::Required(ad);
            QCAdManager& ads = QCAdManager::Get();
            // Set before Init, so a network that reports at once is heard.
            ads.delegate = &advertising;
            ads.Init(networks->child("ad"));
        }
        // Needs the networks started above; the answers arrive later or at once through
        // OnOffersAvailable.
        advertising.QueryOffers();
    }

    gcTutorialManager::Get().Init(core.packs, core.windows, edition.GetString("tutorial_postfix"));

    core.store.Load(QCXmlHandle::Required(edition.GetString("store")).Root());
    if (const std::string& leaderboard = edition.GetString("leaderboard"); !leaderboard.empty())
        core.leaderboards.Load(leaderboard);

    // The platform test comes first, so a mobile edition does not need the cursor file at all.
    if (IsDesktop() && !cursor.Load(kCursor)) return Fails(kCursor);
    const std::string& scenes = edition.GetString("scenes");
    if (!core.windows.LoadScenes(scenes)) return Fails(scenes);
    if (!purchases.LoadPurchaseOverlay()) return Fails("the purchase overlay of data.xml");

    gameplay.LoadSettings();
    gameplay.controls.LoadAll();
    gameplay.LoadEffects();
    return true;
}

void gcGame::ReleaseWindowPictures() {
    for (QCWindow* window : core.windows.loaded) {
        if (!window->resourcesLoaded) continue;
        // A window in a transition lets go of its pictures when the transition is over.
        if (window->inTransition)
            window->unloadPending = 1;
        else
            window->ReleaseResources();
    }
}

void gcGame::PrepareWindowPictures() {
    // Letting go and purging come before loading, so pictures that are no longer used can be freed
    // before the new ones take memory.
    ReleaseWindowPictures();
    QOR::PurgeResources();
    if (IsDesktop()) {
        if (cursor.sprite) cursor.sprite->AcquireTexture();
        // A window missing from the scenes is skipped, here and in the loop below.
        for (const char* name : kTitleWindows)
            if (QCWindow* window = core.windows.FindLoaded(name)) window->LoadResources();
    }
    for (const char* name : kPreparedWindows)
        if (QCWindow* window = core.windows.FindLoaded(name)) window->LoadResources();
}

// --- the frame

void gcGame::Update() {
    advertising.UpdateGameService();
    // Stands before the Busy test because a running purchase still needs its updates; behind the
    // test, it would get none until it was over.
    purchases.Update();
    // Skips the rest of the frame: the level, the windows and the hearts stop, and queued events
    // wait until the purchase is done.
    if (purchases.Busy()) return;
    gameplay.Update();
    core.windows.Update();
    players.UpdateHearts();
    // Comes last, so events queued by the updates above go out in the same frame.
    core.dispatcher.DispatchQueued();
}

void gcGame::Draw() {
    // Drawn from back to front: the level, the windows over it, the purchase overlay over both and
    // the cursor on top.
    if (gameplay.loaded) gameplay.Draw();
    core.windows.Draw();
    purchases.Draw();
    if (IsDesktop()) cursor.Draw();
}

void gcGame::OnKeyOrButtonDown(int32_t code) {
    if (purchases.Busy()) return;
    // Both receive the press, the windows first. Nothing here tells the gameplay whether a window
    // has used it.
    core.windows.OnKeyOrButtonDown(code);
    gameplay.OnKeyOrButtonDown(code);
}

void gcGame::OnKeyOrButtonUp(int32_t code) {
    if (purchases.Busy()) return;
    core.windows.OnKeyOrButtonUp(code);
    // The gameplay acts on it only while a level runs: the controls, then the selection opens
    // with the released button's tool.
    gameplay.OnKeyOrButtonUp(code);
}

void gcGame::OnMouseMove() {
    if (purchases.Busy()) return;
    core.windows.OnMouseMove();
    gameplay.OnMouseMove();
}

// --- commands

void gcGame::ExecuteCommand(std::string_view command) {
    std::vector<std::string> words;
    // "windows::open::Options" becomes "windows", "open" and "Options"; the first word picks the
    // receiver and the other two are passed on. An unknown first word does nothing.
    QOR::SplitByString(true, command, words, "::");
    if (words.empty()) return;
    // A copy, because the erase below shifts the elements and a reference would then name a
    // different word.
    const std::string first = words.front();
    words.erase(words.begin());
    if (first == "gameplay")
        gameplay.ExecuteCommand(words);
    else if (first == "windows")
        ExecuteWindowsCommand(words);
    else if (first == "focus_lost")
        advertising.OnAdEvent("focus_lost");
}

void gcGame::ExecuteWindowsCommand(const std::vector<std::string>& words) {
    // A verb without a window name does nothing.
    if (words.size() < 2) return;
    if (words[0] == "open") {
        core.windows.Open(words[1], false);
    } else if (words[0] == "close") {
        // Only an open window can be closed; any other name is ignored.
        if (QCWindow* window = core.windows.FindOpen(words[1])) window->Close(false);
    }
}

// --- levels

bool gcGame::StartLevel(std::string_view name) {
    core.packs.SelectLevel(name);
    QCPack* pack = core.packs.currentPack;
    const QCLevel* level = pack ? pack->currentLevel : nullptr;
    // SelectLevel's outcome is judged by its effect: if the current level does not bear the wanted
    // name, the selection failed and nothing is loaded.
    if (!level || level->properties.GetString("name") != name) return false;
    // A failed load returns before banners or windows are touched, but the level stays selected in
    // the pack manager.
    if (!gameplay.LoadLevel(level->properties.GetString("path"))) return false;
    gameplay.AcquireResources();
    // OnAdLoaded tests the same edition entry, so a banner that arrives during the level is held
    // back too.
    if (edition.GetInt("gameplay_ad") == 0) advertising.HideBanners();
    // Windows still waiting from the menu would otherwise open over the level.
    core.windows.queue.clear();
    if (ShouldOfferTutorial() && core.windows.FindLoaded("GP_Tutorial_Question")) {
        // The level is already loaded behind the question, so it is paused while the player
        // decides.
        ExecuteCommand("gameplay::pause");
        core.windows.OpenConfirm("GP_Tutorial_Question",
                                 QCWindow_Confirm::AnswerPair::Of<&gcGame::OnTutorialQuestionAnswer>(this));
        // The start window and its sound are left to OnTutorialQuestionAnswer, so they do not
        // appear together with the question.
        return true;
    }
    if (gameplay.InTutorialPack()) {
        // A tutorial level opens with its own first step, found by the level's name, in place of
        // the start window.
        gcTutorialManager::Get().ShowStep(name, 0);
    } else if (core.windows.FindLoaded("GP_Start")) {
        core.windows.Enqueue("GP_Start");
    }
    PlaySound("levelshow");
    return true;
}

bool gcGame::ShouldOfferTutorial() const {
    const QCPack* pack = core.packs.currentPack;
    if (!pack || gameplay.InTutorialPack()) return false;
    const std::deque<QCPack>& ordinary = core.packs.GetGroup(QCPackManager::kOrdinaryGroup);
    // The empty test must come before front(). The levels are compared as pointers, so only the
    // very first level of the first ordinary pack passes, not another level of the same name.
    if (ordinary.empty() || !pack->currentLevel || pack->currentLevel != ordinary.front().GetFirstLevel()) return false;
    for (const QCPack& tutorial : core.packs.GetGroup(QCPackManager::kTutorialGroup))
        if (tutorial.GetCompletedFraction() != 0.0f) return false;
    return true;
}

void gcGame::OnTutorialQuestionAnswer(int32_t answer) {
    // Only answer 1 leaves the level, which ShowMenuBar then closes; every other answer goes on to
    // its start.
    if (answer == 1) {
        ShowTutorialPacks();
        return;
    }
    QueueLevelStart();
}

void gcGame::QueueLevelStart() {
    if (core.windows.FindLoaded("GP_Start")) core.windows.Enqueue("GP_Start");
    PlaySound("levelshow");
}

// --- menu flows

void gcGame::OpenWhenLoaded(std::string_view name, bool immediately) { core.windows.Open(name, immediately); }

// A window that is not open is passed over, so callers can run through fixed lists of names
// without testing each one.
void gcGame::CloseWhenOpen(std::string_view name, bool immediately) {
    if (QCWindow* window = core.windows.FindOpen(name)) window->Close(immediately);
}

void gcGame::CloseMenuScreensExcept(std::string_view name) {
    for (const MenuScreen& screen : kMenuScreens) {
        // The name is compared with the main window, not the title: "Levels" keeps both "Levels"
        // and "Level_Title" and closes the other three pairs.
        if (name == screen.main) continue;
        CloseWhenOpen(screen.title, false);
        CloseWhenOpen(screen.main, false);
    }
}

void gcGame::ShowMenuBar() {
    // This is also the way out of a running level. The level is closed first and its resources are
    // released after that, since an open level still uses them.
    if (gameplay.loaded) {
        ExecuteCommand("gameplay::close");
        gameplay.ReleaseResources();
    }
    // StartLevel may have hidden the banners; each call here asks the next network of the banner
    // queue, unless the player has bought something.
    advertising.ShowBanners();
    OpenWhenLoaded("Back", true);
    OpenWhenLoaded("Sidebar", true);
    for (const char* name : {"Sumie", "Stars", "Heart"}) OpenWhenLoaded(name, true);
}

void gcGame::ShowPacks() {
    // Has no effect until the game service has answered its sign-in.
    advertising.OnAdEvent("start_game");
    CloseMenuScreensExcept("Packs");
    ShowMenuBar();
    OpenWhenLoaded("Pack_Title", true);
    OpenWhenLoaded("Packs", true);
}

void gcGame::ShowLevels(bool immediately) {
    CloseMenuScreensExcept("Levels");
    ShowMenuBar();
    OpenWhenLoaded("Level_Title", immediately);
    OpenWhenLoaded("Levels", immediately);
}

void gcGame::ShowTrophies() {
    CloseMenuScreensExcept("Trophy");
    ShowMenuBar();
    // Opened without the immediate flag, unlike the menu bar around it.
    OpenWhenLoaded("Trophy", false);
}

void gcGame::ShowTutorialPacks() {
    CloseMenuScreensExcept("Tutorial");
    ShowMenuBar();
    OpenWhenLoaded("Tutorial", false);
}

void gcGame::CloseMenuBar() {
    // The same five windows that ShowMenuBar opens; the banners are left as they are.
    for (const char* name : {"Back", "Sumie", "Stars", "Heart", "Sidebar"}) CloseWhenOpen(name, true);
}

void gcGame::LeaveLevelsScreen(QCWindow::Hook continuation) {
    for (const char* name : {"Back", "Level_Title", "Levels"}) CloseWhenOpen(name, true);
    QCWindow* carrier = nullptr;
    for (const char* name : kBarWindows) {
        QCWindow* window = core.windows.FindOpen(name);
        if (!window) continue;
        window->Close(true);
        // The first open window in the list becomes the carrier: with "Stars" and "Sidebar" open,
        // "Stars" carries the continuation and "Sidebar" just closes.
        if (!carrier) carrier = window;
    }
    if (!carrier) {
        // Nothing closes that could carry the continuation: it runs now rather than never.
        continuation();
        return;
    }
    // Given to one window only, so the continuation runs once although several windows close.
    carrier->onClosed = continuation;
}

// --- shutting down

void gcGame::Shutdown() {
    if (IsDesktop() && cursor.sprite) cursor.sprite->ReleaseTexture();
    // The level goes before its resources, in the same order as in ShowMenuBar.
    gameplay.CloseLevel();
    gameplay.ReleaseResources();
    if (IsDesktop())
        for (const char* name : kTitleWindows) core.windows.UnloadWindow(name);
    for (const char* name : kPreparedWindows) core.windows.UnloadWindow(name);
    // Catches windows outside the two lists that still hold pictures, such as those opened during
    // play.
    for (QCWindow* window : core.windows.loaded)
        if (window->resourcesLoaded) window->ReleaseResources();
    // Follows the releases above, so what they let go can be freed here.
    QOR::PurgeResources();
    core.fonts.ReleaseTextures();
    purchases.ReleasePurchaseOverlay();
    for (const char* name : {"music", "sounds"}) {
        if (QCSoundGroup* group = core.sounds.FindGroup(name)) {
            group->ReleaseSounds();
            group->Clear();
        }
    }
    // Has to happen here, because the application deletes the core with its players soon after
    // this returns.
    players.SaveProgress();
    // The step windows go with the window manager.
    gcTutorialManager::Get().Clear();
    // The two services outlive the game: what they report from now on reaches no one.
    if (QCAdManager::Get().delegate == &advertising) QCAdManager::Get().delegate = nullptr;
    // The test leaves the service alone if another object has become its receiver in the meantime.
    if (QCIgpManager::Get().delegate == &purchases) QCIgpManager::Get().delegate = nullptr;
}

// --- helpers

bool gcGame::IsDesktop() const { return !application.IsMobilePlatform(); }

void gcGame::PlaySound(std::string_view name) { core.sounds.PlaySound(name); }

// --- the gameplay's host

void gcGame::SpendHeart() { players.SpendHeart(); }

// Like the methods around it, hands the gameplay's call on unchanged; the gameplay knows this
// object through SetHost.
void gcGame::CheckLevelTrophies() { trophies.CheckLevelTrophies(); }

void gcGame::AwardTrophy(std::string_view name) { trophies.AwardTrophy(name); }

void gcGame::SaveProgress() { players.SaveProgress(); }

void gcGame::AddStatistic(std::string_view key, int32_t amount) { players.AddStatistic(key, amount); }

void gcGame::ResetStatistic(std::string_view key) { players.ResetStatistic(key); }

int32_t gcGame::GetStatistic(std::string_view key) { return players.GetStatistic(key); }

float gcGame::GetStatisticFloat(std::string_view key) { return players.GetStatisticFloat(key); }

void gcGame::SetStatisticFloat(std::string_view key, float value) { players.SetStatisticFloat(key, value); }

int32_t gcGame::HeartCount() { return players.HeartCount(); }

bool gcGame::TestTrophy(std::string_view name, int32_t value) { return trophies.TestTrophy(name, value); }

// --- the tutorial

void gcGame::ShowTutorialStep(std::string_view name, int32_t index) { gcTutorialManager::Get().ShowStep(name, index); }

void gcGame::RestartTutorial() {
    gcTutorialManager& tutorial = gcTutorialManager::Get();
    // Goes back to step 0 of the tutorial now current, so the caller does not need to know its
    // name.
    tutorial.ShowStep(tutorial.CurrentName(), 0);
}

void gcGame::NextTutorialStep() { gcTutorialManager::Get().NextStep(); }

void gcGame::LeaveTutorial() { gcTutorialManager::Get().Leave(); }
