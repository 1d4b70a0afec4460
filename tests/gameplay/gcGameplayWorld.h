/*
 * Each test gets its own temporary folder and a fully wired gameplay from Start, and Stop takes
 * both apart again. A test picks a level with StartLevel and then acts through the input helpers,
 * whose injected events reach the gameplay during the frames those helpers step. What the gameplay
 * asks for in return lands in the journal, the purchase list and the results of the finish
 * windows, and Frame gives the picture. The cell helpers look up positions in the loaded level, so
 * StartLevel has to come before them.
 */
#pragma once
// The gameplay on the real engine, headless, with what the game around it would give it: a start
// folder whose Resources/ holds the play fixtures (the gameplay resources, three packs, the
// question and finish windows), a repository, fonts, a string table, a window manager, the pack
// and player managers with one player, and a host and a store that write down what they are
// asked. The input hooks route presses, releases and moves as the game controller does (the
// windows first, then the gameplay); every frame is one update and one draw on a manual clock
// moved by a fixed frame time.
#include <gtest/gtest.h>
#include <pugixml.hpp>
#include <stdlib.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/QCEventDispatcher.h"
#include "engine/core/QCPropertyMap.h"
#include "engine/core/QS_APP_HOOKS.h"
#include "engine/graphics/QCFontManager.h"
#include "engine/graphics/QORRandom.h"
#include "engine/gui/QCWindow.h"
#include "engine/gui/QCWindowManager.h"
#include "engine/gui/QCWindow_Confirm.h"
#include "engine/gui/QC_GUI_WLABEL.h"
#include "engine/gui/QORWindowTypes.h"
#include "engine/platform/QCRenderer.h"
#include "engine/platform/QCSound.h"
#include "engine/platform/QS_FRAME_TIMER.h"
#include "engine/platform/QS_IMAGE.h"
#include "engine/resources/QCResourceManager.h"
#include "engine/resources/QCSoundLibrary.h"
#include "engine/resources/QCStringTable.h"
#include "engine/resources/QS_APP_PATHS.h"
#include "engine/services/QCLevel.h"
#include "engine/services/QCPack.h"
#include "engine/services/QCPackManager.h"
#include "engine/services/QCPlayer.h"
#include "engine/services/QCPlayerManager.h"
#include "game/gameplay/gcElement.h"
#include "game/gameplay/gcGameplay.h"
#include "game/gameplay/gcGameplayHost.h"
#include "game/gameplay/gcInAppStore.h"
#include "game/gameplay/gcLevelResult.h"
#include "game/gameplay/gcLevelResultReceiver.h"
#include "tests/support/QCHeadlessEngine.h"
#include "tests/support/QCManualClock.h"
#include "tests/support/QORInputInjection.h"

// Writes down every call as a line of the journal; statistics add up in a property map.
class TestHost : public gcGameplayHost {
public:
    // The call is noted even with no hearts left, while the count stops at zero: with hearts at 3,
    // four calls leave four journal lines and 0 hearts.
    void SpendHeart() override {
        Note("SpendHeart");
        if (hearts > 0) --hearts;
    }
    void ShowLevels(bool immediately) override { Note(std::string("ShowLevels ") + (immediately ? "1" : "0")); }
    void CheckLevelTrophies() override { Note("CheckLevelTrophies"); }
    void AwardTrophy(std::string_view name) override { Note("AwardTrophy " + std::string(name)); }
    void SaveProgress() override { Note("SaveProgress"); }
    void AddStatistic(std::string_view key, int32_t amount) override {
        statistics.SetInt(key, statistics.GetInt(key) + amount);
    }
    void ResetStatistic(std::string_view key) override { statistics.SetInt(key, 0); }
    int32_t GetStatistic(std::string_view key) override { return statistics.GetInt(key); }
    float GetStatisticFloat(std::string_view key) override { return statistics.GetFloat(key); }
    void SetStatisticFloat(std::string_view key, float value) override { statistics.SetFloat(key, value); }
    int32_t HeartCount() override { return hearts; }
    // Equality decides, not a threshold: with trophyAt at 2, the value 1 gives false, 2 gives true
    // and 3 gives false again. The default of -1 matches no count from zero up.
    bool TestTrophy(std::string_view name, int32_t value) override {
        Note("TestTrophy " + std::string(name) + " " + std::to_string(value));
        return value == trophyAt;
    }
    void RestartTutorial() override { Note("RestartTutorial"); }
    void NextTutorialStep() override { Note("NextTutorialStep"); }
    void LeaveTutorial() override { Note("LeaveTutorial"); }

