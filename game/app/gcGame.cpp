#include "game/app/gcGame.h"

#include <pugixml.hpp>

#include <algorithm>
#include <memory>

#include "engine/core/QORLog.h"
#include "engine/core/QORParse.h"
#include "engine/core/QORString.h"
#include "engine/core/QS_APP_HOOKS.h"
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
#include "game/gameplay/gcGameEvents.h"

namespace {
constexpr const char* kSounds = "data/share/main/other sound.xml";
constexpr const char* kFonts = "data/share/font fonts.xml";
constexpr const char* kCursor = "data/share/main/other gCursor.xml";
constexpr const char* kData = "data data.xml";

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

bool Fails(std::string_view what) {
    QOR::LogError(what, "cannot be loaded; the game does not start");
    return false;
}
}  // namespace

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
      fonts(&core.fonts),
      strings(&core.strings) {
    cursor.drawn = 1;
    gameplay.SetHost(this);
    gameplay.SetStore(this);
    Listen(GEEvent::kCursorToggled, Closure<>::Of<&gcGame::ApplyCursorChoice>(this));
    Listen(GEEvent::kFullscreenToggled, Closure<>::Of<&gcGame::ApplyDisplayMode>(this));
    Listen(GEEvent::kMusicVolumeChanged, Closure<>::Of<&gcGame::ApplyMusicVolume>(this));
    Listen(GEEvent::kSoundVolumeChanged, Closure<>::Of<&gcGame::ApplySoundsVolume>(this));
    const std::vector<gListener*>& listeners = core.dispatcher.Listeners();
    if (std::find(listeners.begin(), listeners.end(), this) == listeners.end()) core.dispatcher.AddListener(this);
    gameCenter.delegate = this;
    gameCenter.signInWanted = owner.game.GetInt("game_service_sign_in") != 0;
}

gcGame::~gcGame() = default;

// --- building the game

bool gcGame::Init() {
    playerTemplate.LoadXml(QCXmlHandle::Required(edition.GetString("player")).Root());

    if (!core.packs.LoadPacks(strings, edition.GetString("pack_item"))) return Fails("the packs");

    {
        const QCXmlHandle soundFile = QCXmlHandle::Required(kSounds);
        core.sounds.LoadXml(soundFile->child("sound"));
        for (const char* group : {"music", "sounds"})
            if (QCSoundGroup* sounds = core.sounds.FindGroup(group)) sounds->LoadSounds();
    }

    const std::string& trophies = edition.GetString("trophies");
    if (!core.trophies.Load(trophies)) return Fails(trophies);

    if (!fonts->LoadFromResource(kFonts)) return Fails(kFonts);

    core.players.delegate = this;
    LoadPlayers(application.GetSaveFolder());

    if (const std::string& inapp = edition.GetString("inapp"); !inapp.empty()) {
        const QCXmlHandle products = QCXmlHandle::Required(inapp);
        QCIgpManager& store = QCIgpManager::Get();
        // Before the service starts: the test service reports its products at once.
        store.delegate = this;
        store.Init(products.Root(), QCIgpManager::DefaultKey(), QOR::gWindow);
    }
    if (const std::string& ad = edition.GetString("ad"); !ad.empty()) {
        {
            const QCXmlHandle networks = QCXmlHandle::Required(ad);
            QCAdManager& ads = QCAdManager::Get();
            ads.delegate = this;
            ads.Init(networks->child("ad"));
        }
        QueryOffers();
    }

    gcTutorialManager::Get().Init(core.packs, core.windows, edition.GetString("tutorial_postfix"));

    core.store.Load(QCXmlHandle::Required(edition.GetString("store")).Root());
    if (const std::string& leaderboard = edition.GetString("leaderboard"); !leaderboard.empty())
        core.leaderboards.Load(leaderboard);

    if (IsDesktop() && !cursor.Load(kCursor)) return Fails(kCursor);
    const std::string& scenes = edition.GetString("scenes");
    if (!core.windows.LoadScenes(scenes)) return Fails(scenes);
    if (!LoadPurchaseOverlay()) return Fails("the purchase overlay of data.xml");

    gameplay.LoadSettings();
    gameplay.controls.LoadAll();
    gameplay.LoadEffects();
    return true;
}

