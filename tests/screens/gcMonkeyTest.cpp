// A monkey on the real game: random clicks, right clicks, drags and key presses from a fixed seed,
// half of the clicks aimed at a control of an open window so that the monkey gets deep into the
// screens. Every 500 inputs Escape and the windows' own back and cancel buttons must lead back to
// a menu screen. When the monkey confirms the exit, the game is started again on the players file
// it saved. The menus have no way into the levels yet, so every other round starts a shipped
// level as the levels screen would. At the end players.xml still parses, and the default run has
// been as deep as the exit question; QOR_MONKEY_SEED and QOR_MONKEY_INPUTS pick another run to
// look for new faults, which tells how deep it went.
#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/gui/QCGuiContainer.h"
#include "engine/gui/QCWindow.h"
#include "engine/gui/QCWindowManager.h"
#include "engine/gui/QCWindow_Editbox.h"
#include "engine/gui/QC_GUI_LISTBOX.h"
#include "engine/gui/QC_GUI_OBJECT.h"
#include "engine/platform/QS_APP_SETTINGS.h"
#include "game/app/gcCore.h"
#include "game/app/gcGame.h"
#include "game/screens/gcWindow_Players.h"
#include "tests/screens/gcScreenDriver.h"
#include "tests/support/QCHeadlessEngine.h"
#include "tests/support/QORShippedLevels.h"
#include "tests/support/QORInputInjection.h"

namespace {
constexpr int kWidth = 1024;
constexpr int kHeight = 768;
constexpr int kCheckEvery = 500;

// The control that leaves each window towards the menus.
constexpr std::pair<const char*, int32_t> kWayBack[] = {
    {"Confirm_Close_Lvl", 3},  {"Confirm_Close_Lvl_Tutor", 3},   {"Confirm_Exit", 4},
    {"Confirm_Restart_Finish", 4}, {"confirm_restart_health_is_empty", 4}, {"Confirm_Restart_In_Finish", 4},
    {"Confirm_Restart_Level", 4}, {"Confirm_Restart_Level_Tutor", 4}, {"GP_Finish", 3},
    {"Tutorial_Finish", 3},   {"GP_Menu", 3},        {"GP_Start", 1},
    {"Offerwall", 1},         {"Players", 8},        {"Players_Confirm_Del", 4},
    {"purchase_fail", 3},  {"purchase_success", 3},
    {"Shop", 1},              {"Trophy_Get", 1},
    {"confirm_health_is_empty", 4}, {"confirm_pack_buy", 5}, {"confirm_pack_buy_dont_have_money", 3},
    {"confirm_pack_is_close", 3}, {"GP_Tutorial_Question", 4}, {"Credits", 1},
    {"Help", 6},              {"Help_Gameplay", 4},  {"Help_Solving", 4},
    {"Help_TipsTricks", 4},   {"Options", 4}};

constexpr SDL_Scancode kKeys[] = {
    SDL_SCANCODE_ESCAPE, SDL_SCANCODE_RETURN, SDL_SCANCODE_SPACE,  SDL_SCANCODE_BACKSPACE, SDL_SCANCODE_TAB,
    SDL_SCANCODE_DELETE, SDL_SCANCODE_LEFT,   SDL_SCANCODE_RIGHT,  SDL_SCANCODE_UP,        SDL_SCANCODE_DOWN,
    SDL_SCANCODE_HOME,   SDL_SCANCODE_END,    SDL_SCANCODE_A,      SDL_SCANCODE_N,         SDL_SCANCODE_Z,
    SDL_SCANCODE_1,      SDL_SCANCODE_0,      SDL_SCANCODE_MINUS,  SDL_SCANCODE_F1,        SDL_SCANCODE_KP_ENTER};

class gcMonkey {
public:
    explicit gcMonkey(uint32_t seed) : random_(seed) {}

    // Starts the game, on the players file of the previous run when there was one.
    bool Start() {
        driver_ = std::make_unique<gcScreenDriver>();
        if (!players_.empty()) driver_->session.WriteSaved("players.xml", players_);
        if (!driver_->Start()) return false;
        QOR::Test::RasteriseCornerOnly(64, 48);
        return true;
    }

    bool Running() const { return QOR::gSettings && QOR::gSettings->running; }

    // One input; false when it ended the game.
    bool Step() {
        switch (Pick(20)) {
            case 0: case 1: case 2: case 3: case 4: Click(SDL_BUTTON_LEFT, RandomX(), RandomY()); break;
            case 5: case 6: case 7: case 8: case 9: ClickControl(); break;
            case 10: case 11: Click(SDL_BUTTON_RIGHT, RandomX(), RandomY()); break;
            case 12: case 13: case 14: Drag(); break;
            case 15: case 16: case 17: case 18: Key(kKeys[Pick(std::size(kKeys))]); break;
            default: driver_->Frames(1 + Pick(5)); break;
        }
        Note();
        return Running();
    }