    void Note(const std::string& line) { journal.push_back(line); }
    // Compares whole lines, arguments included: after ShowLevels(true) the entry is "ShowLevels
    // 1", and a search for "ShowLevels" alone finds nothing.
    bool Saw(const std::string& line) const {
        for (const std::string& entry : journal)
            if (entry == line) return true;
        return false;
    }

    std::vector<std::string> journal;
    QCPropertyMap statistics;
    int32_t hearts = 3;
    int32_t trophyAt = -1;  // the "hint_use" value at which the hint trophy is achieved
};

// A store with one product whose two switches work apart: known decides whether a price is found,
// available whether a purchase goes through. A test can therefore show a price and still have the
// purchase refused.
class TestStore : public gcInAppStore {
public:
    bool FindPrice(std::string_view product, std::u16string& text) override {
        // On a refusal text keeps whatever the caller had in it.
        if (product != "second_chance" || !known) return false;
        text = price;
        return true;
    }
    bool Purchase(std::string_view product) override {
        // A refused purchase leaves no entry, so purchases holds just the accepted ones, in order
        // and with repeats.
        if (!available) return false;
        purchases.emplace_back(product);
        return true;
    }

    bool known = true;
    bool available = true;
    std::u16string price = u"0.99";
    std::vector<std::string> purchases;
};

// The finish windows: they keep the results handed to them.
class TestFinishWindow : public QCWindow, public gcLevelResultReceiver {
public:
    static QCWindow* Create() { return new TestFinishWindow; }
    void OnButton(int32_t) override {}
    void SetResult(const gcLevelResult& result) override { results.push_back(result); }
    // One entry for each SetResult call, so the size also tells whether a result was handed over
    // twice.
    std::vector<gcLevelResult> results;
};

class TestPlainWindow : public QCWindow {
public:
    static QCWindow* Create() { return new TestPlainWindow; }
    void OnButton(int32_t) override {}
};

class GameplayWorld : public ::testing::Test {
protected:
    // The same frame length in two units: Step moves the clock by kFrameMs and Wait counts frames
    // with kFrame. Change both together, or Wait will cover a different time than it is asked for.
    static constexpr uint32_t kFrameMs = 25;
    static constexpr float kFrame = 0.025f;
    // The three buttons of every question, on the screen.
    static constexpr int kYesX = 412, kNoX = 512, kCancelX = 612, kButtonY = 484;

    // The windows of the fixtures by name and file.
    static const std::map<std::string, std::string>& WindowFiles() {
        static const std::map<std::string, std::string> files = {
            {"Confirm_SecondChance", "second_chance.xml"},
            {"Confirm_SecondChanceBuy", "second_chance_buy.xml"},
            {"Confirm_Restart_Finish", "restart_finish.xml"},
            {"confirm_restart_health_is_empty", "restart_health_empty.xml"},
            {"GP_Finish", "finish.xml"},
            {"Tutorial_Finish", "tutorial_finish.xml"},
            {"Fade_Transition", "fade.xml"},
            {"Shop", "shop.xml"},
            {"Other", "other.xml"}};
        return files;
    }

    void SetUp() override { Start(); }