bool gcGame::LoadPurchaseOverlay() {
    if (edition.GetString("inapp").empty()) return true;
    const QCXmlHandle data(kData);
    if (!data) return false;
    const pugi::xml_node purchase = data.Root().child("purchase");
    if (purchase) {
        purchaseAnimation.LoadFromXml(purchase.child("animation"));
        purchaseBackground.LoadFromXml(purchase.child("background"));
        purchaseAnimation.AcquireTexture();
        purchaseBackground.AcquireTexture();
    }
    return static_cast<bool>(purchase);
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
    ReleaseWindowPictures();
    QOR::PurgeResources();
    if (IsDesktop()) {
        if (cursor.sprite) cursor.sprite->AcquireTexture();
        for (const char* name : kTitleWindows)
            if (QCWindow* window = core.windows.FindLoaded(name)) window->LoadResources();
    }
    for (const char* name : kPreparedWindows)
        if (QCWindow* window = core.windows.FindLoaded(name)) window->LoadResources();
}

// --- the frame

void gcGame::Update() {
    gameCenter.Update();
    QCIgpManager& store = QCIgpManager::Get();
    if (CurrentPlayer() && store.provider) store.provider->Update();
    if (purchaseBusy) {
        purchaseAnimation.Update();
        return;
    }
    gameplay.Update();
    core.windows.Update();
    if (gcPlayer* player = CurrentPlayer(); player && player->hearts.refilling) {
        player->hearts.countdown -= QOR::gHooks.frameTime.load(std::memory_order_relaxed);
        if (player->hearts.countdown <= 0.0) player->hearts.AddHeart();
    }
    core.dispatcher.DispatchQueued();
}

void gcGame::Draw() {
    if (gameplay.loaded) gameplay.Draw();
    core.windows.Draw();
    if (purchaseBusy) {
        purchaseBackground.Draw();
        purchaseAnimation.Draw();
        if (QCIgpManager& store = QCIgpManager::Get(); store.provider) store.provider->Draw();
    }
    if (IsDesktop()) cursor.Draw();
}

void gcGame::OnKeyOrButtonDown(int32_t code) {
    if (purchaseBusy) return;
    core.windows.OnKeyOrButtonDown(code);
    gameplay.OnKeyOrButtonDown(code);
}

void gcGame::OnKeyOrButtonUp(int32_t code) {
    if (purchaseBusy) return;
    core.windows.OnKeyOrButtonUp(code);
    // The gameplay acts on it only while a level runs: the controls, then the selection opens
    // with the released button's tool.
    gameplay.OnKeyOrButtonUp(code);
}

void gcGame::OnMouseMove() {
    if (purchaseBusy) return;
    core.windows.OnMouseMove();
    gameplay.OnMouseMove();
}

// --- commands

void gcGame::ExecuteCommand(std::string_view command) {
    std::vector<std::string> words;
    QOR::SplitByString(true, command, words, "::");
    if (words.empty()) return;
    const std::string first = words.front();
    words.erase(words.begin());
    if (first == "gameplay")
        gameplay.ExecuteCommand(words);
    else if (first == "windows")
        ExecuteWindowsCommand(words);
    else if (first == "focus_lost")
        OnAdEvent("focus_lost");
}

void gcGame::ExecuteWindowsCommand(const std::vector<std::string>& words) {
    // A verb without a window name does nothing.
    if (words.size() < 2) return;
    if (words[0] == "open") {
        core.windows.Open(words[1], false);
    } else if (words[0] == "close") {
        if (QCWindow* window = core.windows.FindOpen(words[1])) window->Close(false);
    }
}

// --- levels

