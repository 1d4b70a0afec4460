/*
 * Runs the game inside the test process on a temporary folder tree and steps its loop by hand. The
 * constructor builds the tree, after which a test may change resource files; Start then makes the
 * tree current, installs the clock and hooks and initialises the engine. From there Frames moves
 * the clock and runs loop passes, and SessionDraw gives the test a look at each drawn frame
 * through gSession. The flags started_ and exited_ keep the exit hook to one call per successful
 * start, whether Exit, Restart or the destructor comes first.
 */
#include "tests/app/gcGameSession.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <thread>

#include "engine/core/QORResult.h"
#include "engine/core/QS_APP_HOOKS.h"
#include "engine/platform/QS_APP_SETTINGS.h"
#include "engine/resources/QS_APP_PATHS.h"
#include "engine/services/QCAdManager.h"
#include "engine/shell/QC_LOADER.h"
#include "engine/shell/QORMainLoop.h"
#include "game/app/gcApplication.h"
#include "game/app/gcCore.h"
#include "game/app/gcMain.h"
#include "game/screens/gcScreens.h"
#include "tests/support/QCHeadlessEngine.h"
#include "tests/support/QORInputInjection.h"

namespace fs = std::filesystem;

namespace {
// SessionDraw is a plain function and finds its session here. The last one constructed wins and a
// destructor clears it, so two sessions must not overlap.
gcGameSession* gSession = nullptr;

int32_t SessionDraw(intptr_t value) {
    gcOnDraw(value);
    if (gSession && gSession->afterDraw) gSession->afterDraw();
    return 1;
}

// Folders are real and files are links, so adding or removing an entry here leaves the shipped
// tree alone. A link that already exists makes create_symlink throw, so the target must be new.
void Mirror(const fs::path& from, const fs::path& to) {
    fs::create_directories(to);
    for (const fs::directory_entry& entry : fs::directory_iterator(from)) {
        const fs::path target = to / entry.path().filename();
        if (entry.is_directory())
            Mirror(entry.path(), target);
        else
            fs::create_symlink(entry.path(), target);
    }
}

// A file that cannot be opened gives an empty string, not an error.
std::string ReadText(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}
}  // namespace

gcGameSession::gcGameSession() {
    QOR::Test::UseHeadlessDrivers();
    previous_ = fs::current_path();
    // mkdtemp writes the final name into this array, so it cannot be a string literal pointer.
    char name[] = "/tmp/qor-game-XXXXXX";
    if (!::mkdtemp(name)) throw std::runtime_error("mkdtemp failed");
    start = name;
    resources = start / "Resources";
    dataHome = start / "data-home";
    saveFolder = dataHome / "DuskQOR" / "Nonogram";
    Mirror(QOR_RESOURCES_DIR, resources);
    fs::create_directories(dataHome);
    setenv("XDG_DATA_HOME", dataHome.c_str(), 1);
    // Edits editions.xml in the mirror, so Mirror must have run.
    SetDefaultPlayer(true);
    gSession = this;
}

// A plain text search, not XML parsing: key and value must stand side by side in this order, one
// space apart and in double quotes. The value goes in unescaped.
void gcGameSession::SetValue(const std::string& path, const std::string& key, const std::string& value) {
    std::string text = ReadText(resources / path);
    const std::string param = "key=\"" + key + "\" value=\"";
    const size_t at = text.find(param);
    if (at == std::string::npos) throw std::runtime_error(path + " has no \"" + key + "\"");
    const size_t from = at + param.size();
    // Replaces what lies between the quotes, so value="0" becomes value="1"; the new text may have
    // another length.
    text.replace(from, text.find('"', from) - from, value);
    WriteResource(path, text);
}

void gcGameSession::SetDefaultPlayer(bool on) { SetValue("data/share/main/other/editions.xml", "default_player", on ? "1" : "0"); }

void gcGameSession::SetOffers() {
    offers_ = true;
    SetValue("data/share/main/other/editions.xml", "ad", "data/share/main/other ad.xml");
    WriteResource("data/share/main/other/ad.xml", R"(<ad><network><param key="name" value="sponsorpay"/></network></ad>)");
}