    // Builds the world; a test that wants other settings calls it again after TearDown.
    void Start(const std::map<std::string, std::string>& editionValues = {},
               const std::vector<std::string>& missingWindows = {}) {
        previous = std::filesystem::current_path();
        // mkdtemp writes the final name over the X characters, so this has to be a writable array
        // and not a pointer to a literal.
        char name[] = "/tmp/qor-play-XXXXXX";
        // A failed ASSERT leaves Start only. From SetUp, googletest then skips the test body, but
        // a test that calls Start itself carries on unless it checks for the failure.
        ASSERT_NE(::mkdtemp(name), nullptr);
        start = name;
        const std::filesystem::path fixtures(QOR_FIXTURES_DIR);
        const std::filesystem::path resources = start / "Resources";
        // This copy creates Resources and has to come first, since the single files below go into
        // its subfolders. Those later copies throw if a file of the same name is already there, so
        // the play fixtures must not contain any of them.
        std::filesystem::copy(fixtures / "gameplay" / "play", resources, std::filesystem::copy_options::recursive);
        for (const auto& entry : std::filesystem::directory_iterator(fixtures / "gameplay"))
            if (entry.path().extension() == ".png" || entry.path().filename() == "bad_too_few_cells.xml")
                std::filesystem::copy_file(entry.path(), resources / "gameplay" / entry.path().filename());
        for (const char* file : {"fixture_font.png", "fixture_font.xml", "spark.png"})
            std::filesystem::copy_file(fixtures / "graphics" / file, resources / "gameplay" / file);
        std::filesystem::copy_file(fixtures / "gui" / "windows" / "strip5.png", resources / "windows" / "strip5.png");
        std::filesystem::copy_file(fixtures / "platform" / "tone_mono_44100.ogg", resources / "gameplay" / "win.ogg");
        for (const char* pack : {"pack1", "pack2", "tutorial1"}) std::filesystem::create_directories(resources / pack / "image");
        std::filesystem::current_path(start);

        // The shared generator as a fresh process has it: the hint's cell is drawn from it, and
        // an earlier test in the same process leaves it anywhere.
        QOR::SetRandomState(0);
        engine = std::make_unique<QCHeadlessEngine>("gameplay play");
        ASSERT_NE(QOR::gRenderer, nullptr);
        engine->Settings().updateCap = 0;
        engine->Settings().drawCap = 0;
        QOR::gFrameTimer->Reset(&QOR::gHooks.frameTime);
        QOR::InitAppPaths();
        ASSERT_EQ(QOR::gResources->MountGroup("gameplay"), 1);
        ASSERT_EQ(QOR::gResources->MountGroup("windows"), 1);
        pugi::xml_document list;
        list.load_string(R"(<fonts><font name="clue" texture="gameplay fixture_font.png" xml="gameplay fixture_font.xml"/></fonts>)");
        fonts.LoadFonts(list.first_child());
        pugi::xml_document workbook;
        ASSERT_TRUE(workbook.load_file((resources / "strings.xml").c_str()));
        ASSERT_TRUE(strings.LoadDocument(workbook));

        // The types have to be registered before the loop below creates windows from the files
        // that use them.
        QCWindow_Confirm::Register();
        QOR::RegisterWindowType("TEST_FINISH", TestFinishWindow::Create);
        QOR::RegisterWindowType("TEST_PLAIN", TestPlainWindow::Create);
        windows = std::make_unique<QCWindowManager>(&strings);
        windows->SetFallbackCreator([](const pugi::xml_document&) -> QCWindow* { return nullptr; });
        for (const auto& [window, file] : WindowFiles()) {
            bool missing = false;
            // A name that matches no entry of WindowFiles is ignored without a message. With
            // {"Shop"} the other eight windows are still created.
            for (const std::string& m : missingWindows) missing = missing || m == window;
            if (missing) continue;
            ASSERT_NE(windows->CreateWindowFromFile("windows " + file), nullptr) << file;
        }

        pugi::xml_document soundList;
        soundList.load_string(R"(<sound><group name="music"/><group name="sounds">)"
                              R"(<s name="levelwin" path="gameplay win.ogg" streamed="true"/></group></sound>)");
        sounds.LoadXml(soundList.first_child());
        // Only the "sounds" group has anything to load; "music" is empty and just gets a volume.
        sounds.FindGroup("sounds")->LoadSounds();
        sounds.FindGroup("music")->SetVolume(50.0f);

        ASSERT_TRUE(packs.LoadPacks(&strings, "pack.xml"));
        auto profile = std::make_unique<QCPlayer>();
        profile->name = u"Ann";
        profile->items["error"] = 3;
        // The manager takes over the profile, and player stays behind as a plain pointer for tests
        // to reach it. It is good until Stop clears the player list.
        player = players.AddPlayer(std::move(profile));
        players.SelectPlayerByObject(player);

        // The fixture object is reused when a test calls Start again, so edition, host and store
        // begin anew here. Without this, journal lines, purchases and changed switches from the
        // first world would show up in the second.
        edition = QCPropertyMap();
        for (const auto& [key, value] : editionValues) edition.SetString(key, value);
        host = TestHost();
        store = TestStore();
        for (const char* key : {"settings", "effects", "numbers", "ambient", "check_mode", "hint_button", "pause_button",
                                "store_button", "reset_selection"})
            gameplaySettings.SetString(key, std::string("gameplay ") + key + ".xml");
        // The gameplay is handed the addresses of members of this fixture, so they have to outlive
        // it; Stop destroys it before it touches them.
        gameplay = std::make_unique<gcGameplay>(gcGameplay::Setup{dispatcher, windows.get(), &sounds, &packs, &players,
                                                                  &edition, &gameplaySettings, &fonts, &strings});
        gameplay->SetHost(&host);
        gameplay->SetStore(&store);
        gameplay->LoadSettings();
        ASSERT_TRUE(gameplay->controls.LoadAll());
        gameplay->LoadEffects();

        // The hook functions below capture nothing and find the fixture through this static
        // pointer, so it must be set before the first input arrives and only one world can be live
        // at a time.
        running = this;
        down.function = [](intptr_t code) -> int32_t {
            running->windows->OnKeyOrButtonDown(int32_t(code));
            running->gameplay->OnKeyOrButtonDown(int32_t(code));
            return 0;
        };
        up.function = [](intptr_t code) -> int32_t {
            running->windows->OnKeyOrButtonUp(int32_t(code));
            running->gameplay->OnKeyOrButtonUp(int32_t(code));
            return 0;
        };
        move.function = [](intptr_t) -> int32_t {
            running->windows->OnMouseMove();
            running->gameplay->OnMouseMove();
            return 0;
        };
        QOR::gHooks.onKeyDown = &down;
        QOR::gHooks.onKeyUp = &up;
        QOR::gHooks.onMouseMove = &move;
        // Queued events go out last, so whatever the gameplay or a window queues during its update
        // is delivered within the same frame.
        engine->onUpdate = [this] {
            gameplay->Update();
            windows->Update();
            dispatcher.DispatchQueued();
        };
        engine->onDraw = [this] {
            gameplay->Draw();
            windows->Draw();
            // Reading back after both draws gets the windows over the gameplay into the picture.
            // The flag is cleared at once, so one request costs one read.
            if (readBack) QOR::gRenderer->ReadBackBuffer(frame);
            readBack = false;
        };
        // Parks the pointer away from the question buttons and runs the first frame, with no level
        // loaded yet. It needs the hooks and both engine callbacks in place, so it stays at the
        // end.
        MoveTo(1010, 10);
    }