bool gcGame::StartLevel(std::string_view name) {
    core.packs.SelectLevel(name);
    QCPack* pack = core.packs.currentPack;
    const QCLevel* level = pack ? pack->currentLevel : nullptr;
    if (!level || level->properties.GetString("name") != name) return false;
    if (!gameplay.LoadLevel(level->properties.GetString("path"))) return false;
    gameplay.AcquireResources();
    if (edition.GetInt("gameplay_ad") == 0) HideBanners();
    core.windows.queue.clear();
    if (ShouldOfferTutorial() && core.windows.FindLoaded("GP_Tutorial_Question")) {
        ExecuteCommand("gameplay::pause");
        core.windows.OpenConfirm("GP_Tutorial_Question",
                                 QCWindow_Confirm::AnswerPair::Of<&gcGame::OnTutorialQuestionAnswer>(this));
        return true;
    }
    if (gameplay.InTutorialPack()) {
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
    if (ordinary.empty() || !pack->currentLevel || pack->currentLevel != ordinary.front().GetFirstLevel()) return false;
    for (const QCPack& tutorial : core.packs.GetGroup(QCPackManager::kTutorialGroup))
        if (tutorial.GetCompletedFraction() != 0.0f) return false;
    return true;
}

void gcGame::OnTutorialQuestionAnswer(int32_t answer) {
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

void gcGame::CloseWhenOpen(std::string_view name, bool immediately) {
    if (QCWindow* window = core.windows.FindOpen(name)) window->Close(immediately);
}

void gcGame::CloseMenuScreensExcept(std::string_view name) {
    for (const MenuScreen& screen : kMenuScreens) {
        if (name == screen.main) continue;
        CloseWhenOpen(screen.title, false);
        CloseWhenOpen(screen.main, false);
    }
}

void gcGame::ShowMenuBar() {
    if (gameplay.loaded) {
        ExecuteCommand("gameplay::close");
        gameplay.ReleaseResources();
    }
    ShowBanners();
    OpenWhenLoaded("Back", true);
    OpenWhenLoaded("Sidebar", true);
    for (const char* name : {"Sumie", "Stars", "Heart"}) OpenWhenLoaded(name, true);
}

void gcGame::ShowPacks() {
    OnAdEvent("start_game");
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
    OpenWhenLoaded("Trophy", false);
}

void gcGame::ShowTutorialPacks() {
    CloseMenuScreensExcept("Tutorial");
    ShowMenuBar();
    OpenWhenLoaded("Tutorial", false);
}

void gcGame::CloseMenuBar() {
    for (const char* name : {"Back", "Sumie", "Stars", "Heart", "Sidebar"}) CloseWhenOpen(name, true);
}

void gcGame::LeaveLevelsScreen(QCWindow::Hook continuation) {
    for (const char* name : {"Back", "Level_Title", "Levels"}) CloseWhenOpen(name, true);
    QCWindow* carrier = nullptr;
    for (const char* name : kBarWindows) {
        QCWindow* window = core.windows.FindOpen(name);
        if (!window) continue;
        window->Close(true);
        if (!carrier) carrier = window;
    }
    if (!carrier) {
        // Nothing closes that could carry the continuation: it runs now rather than never.
        continuation();
        return;
    }
    carrier->onClosed = continuation;
}

// --- players and hearts

gcPlayer* gcGame::CurrentPlayer() const { return dynamic_cast<gcPlayer*>(core.players.current); }

gcPlayer* gcGame::CreatePlayer(std::u16string_view name) {
    if (core.players.FindPlayer(name)) return nullptr;
    auto player = std::make_unique<gcPlayer>(playerTemplate);
    player->name = name;
    player->generation = ++playersCreated;
    auto* added = static_cast<gcPlayer*>(core.players.AddPlayer(std::move(player)));
    if (core.players.players.size() == 1) core.players.SelectPlayerByObject(added);
    return added;
}

void gcGame::SpendHeart() {
    gcPlayer* player = CurrentPlayer();
    if (!EditionFlag("heart") || !player || gameplay.InTutorialPack()) return;
    if (player->hearts.LoseHeart()) gcSaveProgress();
}

void gcSaveProgress() {
    gcApplication& application = gcApplication::Get();
    if (!application.core) return;
    gcCore& core = *application.core;
    core.packs.SavePlayerProgress(core.players.current);
    // Players that were never read are not known to be none: the file on disk stays.
    if (core.game && core.game->PlayersLoaded()) core.players.Save(application.GetSaveFolder());
    application.SaveGameXml();
}

// --- shutting down

void gcGame::Shutdown() {
    if (IsDesktop() && cursor.sprite) cursor.sprite->ReleaseTexture();
    gameplay.CloseLevel();
    gameplay.ReleaseResources();
    if (IsDesktop())
        for (const char* name : kTitleWindows) core.windows.UnloadWindow(name);
    for (const char* name : kPreparedWindows) core.windows.UnloadWindow(name);
    for (QCWindow* window : core.windows.loaded)
        if (window->resourcesLoaded) window->ReleaseResources();
    QOR::PurgeResources();
    fonts->ReleaseTextures();
    if (!edition.GetString("inapp").empty()) {
        purchaseBackground.ReleaseTexture();
        purchaseAnimation.ReleaseTexture();
    }
    for (const char* name : {"music", "sounds"}) {
        if (QCSoundGroup* group = core.sounds.FindGroup(name)) {
            group->ReleaseSounds();
            group->Clear();
        }
    }
    gcSaveProgress();
    // The step windows go with the window manager.
    gcTutorialManager::Get().Clear();
    // The two services outlive the game: what they report from now on reaches no one.
    if (QCAdManager::Get().delegate == this) QCAdManager::Get().delegate = nullptr;
    if (QCIgpManager::Get().delegate == this) QCIgpManager::Get().delegate = nullptr;
}

// --- helpers

bool gcGame::IsDesktop() const { return !application.IsMobilePlatform(); }

bool gcGame::EditionFlag(std::string_view key) const { return edition.GetInt(key) != 0; }

void gcGame::PlaySound(std::string_view name) { core.sounds.PlaySound(name); }