// The exit hook runs while the clock and folders still exist. The clock is uninstalled before it
// is destroyed, and the old working folder returns before the tree is deleted.
gcGameSession::~gcGameSession() {
    if (started_ && !exited_) Exit();
    if (offers_) QCAdManager::Get().wrappers.clear();
    gSession = nullptr;
    QOR::SetClock(nullptr);
    clock_.reset();
    fs::current_path(previous_);
    unsetenv("XDG_DATA_HOME");
    fs::remove_all(start);
}

void gcGameSession::WriteResource(const std::string& path, const std::string& text) {
    const fs::path file = resources / path;
    fs::create_directories(file.parent_path());
    // The entry may be a link; writing without removing it would go through to the shipped file.
    fs::remove(file);
    std::ofstream(file, std::ios::binary) << text;
}

void gcGameSession::RemoveResource(const std::string& path) { fs::remove(resources / path); }

void gcGameSession::AddWindow(const std::string& file, const std::string& description) {
    WriteResource("data/share/main/windows/" + file, description);
    scenesAdded_ += "\t<scene file=\"data/share/main/windows " + file + "\"/>\n";
    // Starts from the shipped list each time and inserts the lines gathered so far, so a second
    // window keeps the first.
    std::string scenes = ReadText(fs::path(QOR_RESOURCES_DIR) / "data/share/main/other/scenes.xml");
    scenes.insert(scenes.rfind("</scenes>"), scenesAdded_);
    WriteResource("data/share/main/other/scenes.xml", scenes);
}

void gcGameSession::WriteSaved(const std::string& file, const std::string& text) {
    fs::create_directories(saveFolder);
    std::ofstream(saveFolder / file, std::ios::binary) << text;
}

std::string gcGameSession::ReadSaved(const std::string& file) const { return ReadText(saveFolder / file); }

int32_t gcGameSession::Start() {
    fs::current_path(start);
    QOR::InitAppPaths();
    // The clock of an earlier start goes first: its end uninstalls whatever clock is installed.
    clock_.reset();
    clock_ = std::make_unique<QCManualClock>();
    // What the executable's main does before the game.
    gcRegisterScreens();
    gcInstallHooks();
    // Comes after gcInstallHooks, so that the wrapper is the draw function in place when the loop
    // runs.
    QOR::gHooks.onDraw->function = &SessionDraw;
    const int32_t result = QOR::Init("");
    // A refused start never reaches the loop, so it has no exit either.
    started_ = result >= 0;
    // After a refused start this makes Frames and ReachRunning stop at once.
    QOR::gSettings->running = started_;
    return result;
}

int32_t gcGameSession::Restart() {
    if (started_ && !exited_) Exit();
    // Cleared after the old run's exit, so the new run gets its own.
    exited_ = false;
    return Start();
}

void gcGameSession::Frames(int count, uint32_t milliseconds) {
    for (int i = 0; i < count && QOR::gSettings->running; ++i) {
        // The clock moves first, so the pass already sees the new time.
        clock_->Advance(milliseconds);
        QOR::RunOneFrame();
    }
}

// State 0 is taken as still loading and 1 as running. With the default limit, 2000 passes of 20 ms
// give the game 40 s of its own time.
bool gcGameSession::ReachRunning(int maxFrames) {
    for (int i = 0; i < maxFrames && gcAppState == 0 && QOR::gSettings->running; ++i) {
        // Frames drawn faster than the software renderer draws them only pile up: while the
        // worker builds the game, the loop waits for it.
        if (QOR::gLoader && QOR::gLoader->progress < 100) std::this_thread::sleep_for(std::chrono::milliseconds(5));
        QOR::InjectKeyDown(SDL_SCANCODE_SPACE);
        QOR::InjectKeyUp(SDL_SCANCODE_SPACE);
        Frames(1);
    }
    return gcAppState == 1;
}

void gcGameSession::Exit() {
    // Set before the hook is raised, so neither Restart nor the destructor raises it again.
    exited_ = true;
    QOR::RaiseHook(QOR::gHooks.onExit);
}

// Dereferences the core and its game, so it needs a successful Start.
gcGame& gcGameSession::Game() { return *gcApplication::Get().core->game; }

gcCore& gcGameSession::Core() { return *gcApplication::Get().core; }