    void TearDown() override { Stop(); }

    // The order matters: the hooks go first so that no input reaches a destroyed gameplay, then
    // the gameplay goes before the managers it points to, and sounds and textures are released
    // while the engine still exists. A second call finds no engine and returns, so a test may stop
    // the world itself before TearDown does.
    void Stop() {
        if (!engine) return;
        QOR::gHooks.onKeyDown = QOR::gHooks.onKeyUp = QOR::gHooks.onMouseMove = nullptr;
        gameplay.reset();
        windows.reset();
        sounds.FindGroup("sounds")->ReleaseSounds();
        sounds.Clear();
        fonts.ReleaseTextures();
        packs.UnloadAll();
        // Cleared before the list, so that current is not left pointing at a removed player.
        players.current = nullptr;
        players.players.clear();
        engine.reset();
        running = nullptr;
        // The process still stands in the start folder, so it moves back before that folder is
        // deleted.
        std::filesystem::current_path(previous);
        std::filesystem::remove_all(start);
    }

    // As the game starts a level: the pack and level become current, the level loads and takes
    // its pictures.
    bool StartLevel(const std::string& name) {
        // The selection is made even if the load then fails, so after false the current level may
        // already have changed.
        packs.SelectLevel(name);
        const QCLevel* level = packs.currentPack != nullptr ? packs.currentPack->currentLevel : nullptr;
        if (level == nullptr || !gameplay->LoadLevel(level->properties.GetString("path"))) return false;
        gameplay->AcquireResources();
        return true;
    }