    // Escape, then the way back out of the front window, until a menu screen is up.
    bool BackToAMenu() {
        for (int attempt = 0; attempt < 40; ++attempt) {
            if (AtAMenu()) return true;
            Key(SDL_SCANCODE_ESCAPE);
            if (!Running()) return false;
            QCWindow* front = FrontWindow();
            if (front && front->inTransition) {
                driver_->Frames(5);
                continue;
            }
            // A window of no known way back in a level (a tutorial step) leaves through the pause menu.
            if (front && ClickWayBack(*front)) {
            } else if (Game().Gameplay().loaded) {
                Click(SDL_BUTTON_LEFT, 930, 600);  // the pause button
            }
            driver_->Frames(10);
            Note();
        }
        return AtAMenu();
    }

    // A shipped level started as the levels screen starts it, so that the monkey plays in levels
    // too; false when the game refused it.
    bool StartALevel() {
        const std::string& name = levels_[Pick(levels_.size())].name;
        Game().ShowPacks();
        driver_->Frames(5);
        if (!Game().StartLevel(name)) return false;
        driver_->Frames(5);
        Note();
        return true;
    }

    // The game's exit, as the loop raises it; the saved players file is kept for the next start.
    std::string Stop() {
        if (driver_) {
            driver_->session.Exit();
            players_ = driver_->session.ReadSaved("players.xml");
        }
        driver_.reset();
        return players_;
    }

    std::string OpenWindows() {
        std::string names;
        for (QCWindow* window : Windows().open) names += window->name + (window->inTransition ? "* " : " ");
        return names;
    }

    std::set<std::string> seen;

private:
    size_t Pick(size_t count) { return std::uniform_int_distribution<size_t>(0, count - 1)(random_); }
    int RandomX() { return static_cast<int>(Pick(kWidth)); }
    int RandomY() { return static_cast<int>(Pick(kHeight)); }
    gcGame& Game() { return driver_->session.Game(); }
    QCWindowManager& Windows() { return driver_->session.Core().windows; }

    // One frame per press: the events of a frame reach the windows one after the other.
    void Click(Uint8 button, int x, int y) {
        QOR::InjectMouseMove(x, y);
        QOR::InjectMouseButtonDown(button, x, y);
        QOR::InjectMouseButtonUp(button, x, y);
        driver_->Frames();
    }

    // A control of an open window, by an id of the small range the descriptions use.
    void ClickControl() {
        const std::vector<QCWindow*>& open = Windows().open;
        if (open.empty()) return driver_->Frames();
        QCWindow* window = open[Pick(open.size())];
        QC_GUI_OBJECT* control = window->gui ? window->gui->root->FindById(static_cast<int32_t>(1 + Pick(9))) : nullptr;
        if (!control) return Click(SDL_BUTTON_LEFT, RandomX(), RandomY());
        auto [x, y] = gcScreenDriver::Place(*control);
        Click(SDL_BUTTON_LEFT, x, y);
    }

    void Drag() {
        const Uint8 button = Pick(3) == 0 ? SDL_BUTTON_RIGHT : SDL_BUTTON_LEFT;
        int x = RandomX(), y = RandomY();
        QOR::InjectMouseMove(x, y);
        QOR::InjectMouseButtonDown(button, x, y);
        for (int i = 0; i < 2; ++i) {
            x = std::clamp(x + static_cast<int>(Pick(161)) - 80, 0, kWidth - 1);
            y = std::clamp(y + static_cast<int>(Pick(161)) - 80, 0, kHeight - 1);
            QOR::InjectMouseMove(x, y);
            driver_->Frames();
        }
        QOR::InjectMouseButtonUp(button, x, y);
    }

    void Key(SDL_Scancode scancode) {
        const Uint16 modifiers = Pick(8) == 0 ? KMOD_LSHIFT : KMOD_NONE;
        QOR::InjectKeyDown(scancode, modifiers);
        driver_->Frames();
        QOR::InjectKeyUp(scancode, modifiers);
    }

    void Note() {
        if (!Running()) return;
        for (QCWindow* window : Windows().open) seen.insert(window->name);
        if (Game().Gameplay().loaded) seen.insert("<level>");
    }

    QCWindow* FrontWindow() {
        for (QCWindow* window : Windows().open)
            if (window->modal) return window;
        return nullptr;
    }