    // Not a plain lookup: it also makes the level current, as StartLevel does, but loads nothing.
    // Null if no pack is current.
    QCLevel* Level(const std::string& name) {
        packs.SelectLevel(name);
        return packs.currentPack != nullptr ? packs.currentPack->currentLevel : nullptr;
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            // The clock moves before each single frame, so Step(4) gives four updates of 25 ms and
            // not one jump of 100 ms.
            clock.Advance(kFrameMs);
            engine->StepFrames(1);
        }
    }
    // Frames for that many seconds.
    void Wait(float seconds) { Step(static_cast<int>(seconds / kFrame + 0.5f)); }

    // Taking a picture costs one frame, so timers in the game move on by 25 ms. The reference is
    // to the member that the next call overwrites; copy it to compare two pictures.
    const QS_IMAGE& Frame() {
        frame = QS_IMAGE{};
        readBack = true;
        Step();
        return frame;
    }

    // Needs a loaded level that has this cell. The centre is cut to whole pixels.
    std::pair<int, int> Centre(int32_t column, int32_t row) const {
        const gcElement* cell = gameplay->process.FindCell(column, row);
        return {static_cast<int>(cell->CentreX()), static_cast<int>(cell->CentreY())};
    }

    void MoveTo(int x, int y) {
        QOR::InjectMouseMove(x, y);
        Step();
    }

    // Takes three frames, 75 ms: the move, the press and the release each get their own, so the
    // gameplay updates between them.
    void Click(int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
        MoveTo(x, y);
        QOR::InjectMouseButtonDown(button, x, y);
        Step();
        QOR::InjectMouseButtonUp(button, x, y);
        Step();
    }

    // A press on the first cell, a drag to the last, and the release there.
    void Drag(std::pair<int32_t, int32_t> from, std::pair<int32_t, int32_t> to, Uint8 button = SDL_BUTTON_LEFT) {
        auto [x0, y0] = Centre(from.first, from.second);
        auto [x1, y1] = Centre(to.first, to.second);
        MoveTo(x0, y0);
        QOR::InjectMouseButtonDown(button, x0, y0);
        Step();
        // The pointer jumps straight to the last cell with no positions in between, so the cells
        // along the way are left to the gameplay to work out.
        MoveTo(x1, y1);
        QOR::InjectMouseButtonUp(button, x1, y1);
        Step();
    }

    void ClickCell(int32_t column, int32_t row, Uint8 button = SDL_BUTTON_LEFT) {
        auto [x, y] = Centre(column, row);
        Click(x, y, button);
    }

    // The moves that open every filled cell of pack1/01 (the arrow) with the "square" tool.
    void SolveArrow() {
        ClickCell(2, 0);
        Drag({1, 1}, {3, 1});
        Drag({0, 2}, {4, 2});
        Drag({2, 3}, {2, 4});
    }

    // Null also when the window found under that name is not a TestFinishWindow.
    TestFinishWindow* Finish(const char* name = "GP_Finish") {
        return dynamic_cast<TestFinishWindow*>(windows->FindLoaded(name));
    }

    static inline GameplayWorld* running = nullptr;
    // Start does not set the clock back, so a second world in the same test goes on from the time
    // the first one reached.
    QCManualClock clock;
    std::filesystem::path previous;
    std::filesystem::path start;
    std::unique_ptr<QCHeadlessEngine> engine;
    QCFontManager fonts;
    QCStringTable strings;
    QCEventDispatcher dispatcher;
    std::unique_ptr<QCWindowManager> windows;
    QCSoundLibrary sounds;
    QCPackManager packs;
    QCPlayerManager players;
    QCPlayer* player = nullptr;
    QCPropertyMap edition;
    QCPropertyMap gameplaySettings;
    TestHost host;
    TestStore store;
    std::unique_ptr<gcGameplay> gameplay;
    // The engine hooks hold the addresses of these three while the world runs, so they must stay
    // in place until Stop has cleared the hooks.
    QS_DELEGATE down, up, move;
    QS_IMAGE frame;
    bool readBack = false;
};