    void ClickControl(QCWindow& window, int32_t id) {
        if (QC_GUI_OBJECT* control = window.gui ? window.gui->root->FindById(id) : nullptr) {
            auto [x, y] = gcScreenDriver::Place(*control);
            Click(SDL_BUTTON_LEFT, x, y);
        }
    }

    // False when the window has no way back the monkey knows.
    bool ClickWayBack(QCWindow& window) {
        // The players' list plays only with a player chosen, and makes one when it has none.
        auto* list = window.gui ? dynamic_cast<QC_GUI_LISTBOX*>(window.gui->root->FindById(gcWindow_Players::kList)) : nullptr;
        if (window.name == "Players" && list && list->rows.empty()) {
            ClickControl(window, gcWindow_Players::kNew);
            return true;
        }
        if (window.name == "Players" && list && !list->GetSelectedText()) {
            auto [x, y] = gcScreenDriver::Place(*list);
            Click(SDL_BUTTON_LEFT, x, y - 92);  // the first row
            return true;
        }
        if (window.name == "Players_EditBox") {
            driver_->Type("Mo");
            ClickControl(window, QCWindow_Editbox::kOkId);
            return true;
        }
        for (const auto& [name, id] : kWayBack)
            if (window.name == name) {
                ClickControl(window, id);
                return true;
            }
        return false;
    }

    bool AtAMenu() {
        return (driver_->IsShown("Title") || driver_->IsShown("Sidebar")) && !FrontWindow() &&
               !driver_->IsOpen("Fade_Transition") && !Game().Gameplay().loaded;
    }

    std::mt19937 random_;
    const std::vector<QOR::Test::QS_SHIPPED_LEVEL> levels_ = QOR::Test::ShippedLevels();
    std::unique_ptr<gcScreenDriver> driver_;
    std::string players_;
};

// The seed and the number of inputs; the environment may pick others to look for new faults.
uint32_t FromEnvironment(const char* name, uint32_t fallback) {
    const char* text = std::getenv(name);
    return text ? static_cast<uint32_t>(std::strtoul(text, nullptr, 10)) : fallback;
}

TEST(gcMonkeyTest, TenThousandRandomInputsLeaveTheGameWhole) {
    constexpr uint32_t kSeed = 22;
    constexpr uint32_t kInputs = 10000;
    const uint32_t seed = FromEnvironment("QOR_MONKEY_SEED", kSeed);
    const uint32_t inputs = FromEnvironment("QOR_MONKEY_INPUTS", kInputs);
    gcMonkey monkey(seed);
    ASSERT_TRUE(monkey.Start());
    int starts = 1;
    for (uint32_t step = 1; step <= inputs; ++step) {
        if (!monkey.Step()) {
            // The monkey confirmed the exit: the players file must hold, and the game starts on it.
            pugi::xml_document players;
            ASSERT_TRUE(players.load_string(monkey.Stop().c_str())) << "seed " << seed << " step " << step;
            ASSERT_TRUE(monkey.Start()) << "seed " << seed << " step " << step;
            ++starts;
            continue;
        }
        if (step % kCheckEvery != 0) continue;
        ASSERT_TRUE(monkey.BackToAMenu() || !monkey.Running())
            << "stuck at seed " << seed << " step " << step << " with " << monkey.OpenWindows();
        // Every other round goes on in a level.
        if (monkey.Running() && step % (2 * kCheckEvery) == 0) {
            EXPECT_TRUE(monkey.StartALevel()) << "seed " << seed << " step " << step;
        }
    }
    const std::string saved = monkey.Stop();
    pugi::xml_document players;
    ASSERT_TRUE(players.load_string(saved.c_str()));
    EXPECT_TRUE(players.child("Players").child("player")) << saved;
    std::string reached;
    for (const std::string& name : monkey.seen) reached += name + " ";
    std::cout << "seed " << seed << ", " << inputs << " inputs: " << starts << " starts; reached " << reached << "\n";
    // The default run must get deep enough to test anything; another seed only explores, and
    // what it did not reach is told, not failed.
    const bool exploring = seed != kSeed || inputs != kInputs;
    std::string missed;
    for (const char* screen : {"Title", "Sidebar", "<level>", "GP_Menu", "Confirm_Exit"}) {
        if (monkey.seen.count(screen)) continue;
        missed += std::string(screen) + " ";
        if (!exploring) ADD_FAILURE() << screen << " never came; reached " << reached;
    }
    if (exploring && !missed.empty()) std::cout << "seed " << seed << " never reached " << missed << "\n";
}
}  // namespace
